/*
 * Clears the user's traces by three means: deleting registry values or keys, asking the shell, and
 * overwriting files through Wipers. The short routines hand one constant of the header to
 * CleanNumberedList or DeleteWholeKey, which do the registry work. Failures are added as text to
 * the CleanOutcome that a cleaning routine returns, and steps that don't depend on the failed one
 * still run. So an outcome with a failure can stand for a trace that is partly removed.
 */
#include "privacy/core/modClean.h"

#include <vector>

#include "platform/files.h"
#include "platform/regfile.h"
#include "platform/registry.h"
#include "platform/shellextras.h"
#include "platform/system.h"
#include "platform/textcase.h"
#include "privacy/core/Wipers.h"

using namespace platform;

namespace modClean {

namespace {

std::wstring fullName(std::wstring_view key) { return L"HKEY_CURRENT_USER\\" + std::wstring(key); }

}  // namespace

bool IsNumberedName(std::wstring_view name, std::wstring_view prefix) {
  // The name must be longer than the prefix, so `digits` holds at least one character and
  // digits[0] may be read. With the prefix "File", "file12" leaves "12" and belongs; "File",
  // "File0" and "File01" don't. An empty prefix leaves the whole name to be the number.
  if (name.size() <= prefix.size() || !equalsNoCase(name.substr(0, prefix.size()), prefix)) return false;
  auto digits = name.substr(prefix.size());
  if (digits[0] == L'0') return false;
  for (wchar_t c : digits)
    if (c < L'0' || c > L'9') return false;
  return true;
}

CleanOutcome CleanNumberedList(const NumberedList& list) {
  CleanOutcome outcome;
  RegKey key;
  long rc = registry().openKey(kHkeyCurrentUser, list.key, RegAccess::All, *key.put());
  // No key means no list, so the outcome stays without a failure.
  if (rc == kErrorFileNotFound) return outcome;
  if (rc != kErrorSuccess) {
    outcome.fail(L"Could not open " + fullName(list.key));
    return outcome;
  }
  // Names first, deletes after: deleting while enumerating skips values.
  std::vector<std::wstring> names;
  for (std::uint32_t i = 0;; ++i) {
    std::wstring name;
    RegValueData value;
    rc = registry().enumValue(key.get(), i, 16383, name, value);
    if (rc == kErrorNoMoreItems) break;
    if (rc != kErrorSuccess) {
      // The names found so far are still deleted below.
      outcome.fail(L"Could not read the values of " + fullName(list.key));
      break;
    }
    if (IsNumberedName(name, list.prefix)) names.push_back(std::move(name));
  }
  for (auto& name : names) {
    // A value that went away since it was listed counts as deleted.
    rc = registry().deleteValue(key.get(), name);
    if (rc != kErrorSuccess && rc != kErrorFileNotFound)
      outcome.fail(L"Could not delete the value \"" + name + L"\" of " + fullName(list.key));
  }
  return outcome;
}

CleanOutcome DeleteWholeKey(std::wstring_view key) {
  CleanOutcome outcome;
  if (deleteTree(kHkeyCurrentUser, key) != kErrorSuccess) outcome.fail(L"Could not delete " + fullName(key));
  return outcome;
}

CleanOutcome CleanPaintList() { return CleanNumberedList(kPaintList); }
CleanOutcome CleanFlashList() { return CleanNumberedList(kFlashList); }
CleanOutcome CleanDreamweaverList() { return CleanNumberedList(kDreamweaverList); }
CleanOutcome CleanFireworksList() { return CleanNumberedList(kFireworksList); }
CleanOutcome CleanExcelList() { return CleanNumberedList(kExcelList); }
CleanOutcome CleanWinZipFileMenu() { return CleanNumberedList(kWinZipFileMenu); }
CleanOutcome CleanWinZipExtract() { return CleanNumberedList(kWinZipExtract); }
CleanOutcome CleanVB6List() { return CleanNumberedList(kVB6List); }

CleanOutcome CleanMediaPlayerList() { return DeleteWholeKey(kMediaPlayerKey); }
CleanOutcome CleanStreamMRU() { return DeleteWholeKey(kStreamMRUKey); }
CleanOutcome CleanSearchHistory() { return DeleteWholeKey(kSearchHistoryKey); }
CleanOutcome CleanWordPadList() { return DeleteWholeKey(kWordPadKey); }
CleanOutcome CleanTypedURLs() { return DeleteWholeKey(kTypedURLsKey); }
CleanOutcome CleanRunMRU() { return DeleteWholeKey(kRunMRUKey); }

CleanOutcome CleanRecentDocuments() {
  CleanOutcome outcome;
  if (!shellExtras().clearRecentDocuments()) outcome.fail(L"Could not empty the list of recent documents");
  // The list is its shortcuts in the Recent folder: it is empty only when
  // none of them is left, whatever the shell answered.
  else if (const std::wstring recent = platform::system().folder(Folder::Recent); !recent.empty()) {
    std::size_t left = 0;
    // Only names longer than four characters are compared, so the start of the substr can't wrap
    // below zero: "a.lnk" counts, a bare ".lnk" doesn't.
    for (auto& e : files().listDirectory(recent).value_or(std::vector<DirEntry>{}))
      if (!(e.attributes & kFileAttributeDirectory) && e.name.size() > 4 && equalsNoCase(e.name.substr(e.name.size() - 4), L".lnk"))
        ++left;
    if (left) outcome.fail(std::to_wstring(left) + L" recent document(s) are still listed in " + recent);
  }
  // Runs whether or not the shell part failed; its own failure joins the same outcome.
  outcome.merge(DeleteWholeKey(kLastVisitedKey));
  return outcome;
}

CleanOutcome EmptyRecycleBin(WindowId owner) {
  CleanOutcome outcome;
  // recycleBinItems may give no number; then the shell's answer to the emptying stands.
  if (!shellExtras().emptyRecycleBin(owner)) outcome.fail(L"Could not empty the recycle bin");
  // An empty that left items behind is no empty.
  else if (auto left = shellExtras().recycleBinItems(); left && *left > 0)
    outcome.fail(L"The recycle bin still holds " + std::to_wstring(*left) + L" item(s)");
  // Also after a failure: the bin may have been emptied in part.
  shellExtras().refreshRecycleBinIcon();
  return outcome;
}

std::wstring NetscapeProfileFolder() {
  std::wstring programs = platform::system().folder(Folder::ProgramFiles);
  // Without this, an empty answer would become "\Netscape\Users\default", a path on the current
  // drive.
  if (programs.empty()) programs = L"C:\\Program Files";
  return AddBackslash(programs) + L"Netscape\\Users\\default";
}

CleanOutcome CleanNetscapeHistory() {
  const std::wstring folder = AddBackslash(NetscapeProfileFolder());
  CleanOutcome outcome = Wipers::WipeFile(folder + L"prefs.js");
  // Tried whatever became of the first file.
  outcome.merge(Wipers::WipeFile(folder + L"netscape.hst"));
  return outcome;
}

CleanOutcome CleanNetscapeCache() { return Wipers::WipeFolderFiles(AddBackslash(NetscapeProfileFolder() + L"\\cache")); }

std::wstring AddBackslash(std::wstring_view path) {
  std::wstring p(path);
  // The test for empty comes first because back() needs a character; an empty path becomes "\".
  if (p.empty() || p.back() != L'\\') p += L'\\';
  return p;
}

}  // namespace modClean
