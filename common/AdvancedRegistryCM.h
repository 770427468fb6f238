#pragma once
// Reads and writes registry keys and string values addressed by one full
// path text ("HKEY_CURRENT_USER\Software\Zentravio\regscrub\Scan Statics").
// No handle is held between calls; every failure is a result value.

#include <optional>
#include <string>
#include <string_view>

#include "platform/registry.h"

class AdvancedRegistryCM {
 public:
  // Stored only; no operation consults it.
  void SetDisplayErrorMsg(bool value) { displayErrors_ = value; }

  bool SetStringValue(std::wstring_view Key, std::wstring_view ValueName, std::wstring_view Value);
  // The value's text; "Error" when the key or value cannot be read (also a
  // text of 255 characters or more); nullopt when the path is malformed or
  // names no known root.
  std::optional<std::wstring> GetStringValue(std::wstring_view Key, std::wstring_view ValueName);
  bool CreateKey(std::wstring_view Key);
  // True when the key was deleted or was already missing; a key with
  // subkeys is refused.
  bool DeleteKey(std::wstring_view Key);
  // True when the value was deleted or was already missing, also when its
  // whole key is missing.
  bool DeleteKeyValue(std::wstring_view Key, std::wstring_view ValueName);
  bool KeyExist(std::wstring_view Key);
  bool KeyValueExist(std::wstring_view Key, std::wstring_view ValueName);

  long lastResult() const { return lastResult_; }

  // Root name to predefined handle; 0 for any other name (compared exactly).
  static platform::RegHandle RootFromName(std::wstring_view name);
  static std::wstring ErrorText(long code);

 protected:
  // Root 0 when the path is malformed (after the "Incorrect Format: "
  // message) or names no known root.
  platform::RegHandle ParseKeyPath(std::wstring_view Key, std::wstring& path);
  // Parses the path and opens its key: nullopt when the path does not
  // parse, else the result code of the open (also kept as the last result).
  std::optional<long> OpenParsed(std::wstring_view Key, platform::RegAccess access, platform::RegKey& key);

  bool displayErrors_ = true;
  long lastResult_ = 0;
};

// netboost's flavour: the same paths and messages, but only result code 0
// counts as success (an already-missing target is a failure), and the
// existence tests give an empty result where the path or key fails.
class AdvancedRegistryNetCM : private AdvancedRegistryCM {
 public:
  using AdvancedRegistryCM::GetStringValue;
  using AdvancedRegistryCM::SetDisplayErrorMsg;
  using AdvancedRegistryCM::lastResult;

  bool SetStringValue(std::wstring_view Key, std::wstring_view ValueName, std::wstring_view Value) {
    return AdvancedRegistryCM::SetStringValue(Key, ValueName, Value);
  }
  bool CreateKey(std::wstring_view Key) { return AdvancedRegistryCM::CreateKey(Key); }
  bool DeleteKey(std::wstring_view Key);
  bool DeleteKeyValue(std::wstring_view Key, std::wstring_view ValueName);
  std::optional<bool> KeyExist(std::wstring_view Key);
  std::optional<bool> KeyValueExist(std::wstring_view Key, std::wstring_view ValueName);
};
