#pragma once
// What one cleaning step did. A step that finds nothing to remove has
// succeeded; a step that could not remove something says what.

#include <string>
#include <vector>

struct CleanOutcome {
  std::vector<std::wstring> failures;

  bool ok() const { return failures.empty(); }
  void fail(std::wstring what) { failures.push_back(std::move(what)); }
  void merge(const CleanOutcome& other) { failures.insert(failures.end(), other.failures.begin(), other.failures.end()); }
};
