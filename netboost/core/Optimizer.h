#pragma once
// Carrying out an Optimize plan: first the values it is about to change are
// saved as a registry export file (the old values, and deletions for those
// that were absent), then the writes run one by one and report what became
// of each.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "netboost/core/SpeedTables.h"
#include "platform/system.h"

namespace Optimizer {

// REGEDIT4 text that puts every value and key of the plan back as it is
// now. Keys that do not exist, and so take no writes, are left out; keys
// that the plan creates are deleted again.
std::wstring BackupText(const std::vector<SpeedTables::Write>& plan);

// The file is named and written by RegBackupFile (stem "netboost").

struct Failure {
  SpeedTables::Write Step;
  long Code;
};

struct Outcome {
  int Written = 0;                 // writes, deletions and key changes that took effect
  int Skipped = 0;                 // targets whose key or value was not there
  std::vector<Failure> Failures;   // refused by the registry (access denied and others)
};

// Runs one write; the registry's result code.
long Apply(const SpeedTables::Write& step);
// Runs the whole plan, calling `step` after each write with the number done.
Outcome Execute(const std::vector<SpeedTables::Write>& plan, const std::function<void(std::size_t)>& step = {});
// Adds one write's result to the outcome.
void Count(Outcome& outcome, const SpeedTables::Write& step, long code);

}  // namespace Optimizer
