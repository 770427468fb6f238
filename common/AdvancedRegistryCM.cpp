/*
 * Turns a full registry path text into a root handle and a subkey path, runs one registry
 * operation on it and keeps the result code. Value operations and existence tests go through
 * OpenParsed, which calls ParseKeyPath; creating and deleting a key need no open key and call
 * ParseKeyPath themselves. These operations share only lastResult_, and a path that fails to parse
 * leaves it as an earlier call set it. The net variant reuses the same operations and reads that
 * code afterwards to tell a real deletion from a target that was already missing.
 */
#include "common/AdvancedRegistryCM.h"

#include "platform/codepage.h"
#include "platform/ui.h"

using namespace platform;

namespace {

struct RootRow {
  const wchar_t* name;
  RegHandle handle;
};

constexpr RootRow kRoots[] = {
    {L"HKEY_CLASSES_ROOT", kHkeyClassesRoot},       {L"HKEY_CURRENT_USER", kHkeyCurrentUser},
    {L"HKEY_LOCAL_MACHINE", kHkeyLocalMachine},     {L"HKEY_USERS", kHkeyUsers},
    {L"HKEY_PERFORMANCE_DATA", kHkeyPerformanceData}, {L"HKEY_CURRENT_CONFIG", kHkeyCurrentConfig},
    {L"HKEY_DYN_DATA", kHkeyDynData},
};

struct ErrorRow {
  // Up to two codes share one text; -1 fills the second slot where a row has only one code.
  long codes[2];
  const wchar_t* text;
};

constexpr ErrorRow kErrors[] = {
    {{2, 1010}, L"Bad Key Name"},
    {{4, 1012}, L"Can't Read Key"},
    {{5, -1}, L"Access To this key Is Denied"},
    {{8, 14}, L"Out Of memory"},
    {{87, -1}, L"Invalid Parameter"},
    {{234, -1}, L"There Is More Data Than The Buffer Has Been Allocated To Hold"},
    {{1009, 1015}, L"The Registry Database Is Corrupt!"},
    {{1011, -1}, L"Can't Open Key"},
    {{1013, -1}, L"Can't Write Key"},
};

// The read buffer holds 255 bytes in the system code page.
constexpr std::size_t kReadBufferBytes = 255;

}  // namespace

RegHandle AdvancedRegistryCM::RootFromName(std::wstring_view name) {
  for (auto& r : kRoots)
    if (name == r.name) return r.handle;
  return 0;
}

std::wstring AdvancedRegistryCM::ErrorText(long code) {
  for (auto& e : kErrors)
    if (e.codes[0] == code || e.codes[1] == code) return e.text;
  return L"Undefined Error Code : " + std::to_wstring(code);
}

RegHandle AdvancedRegistryCM::ParseKeyPath(std::wstring_view Key, std::wstring& path) {
  path.clear();
  // The prefix test comes first, so an empty Key stops there and back() is never called on it. A
  // path that ends in a backslash is refused too, even a bare root with nothing after it.
  if (Key.substr(0, 5) != L"HKEY_" || Key.back() == L'\\') {
    messageBox(L"Incorrect Format: \n\n" + std::wstring(Key), L"", kMbOk);
    return 0;
  }
  auto cut = Key.find(L'\\');
  if (cut == std::wstring_view::npos) return RootFromName(Key);
  // HKEY_CURRENT_USER\Software\App is cut at index 17: the root name is the first 17 characters
  // and path becomes Software\App. An unknown root returns 0 without a message, though path is
  // filled by then.
  path = Key.substr(cut + 1);
  return RootFromName(Key.substr(0, cut));
}

std::optional<long> AdvancedRegistryCM::OpenParsed(std::wstring_view Key, RegAccess access, RegKey& key) {
  std::wstring path;
  RegHandle root = ParseKeyPath(Key, path);
  if (!root) return std::nullopt;
  lastResult_ = registry().openKey(root, path, access, *key.put());
  return lastResult_;
}

bool AdvancedRegistryCM::SetStringValue(std::wstring_view Key, std::wstring_view ValueName, std::wstring_view Value) {
  RegKey key;
  auto rc = OpenParsed(Key, RegAccess::Write, key);
  if (!rc || *rc != kErrorSuccess) return false;
  lastResult_ = registry().setValue(key.get(), ValueName, kRegSz, toRegString(Value));
  return lastResult_ == kErrorSuccess;
}

