#pragma once
// The snapshot of the Run entries in the INI file ([CurrentUser] and
// [AllUsers], one key an entry, its command the value), which lets the next
// start announce the entries that are new since this one.
//
// A name that an INI key cannot hold as it is (empty, with "=", with blanks
// at either end, beginning with ";" or "[", or with characters the code page
// lacks) is stored as "%" and the name with those characters escaped as
// %XX or %uXXXX; so is a name that begins with "%". Every other name is
// stored as it is, as files written before always had it.

#include <string>
#include <string_view>
#include <vector>

#include "startmgr/core/IniFile.h"
#include "startmgr/core/RunKeys.h"

namespace Snapshot {

inline constexpr std::wstring_view kCurrentUser = L"CurrentUser";
inline constexpr std::wstring_view kAllUsers = L"AllUsers";
std::wstring_view SectionOfTab(int tab);

std::wstring EncodeName(std::wstring_view name);
// The name that an INI key stands for.
std::wstring DecodeName(std::wstring_view key);

// True when the section holds the entry (names compared as INI keys are,
// without regard to case); a changed command does not make it new.
bool Holds(const IniContents& ini, std::wstring_view section, std::wstring_view name);
// The names of the entries that the section does not hold, in list order.
std::vector<std::wstring> NewEntries(const IniFile& ini, std::wstring_view section,
                                     const std::vector<RunKeys::RunEntry>& entries);
std::vector<std::wstring> NewEntries(const IniContents& ini, std::wstring_view section,
                                     const std::vector<RunKeys::RunEntry>& entries);
// Adds or updates every entry; keys of entries that have gone stay.
bool Save(IniFile& ini, std::wstring_view section, const std::vector<RunKeys::RunEntry>& entries);
// The keys that Save writes, for a rewrite of several sections at once.
IniFile::Section Keys(std::wstring_view section, const std::vector<RunKeys::RunEntry>& entries);

}  // namespace Snapshot
