#pragma once
// The clean sequence of privscrub and webscrub: one routine per item box,
// run in the order of CleanerChecks::Box, each on its own.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/shellextras.h"
#include "privacy/core/CURLHistory.h"
#include "privacy/core/CleanOutcome.h"
#include "privacy/core/CleanerChecks.h"

namespace CleanItems {

// What the window lends the items that need it.
struct Context {
  platform::WindowId owner = 0;           // the recycle bin's owner window
  std::function<bool()> emptyClipboard;   // item 9
  std::vector<std::wstring> addresses;    // item 21: the ticked cached addresses
  CURLHistory* history = nullptr;         // item 21
};

// The routine of one item.
CleanOutcome Run(CleanerChecks::Box item, Context& context);

// The outcome of a whole clean, item by item.
struct Report {
  std::vector<CleanerChecks::Box> cleaned;
  std::vector<std::pair<CleanerChecks::Box, CleanOutcome>> failed;
};

// Runs every item of `items` in their order; a failing item does not stop
// the next. `done` is called after each item (the window disables its box).
Report RunAll(std::span<const CleanerChecks::Box> items, Context& context,
              const std::function<void(CleanerChecks::Box)>& done = {});

// The closing message's account: the cleaned items' names, then those that
// failed with what failed (at most `maxLines` failure lines).
std::wstring Describe(const Report& report, const std::function<std::wstring(CleanerChecks::Box)>& name,
                      std::wstring_view cleanedHeading, std::wstring_view failedHeading, std::size_t maxLines = 8);

}  // namespace CleanItems
