#pragma once
// REGEDIT4 text: the format of the system registry editor's export files.
// Parsing gives values; applying them goes through platform::registry().

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"

namespace platform {

struct RegFileValue {
  std::wstring name;  // empty for the default value ("@")
  RegValueData value;
  bool remove = false;  // "name"=-
};

struct RegFileKey {
  std::wstring path;  // full path, beginning with the root's name
  bool remove = false;  // [-path]
  std::vector<RegFileValue> values;
};

struct RegFileError {
  int line = 0;
  std::wstring message;
};

struct RegFile {
  std::vector<RegFileKey> keys;
  std::vector<RegFileError> errors;
};

// Parses the text of a .reg file (header "REGEDIT4" or "Windows Registry
// Editor Version 5.00"). Lines that cannot be read are listed as errors and
// skipped.
RegFile parseRegFile(std::wstring_view text);

// Writes a value as a REGEDIT4 line: "name"=... with the value's own type
// (strings quoted and escaped, dword:, hex(2):, hex(7):, hex:), wrapped at
// 80 columns as the registry editor wraps hex data. No line end.
std::wstring formatRegValue(std::wstring_view name, const RegValueData& value);
// The same, appended to `out`.
void appendRegValue(std::wstring& out, std::wstring_view name, const RegValueData& value);
// A value data string escaped for REGEDIT4 quotes (backslash and quote).
std::wstring escapeRegString(std::wstring_view text);

// Root name ("HKEY_LOCAL_MACHINE", also "HKLM" and the other short forms) to
// its handle; 0 for any other name.
RegHandle rootFromName(std::wstring_view name);
// Handle to "HKEY_..." name; empty for anything that is no root.
std::wstring rootName(RegHandle root);
// Splits a full path "HKEY_X\a\b" into root and path below it.
bool splitRegPath(std::wstring_view full, RegHandle& root, std::wstring& path);

// Writes the keys and values of a parsed file through the registry; returns
// the number of keys or values that could not be written.
int applyRegFile(const RegFile& file, Registry& reg = registry());
// Deletes a key and everything below it; kErrorSuccess also when it was
// missing.
long deleteTree(RegHandle root, std::wstring_view path, Registry& reg = registry());
// Exports a key and everything below it as REGEDIT4 text (without header).
std::wstring exportTree(RegHandle root, std::wstring_view path, Registry& reg = registry());

}  // namespace platform
