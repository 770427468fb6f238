#pragma once
// What the two files of a backup pair share: the record separators and the
// raw capture of what a fix removes (each value's type and bytes), which the
// twin carries as hex in a seventh record field.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"

namespace BackupRecord {

inline constexpr std::wstring_view kSeparatorV1 = L"*_Q@X_*";
inline constexpr std::wstring_view kSeparatorV2 = L"^_Q@X_^";

struct CapturedValue {
  std::wstring name;  // as the registry has it: empty for the default value
  platform::RegValueData value;
};

// The registry's state of one backup entry just before the fix: one value,
// or for an entry that is a whole key, every value of that key.
struct RawCapture {
  bool wholeKey = false;
  std::vector<CapturedValue> values;
};

// "V" or "K", then for every value ";" + name as hex UTF-16LE + "," + type +
// "," + data as hex. Only hex digits and ";,VK", so it never holds a
// separator or a line break.
std::wstring EncodeRaw(const RawCapture& raw);
// The same, appended to `out`.
void AppendEncodedRaw(std::wstring& out, const RawCapture& raw);
// nullopt for a field that is empty or not of that form.
std::optional<RawCapture> DecodeRaw(std::wstring_view field);

struct CaptureResult {
  std::optional<RawCapture> raw;  // nullopt when the key or value is not there
  bool readable = true;           // false when it is there but could not be read
};

// Reads the entry from the registry: the value of exactly that name (an
// empty name is the default value, "@" a value of that name) or, for a
// whole key, all its values.
CaptureResult CaptureEntry(std::wstring_view root, std::wstring_view subKey, std::wstring_view valueName,
                           bool wholeKey);

// Reads entries one after another as CaptureEntry does; entries of the key
// read last are read through the handle it opened then, so that the rows
// of one key open it once.
class EntryReader {
 public:
  CaptureResult Capture(std::wstring_view root, std::wstring_view subKey, std::wstring_view valueName,
                        bool wholeKey);
  // Closes the key held open.
  void Release();

 private:
  std::wstring root_, subKey_;
  platform::RegKey key_;
  long openResult_ = -1;  // -1: no key tried yet
};

// The registry name of a value name as older records without a capture give
// it ("@" is the default).
std::wstring RegistryValueName(std::wstring_view rowName);

}  // namespace BackupRecord
