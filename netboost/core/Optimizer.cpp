/*
 * Turns a plan of registry writes into the text of an undo file, and carries the writes out.
 * BackupText only reads and has to run before the first Apply, or it would record the new values
 * as the old ones. Apply returns one write's result code and Count sorts it; Execute joins the two
 * in a loop, while a caller that paces the writes itself can use them directly.
 */
#include "netboost/core/Optimizer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "common/AdvancedRegistryCM.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/regfile.h"
#include "platform/registry.h"

using namespace platform;
using SpeedTables::Op;
using SpeedTables::Write;

namespace Optimizer {

namespace {

// False stands for a path that does not split as well as for a key that cannot be opened.
bool open(const std::wstring& full, RegAccess access, RegKey& key) {
  RegHandle root;
  std::wstring path;
  return splitRegPath(full, root, path) && registry().openKey(root, path, access, *key.put()) == kErrorSuccess;
}

}  // namespace

std::wstring BackupText(const std::vector<Write>& plan) {
  std::wstring text = L"REGEDIT4\r\n";
  // Keys in the order the plan first touches them, each with its values.
  std::vector<std::wstring> order;
  for (auto& w : plan)
    if (std::find(order.begin(), order.end(), w.Key) == order.end()) order.push_back(w.Key);
  for (auto& keyPath : order) {
    RegKey key;
    bool exists = open(keyPath, RegAccess::Read, key);
    bool wholeKey = false;
    // A single create or delete in the plan makes the whole tree the thing to restore, in place of
    // separate values.
    for (auto& w : plan)
      if (w.Key == keyPath && (w.What == Op::DeleteKey || w.What == Op::CreateKey)) wholeKey = true;
    if (wholeKey) {
      if (exists) {
        RegHandle root;
        std::wstring path;
        splitRegPath(keyPath, root, path);
        text += L"\r\n" + exportTree(root, path);
      } else {
        text += L"\r\n[-" + keyPath + L"]\r\n";
      }
      continue;
    }
    if (!exists) continue;
    text += L"\r\n[" + keyPath + L"]\r\n";
    std::set<std::wstring> done;
    for (auto& w : plan) {
      // The plan can hold one value twice, as it does for EnableUDMA66; the set lets it into the
      // file once.
      if (w.Key != keyPath || !done.insert(w.Name).second) continue;
      RegValueData v;
      if (registry().queryValue(key.get(), w.Name, v) == kErrorSuccess)
        text += formatRegValue(w.Name, v) + L"\r\n";
      else
        text += L"\"" + escapeRegString(w.Name) + L"\"=-\r\n";
    }
  }
  return text;
}

long Apply(const Write& w) {
  // A fresh object for each write, so lastResult cannot carry over a code from an earlier one.
  AdvancedRegistryNetCM reg;
  switch (w.What) {
    case Op::SetString:
      reg.SetStringValue(w.Key, w.Name, w.Text);
      return reg.lastResult();
    case Op::DeleteValue:
      reg.DeleteKeyValue(w.Key, w.Name);
      return reg.lastResult();
    case Op::DeleteKey:
      reg.DeleteKey(w.Key);
      return reg.lastResult();
    case Op::CreateKey:
      reg.CreateKey(w.Key);
      return reg.lastResult();
    case Op::SetDword: {
      // A 32-bit value goes only into a key that is there.
      RegHandle root;
      std::wstring path;
      if (!splitRegPath(w.Key, root, path)) return kErrorInvalidParameter;
      RegKey key;
      // Opening does not create: a missing key returns its error code here, and Count takes "file
      // not found" as skipped.
      long rc = registry().openKey(root, path, RegAccess::Write, *key.put());
      if (rc != kErrorSuccess) return rc;
      return registry().setValue(key.get(), w.Name, kRegDword, toRegDword(w.Number));
    }
  }
  return kErrorInvalidParameter;
}

void Count(Outcome& outcome, const Write& step, long code) {
  if (code == kErrorSuccess)
    ++outcome.Written;
  else if (code == kErrorFileNotFound)
    ++outcome.Skipped;  // a missing key takes no values; a missing value stays missing
  else
    outcome.Failures.push_back({step, code});
}

Outcome Execute(const std::vector<Write>& plan, const std::function<void(std::size_t)>& step) {
  Outcome outcome;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    // A refused write does not stop the run; the ones after it are still tried.
    Count(outcome, plan[i], Apply(plan[i]));
    if (step) step(i + 1);
  }
  return outcome;
}

}  // namespace Optimizer
