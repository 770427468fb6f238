#pragma once
// The Run keys that startmgr lists and edits: the string values below
// Software\Microsoft\Windows\CurrentVersion\Run of the current user (tab 1)
// and of the machine (tab 2). Lists need read access only; every edit
// reports its outcome, and none of them loses an entry when a step fails.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"

namespace RunKeys {

inline constexpr std::wstring_view kRunPath = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Tab 1 lists the current user's entries, tab 2 the machine's.
platform::RegHandle RootOfTab(int tab);
std::wstring RootName(platform::RegHandle root);

struct RunEntry {
  std::wstring Name;
  std::wstring Command;
  std::uint32_t Type = platform::kRegSz;  // REG_SZ or REG_EXPAND_SZ
};

struct Listing {
  long Result = platform::kErrorSuccess;  // of opening the key
  std::vector<RunEntry> Entries;          // in enumeration order
  bool Readable() const { return Result == platform::kErrorSuccess; }
};

// Every string value of the root's Run key, whatever the length of its name
// or command; expandable strings are entries too. A missing Run key lists
// no entries and is no failure.
Listing ListEntries(platform::RegHandle root);

// True when some entry's name equals `name`, case ignored.
bool HasEntry(const std::vector<RunEntry>& entries, std::wstring_view name);

enum class EditError {
  None,
  EmptyField,   // the name or the command is blank
  NameInUse,    // another value of the key has that name
  WriteFailed,  // the new value could not be written; nothing changed
  OldKept,      // the new value is written, the old name could not be removed
  DeleteFailed,
};

struct EditResult {
  EditError Error = EditError::None;
  long Code = platform::kErrorSuccess;  // the registry's result of the failed step
};

// A new entry; name and command are stored as typed, blanks kept. A
// missing Run key is made.
EditResult CreateEntry(platform::RegHandle root, std::wstring_view name, std::wstring_view command);
// Gives the entry `oldName` the name `newName` and the command; the entry
// keeps its type. The new value is written before the old name goes.
EditResult ModifyEntry(platform::RegHandle root, std::wstring_view oldName, std::wstring_view newName,
                       std::wstring_view command);
// Removing an entry that is already gone is no failure.
EditResult DeleteEntry(platform::RegHandle root, std::wstring_view name);

// The file whose icon a command's row shows: the quoted program, or the
// whole command; rundll32 commands show rundll32.exe; doubled backslashes
// are single ones.
std::wstring IconPath(std::wstring_view command);

}  // namespace RunKeys
