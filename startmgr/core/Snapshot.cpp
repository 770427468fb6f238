/*
 * Turns the Run entries into INI keys and values and finds the entries that a stored section
 * lacks. Names pass through EncodeName both when keys are written and when they are looked up, so
 * the two sides agree on one spelling; DecodeName is the way back. The IniFile form of NewEntries
 * reads the file and hands the contents to the other form, and Save writes the single section that
 * Keys builds. No state is kept here between calls.
 */
#include "startmgr/core/Snapshot.h"

#include <cstdio>

#include "platform/codepage.h"
#include "platform/textcase.h"

namespace Snapshot {

namespace {

constexpr std::wstring_view kAwkward = L"%=;[]\"\r\n\t";

bool storable(wchar_t c) { return platform::wideToAnsiExact(std::wstring_view(&c, 1)).has_value(); }

// The empty test comes first because front() and back() need at least one character. A leading "%"
// counts too, since DecodeName takes it as the mark of an encoded key: "50%" stays as it is, while
// "%41" becomes "%%2541".
bool needsEncoding(std::wstring_view name) {
  if (name.empty() || name.front() == L' ' || name.back() == L' ') return true;
  if (name.front() == L'%' || name.front() == L';' || name.front() == L'[') return true;
  for (wchar_t c : name)
    if (c == L'=' || c == L'\r' || c == L'\n' || c == L'\t' || !storable(c)) return true;
  return false;
}

int hexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  return -1;
}

}  // namespace

std::wstring_view SectionOfTab(int tab) { return tab == 1 ? kCurrentUser : kAllUsers; }

std::wstring EncodeName(std::wstring_view name) {
  if (!needsEncoding(name)) return std::wstring(name);
  std::wstring out = L"%";
  for (std::size_t i = 0; i < name.size(); ++i) {
    wchar_t c = name[i];
    bool edge = (i == 0 || i + 1 == name.size()) && c == L' ';
    wchar_t buf[8];
    // The form with "u" is tried first, so a value above 0xFF gets its four digits and the
    // two-digit form is left with values that fit. Six characters and the terminator fit the
    // buffer.
    if (c > 0xFF || (c >= 0x80 && !storable(c))) {
      std::swprintf(buf, 8, L"%%u%04X", static_cast<unsigned>(c));
      out += buf;
    } else if (edge || c < 0x20 || kAwkward.find(c) != std::wstring_view::npos) {
      std::swprintf(buf, 8, L"%%%02X", static_cast<unsigned>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

std::wstring DecodeName(std::wstring_view key) {
  if (key.empty() || key.front() != L'%') return std::wstring(key);
  std::wstring out;
  for (std::size_t i = 1; i < key.size(); ++i) {
    if (key[i] != L'%') {
      out += key[i];
      continue;
    }
    // "u" is no hex digit, so %uXXXX cannot be mistaken for %XX.
    std::size_t digits = (i + 1 < key.size() && key[i + 1] == L'u') ? 4 : 2;
    std::size_t start = i + 1 + (digits == 4 ? 1 : 0);
    unsigned value = 0;
    bool ok = start + digits <= key.size();
    for (std::size_t d = 0; ok && d < digits; ++d) {
      int h = hexValue(key[start + d]);
      ok = h >= 0;
      value = value * 16 + static_cast<unsigned>(h);
    }
    // An incomplete or non-hex escape keeps its "%" as plain text, and the characters after it are
    // read on their own.
    if (!ok) {
      out += key[i];
      continue;
    }
    out += static_cast<wchar_t>(value);
    i = start + digits - 1;
  }
  return out;
}

bool Holds(const IniContents& ini, std::wstring_view section, std::wstring_view name) {
  return IniText::Find(ini.lines, section, EncodeName(name)).has_value();
}

std::vector<std::wstring> NewEntries(const IniFile& ini, std::wstring_view section,
                                     const std::vector<RunKeys::RunEntry>& entries) {
  return NewEntries(ini.Read(), section, entries);
}

std::vector<std::wstring> NewEntries(const IniContents& ini, std::wstring_view section,
                                     const std::vector<RunKeys::RunEntry>& entries) {
  std::vector<std::wstring> found;
  for (auto& e : entries)
    if (!Holds(ini, section, e.Name)) found.push_back(e.Name);
  return found;
}

bool Save(IniFile& ini, std::wstring_view section, const std::vector<RunKeys::RunEntry>& entries) {
  return ini.WriteSections({Keys(section, entries)});
}

IniFile::Section Keys(std::wstring_view section, const std::vector<RunKeys::RunEntry>& entries) {
  std::vector<std::pair<std::wstring, std::wstring>> values;
  for (auto& e : entries) {
    // A command that spans lines keeps to its one line.
    std::wstring command = e.Command;
    for (auto& c : command)
      if (c == L'\r' || c == L'\n') c = L' ';
    values.emplace_back(EncodeName(e.Name), command);
  }
  return {std::wstring(section), std::move(values)};
}

}  // namespace Snapshot
