/*
 * Lists and edits the string values of the Run key below either root. Each operation opens the key
 * anew and keeps nothing afterwards, so results always reflect the registry at that moment.
 * Listing asks for read access, while the edits ask for full access and return the step that
 * failed with its code. Creating and modifying first refuse blank fields and names in use, and
 * only then write a value. IconPath works on text alone.
 */
#include "startmgr/core/RunKeys.h"

#include "common/TextFile.h"
#include "platform/textcase.h"

using namespace platform;

namespace RunKeys {

namespace {

// The longest value name the registry allows.
constexpr std::size_t kMaxValueName = 16383;

bool isString(std::uint32_t type) { return type == kRegSz || type == kRegExpandSz; }

long openRun(RegHandle root, RegAccess access, RegKey& key) {
  return registry().openKey(root, kRunPath, access, *key.put());
}

// Any value of that name, string or not: an edit never overwrites one.
bool valueExists(RegHandle key, std::wstring_view name) {
  RegValueData v;
  return registry().queryValue(key, name, v, false) == kErrorSuccess;
}

bool blank(std::wstring_view text) { return text.find_first_not_of(L" \t") == std::wstring_view::npos; }

}  // namespace

// Any tab number other than 1 means the machine's root.
RegHandle RootOfTab(int tab) { return tab == 1 ? kHkeyCurrentUser : kHkeyLocalMachine; }

std::wstring RootName(RegHandle root) {
  return root == kHkeyCurrentUser ? L"HKEY_CURRENT_USER" : L"HKEY_LOCAL_MACHINE";
}

Listing ListEntries(RegHandle root) {
  Listing listing;
  RegKey key;
  listing.Result = openRun(root, RegAccess::Read, key);
  // A Run key that is not there holds no entries; the first new entry
  // makes it.
  if (listing.Result == kErrorFileNotFound) listing.Result = kErrorSuccess;
  // The handle is tested as well, because a missing key has just been turned into success although
  // nothing was opened.
  if (!listing.Readable() || !key.get()) return listing;
  // The index advances in the loop header, so skipped values are passed over too; only the
  // registry's "no more items" ends the loop.
  for (std::uint32_t i = 0;; ++i) {
    std::wstring name;
    RegValueData value;
    long rc = registry().enumValue(key.get(), i, kMaxValueName, name, value);
    if (rc == kErrorNoMoreItems) break;
    if (rc != kErrorSuccess) continue;  // a value that cannot be read hides nothing after it
    if (!isString(value.type)) continue;
    listing.Entries.push_back({std::move(name), fromRegString(value.data), value.type});
  }
  return listing;
}

bool HasEntry(const std::vector<RunEntry>& entries, std::wstring_view name) {
  for (auto& e : entries)
    if (equalsNoCase(e.Name, name)) return true;
  return false;
}

EditResult CreateEntry(RegHandle root, std::wstring_view name, std::wstring_view command) {
  if (blank(name) || blank(command)) return {EditError::EmptyField};
  RegKey key;
  long rc = openRun(root, RegAccess::All, key);
  // Only a missing key is created. Other failures, such as denied access, are reported with their
  // code.
  if (rc == kErrorFileNotFound) rc = registry().createKey(root, kRunPath, *key.put());
  if (rc != kErrorSuccess) return {EditError::WriteFailed, rc};
  if (valueExists(key.get(), name)) return {EditError::NameInUse};
  rc = registry().setValue(key.get(), name, kRegSz, toRegString(command));
  if (rc != kErrorSuccess) return {EditError::WriteFailed, rc};
  return {};
}

EditResult ModifyEntry(RegHandle root, std::wstring_view oldName, std::wstring_view newName,
                       std::wstring_view command) {
  if (blank(newName) || blank(command)) return {EditError::EmptyField};
  RegKey key;
  long rc = openRun(root, RegAccess::All, key);
  if (rc != kErrorSuccess) return {EditError::WriteFailed, rc};
  RegValueData old;
  std::uint32_t type = kRegSz;
  bool oldThere = registry().queryValue(key.get(), oldName, old) == kErrorSuccess;
  // Keeps an expandable string expandable; rewritten as a plain string, a command with
  // %SystemRoot% would no longer be expanded. A value of another type, or none, leaves the plain
  // string type.
  if (oldThere && isString(old.type)) type = old.type;
  const bool sameName = equalsNoCase(oldName, newName);
  // A name that differs only in case would find the entry itself, so the test is left out for it.
  if (!sameName && valueExists(key.get(), newName)) return {EditError::NameInUse};

  if (sameName && oldName != newName && oldThere) {
    // Value names ignore case: writing the new spelling would keep the old
    // one, so the old value goes first and comes back if the write fails.
    rc = registry().deleteValue(key.get(), oldName);
    if (rc != kErrorSuccess) return {EditError::WriteFailed, rc};
    rc = registry().setValue(key.get(), newName, type, toRegString(command));
    if (rc != kErrorSuccess) {
      // Puts back the type and bytes exactly as they were read, without a conversion to text and
      // back.
      registry().setValue(key.get(), oldName, old.type, old.data);
      return {EditError::WriteFailed, rc};
    }
    return {};
  }
  // Reached with an unchanged name, where it overwrites the command, with a really new name, or
  // when the old value has gone and the entry is made again.
  rc = registry().setValue(key.get(), newName, type, toRegString(command));
  if (rc != kErrorSuccess) return {EditError::WriteFailed, rc};
  if (sameName || !oldThere) return {};
  rc = registry().deleteValue(key.get(), oldName);
  // At this point both names exist if the removal fails, and the caller is told so. An old value
  // that vanished in the meantime is as good as removed.
  if (rc != kErrorSuccess && rc != kErrorFileNotFound) return {EditError::OldKept, rc};
  return {};
}

EditResult DeleteEntry(RegHandle root, std::wstring_view name) {
  RegKey key;
  long rc = openRun(root, RegAccess::All, key);
  if (rc == kErrorSuccess) rc = registry().deleteValue(key.get(), name);
  // "Not found" may come from the missing value or from a missing Run key; either way there is no
  // entry left.
  if (rc != kErrorSuccess && rc != kErrorFileNotFound) return {EditError::DeleteFailed, rc};
  return {};
}

std::wstring IconPath(std::wstring_view command) {
  std::wstring path(command);
  if (!command.empty() && command[0] == L'"') {
    // The closing mark is looked for up to the last character, which is
    // never taken.
    std::wstring_view inner = command.size() >= 2 ? command.substr(1, command.size() - 2) : std::wstring_view();
    // For "C:\a b.exe" /s in quotes as shown, the text up to the second mark is taken: C:\a b.exe.
    // If the command ends with that mark, it was already cut off above, none is found and the
    // whole inner text is the path.
    auto close = inner.find(L'"');
    path = std::wstring(close == std::wstring_view::npos ? inner : inner.substr(0, close));
  }
  // Only the first eight characters are compared, in any case, so "RunDll32.exe x.dll,Start"
  // matches but a command that begins with a folder does not.
  if (toUpper(std::wstring_view(path).substr(0, 8)) == L"RUNDLL32") path = L"c:\\windows\\system32\\rundll32.exe";
  // Each pass removes one backslash and searches again from the front, so three in a row also end
  // as one.
  for (std::size_t at; (at = path.find(L"\\\\")) != std::wstring::npos;) path.erase(at, 1);
  return path;
}

}  // namespace RunKeys