std::optional<std::wstring> AdvancedRegistryCM::GetStringValue(std::wstring_view Key, std::wstring_view ValueName) {
  RegKey key;
  auto rc = OpenParsed(Key, RegAccess::Read, key);
  if (!rc) return std::nullopt;
  if (*rc != kErrorSuccess) return L"Error";
  RegValueData v;
  lastResult_ = registry().queryValue(key.get(), ValueName, v);
  if (lastResult_ != kErrorSuccess) return L"Error";
  // Any type is read as if it were a string; a text that would not fit the
  // 255-byte buffer with its NUL is an error.
  std::wstring text;
  if (v.type == kRegSz || v.type == kRegExpandSz || v.type == kRegMultiSz) {
    // units counts the stored 16-bit characters; a text shorter than that had a NUL, which needs a
    // place in the buffer as well.
    std::size_t units = v.data.size() / 2;
    text = fromRegString(v.data);
    bool terminated = text.size() < units;
    // The longest text that passes has 254 characters: with its NUL it makes 255, and without one
    // units must stay below 255.
    if (text.size() + (terminated ? 1 : 0) > kReadBufferBytes || (!terminated && units >= kReadBufferBytes)) {
      lastResult_ = kErrorMoreData;
      return L"Error";
    }
  } else {
    if (v.data.size() > kReadBufferBytes) {
      lastResult_ = kErrorMoreData;
      return L"Error";
    }
    std::string bytes;
    for (auto b : v.data) {
      // Other types are read byte by byte up to the first zero, so a REG_DWORD of 65, stored as 41
      // 00 00 00 in hex, comes back as the text A.
      if (b == std::byte{0}) break;
      bytes.push_back(static_cast<char>(b));
    }
    text = ansiToWide(bytes);
  }
  // Only leading spaces are dropped; a text of nothing but spaces becomes empty.
  auto first = text.find_first_not_of(L' ');
  return first == std::wstring::npos ? std::wstring() : text.substr(first);
}

bool AdvancedRegistryCM::CreateKey(std::wstring_view Key) {
  std::wstring path;
  RegHandle root = ParseKeyPath(Key, path);
  if (!root) return false;
  RegKey key;
  lastResult_ = registry().createKey(root, path, *key.put());
  return lastResult_ == kErrorSuccess;
}

bool AdvancedRegistryCM::DeleteKey(std::wstring_view Key) {
  std::wstring path;
  RegHandle root = ParseKeyPath(Key, path);
  if (!root) return false;
  lastResult_ = registry().deleteKey(root, path);
  return lastResult_ == kErrorSuccess || lastResult_ == kErrorFileNotFound;
}

bool AdvancedRegistryCM::DeleteKeyValue(std::wstring_view Key, std::wstring_view ValueName) {
  RegKey key;
  auto rc = OpenParsed(Key, RegAccess::Write, key);
  if (!rc) return false;
  // The missing key's code stays in lastResult_, so the net variant can still report a failure
  // here.
  if (*rc == kErrorFileNotFound) return true;
  if (*rc != kErrorSuccess) return false;
  lastResult_ = registry().deleteValue(key.get(), ValueName);
  return lastResult_ == kErrorSuccess || lastResult_ == kErrorFileNotFound;
}

bool AdvancedRegistryCM::KeyExist(std::wstring_view Key) {
  RegKey key;
  auto rc = OpenParsed(Key, RegAccess::Read, key);
  return rc && *rc == kErrorSuccess;
}

bool AdvancedRegistryCM::KeyValueExist(std::wstring_view Key, std::wstring_view ValueName) {
  RegKey key;
  auto rc = OpenParsed(Key, RegAccess::Read, key);
  if (!rc || *rc != kErrorSuccess) return false;
  RegValueData v;
  lastResult_ = registry().queryValue(key.get(), ValueName, v, false);
  return lastResult_ == kErrorSuccess;
}

bool AdvancedRegistryNetCM::DeleteKey(std::wstring_view Key) {
  return AdvancedRegistryCM::DeleteKey(Key) && lastResult() == kErrorSuccess;
}

bool AdvancedRegistryNetCM::DeleteKeyValue(std::wstring_view Key, std::wstring_view ValueName) {
  return AdvancedRegistryCM::DeleteKeyValue(Key, ValueName) && lastResult() == kErrorSuccess;
}

std::optional<bool> AdvancedRegistryNetCM::KeyExist(std::wstring_view Key) {
  // The result holds true or nothing, never false.
  if (!AdvancedRegistryCM::KeyExist(Key)) return std::nullopt;
  return true;
}

std::optional<bool> AdvancedRegistryNetCM::KeyValueExist(std::wstring_view Key, std::wstring_view ValueName) {
  std::wstring path;
  if (!ParseKeyPath(Key, path)) return std::nullopt;
  if (!AdvancedRegistryCM::KeyExist(Key)) return std::nullopt;
  // By now the key has opened once, so false normally means that the value query failed.
  return AdvancedRegistryCM::KeyValueExist(Key, ValueName);
}
