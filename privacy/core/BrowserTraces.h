#pragma once
// The browser's traces: the addresses held in its URL cache, and the clean
// that removes chosen cached addresses, the cache and history indexes, the
// cookies and the address history. The folders come from the system's
// known folders, never from a setting that a user or program could change.

#include <span>
#include <string>
#include <vector>

#include "privacy/core/CURLHistory.h"
#include "privacy/core/CleanOutcome.h"

namespace BrowserTraces {

// The source address of every URL cache entry, in the cache's order; empty
// when the cache cannot be read.
std::vector<std::wstring> ListUrlCache();

struct Folders {
  std::wstring cache, cookies, history;
};
Folders KnownFolders();

// Every step runs, whatever an earlier one did:
//   1. each of `addresses` is removed from the URL cache;
//   2. the cache's "Content.IE5\index.dat" is deleted;
//   3. every file directly in the cookies folder is overwritten and deleted
//      (its "index.dat" only deleted);
//   4. the history's "history.ie5\index.dat" is deleted;
//   5. the address history is cleared and `history` read again.
// A history store that the system does not provide is not a failure.
CleanOutcome CleanBrowserTraces(std::span<const std::wstring> addresses, CURLHistory& history,
                                const Folders& folders = KnownFolders());

}  // namespace BrowserTraces
