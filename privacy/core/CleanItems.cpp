/*
 * Maps each ticked box to its cleaning routine, runs a list of them and words the result for the
 * user. RunAll calls Run for each box and sorts the outcomes into a Report, which Describe then
 * turns into text. Context carries what some routines need from the window, such as the clipboard
 * callback and the address history.
 */
#include "privacy/core/CleanItems.h"

#include "platform/system.h"
#include "privacy/core/BrowserTraces.h"
#include "privacy/core/Wipers.h"
#include "privacy/core/modClean.h"

using CleanerChecks::Box;

namespace CleanItems {

CleanOutcome Run(Box item, Context& context) {
  using enum Box;
  switch (item) {
    case chkWzip1: return modClean::CleanWinZipFileMenu();
    case chkWzip2: return modClean::CleanWinZipExtract();
    case NetScape1: return modClean::CleanNetscapeHistory();
    case netscape2: return modClean::CleanNetscapeCache();
    case chkieurls: return modClean::CleanTypedURLs();
    case chkVb: return modClean::CleanVB6List();
    case chkWordPad: return modClean::CleanWordPadList();
    case chkPbrush: return modClean::CleanPaintList();
    case chkclipboard: {
      CleanOutcome outcome;
      // Without a callback the step does nothing and counts as a success; only a callback that
      // returns false is a failure.
      if (context.emptyClipboard && !context.emptyClipboard()) outcome.fail(L"Could not empty the clipboard");
      return outcome;
    }
    case chkMediaPlayer: return modClean::CleanMediaPlayerList();
    case chkstream: return modClean::CleanStreamMRU();
    case chkFlash: return modClean::CleanFlashList();
    case chkDreamWeaver: return modClean::CleanDreamweaverList();
    case chkFireworks: return modClean::CleanFireworksList();
    case chkExcel: return modClean::CleanExcelList();
    case chkRecentDocuments: return modClean::CleanRecentDocuments();
    case chkRun: return modClean::CleanRunMRU();
    case chkSearch: return modClean::CleanSearchHistory();
    case chkRecycle: return modClean::EmptyRecycleBin(context.owner);
    // The system's temporary folder, never a path from a setting.
    case chkWindowsTemp: return Wipers::WipeFolder(platform::system().folder(platform::Folder::Temp));
    case chkCleanIeCache: {
      // When the window lends no history, a local one stands in for the length of the call. Its
      // constructor reads the store, and Clear still empties that same store.
      if (!context.history) {
        CURLHistory history;
        return BrowserTraces::CleanBrowserTraces(context.addresses, history);
      }
      return BrowserTraces::CleanBrowserTraces(context.addresses, *context.history);
    }
    // These two boxes have no routine, so running one yields an empty outcome, which RunAll files
    // under cleaned.
    case Check1:
    case Check2:
      break;
  }
  return {};
}

Report RunAll(std::span<const Box> items, Context& context, const std::function<void(Box)>& done) {
  Report report;
  for (Box item : items) {
    CleanOutcome outcome = Run(item, context);
    if (outcome.ok())
      report.cleaned.push_back(item);
    else
      report.failed.emplace_back(item, std::move(outcome));
    if (done) done(item);
  }
  return report;
}

std::wstring Describe(const Report& report, const std::function<std::wstring(Box)>& name,
                      std::wstring_view cleanedHeading, std::wstring_view failedHeading, std::size_t maxLines) {
  std::wstring text;
  if (!report.cleaned.empty()) {
    text += cleanedHeading;
    for (Box b : report.cleaned) text += L"\r\n  " + name(b);
  }
  if (!report.failed.empty()) {
    // The blank line is needed only between two sections; with nothing cleaned, the text starts at
    // the failed heading.
    if (!text.empty()) text += L"\r\n\r\n";
    text += failedHeading;
    std::size_t lines = 0, total = 0;
    for (auto& [box, outcome] : report.failed) {
      text += L"\r\n  " + name(box);
      for (auto& failure : outcome.failures) {
        // The limit is shared by all the failed items, not counted afresh for each, and item names
        // are printed even after it is used up. With a limit of 8 and two items having 6 and 5
        // failures, the first shows 6, the second 2, and total becomes 3, printed as (+3).
        if (lines++ < maxLines)
          text += L"\r\n    " + failure;
        else
          ++total;
      }
    }
    if (total) text += L"\r\n    (+" + std::to_wstring(total) + L")";
  }
  return text;
}

}  // namespace CleanItems
