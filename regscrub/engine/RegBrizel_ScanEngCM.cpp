#include "regscrub/engine/RegBrizel_ScanEngCM.h"

#include <cstdio>
#include <new>
#include <stdexcept>
#include <system_error>

#include "common/TextRoutines.h"
#include "platform/regfile.h"
#include "platform/textcase.h"
#include "platform/ui.h"
#include "regscrub/core/ScanCategories.h"
#include "regscrub/engine/RegBrizel_ScanEngineM.h"
#include "regscrub/engine/ScanState.h"

using namespace platform;

namespace {

// The walk's fixed buffers: names of up to 259 characters (260 with the
// NUL), value data of up to 4096 bytes. A value that does not fit ends the
// enumeration of its key, as the registry refuses it.
constexpr std::size_t kNameChars = 259;
constexpr std::size_t kDataBytes = 4096;

bool fitsDataBuffer(const RegValueData& v) {
  if (v.type == kRegSz || v.type == kRegExpandSz || v.type == kRegMultiSz) {
    // Strings count in characters, as the system code page holds them.
    std::size_t units = v.data.size() / 2;
    bool terminated = units > 0 && v.data[2 * units - 1] == std::byte{0} && v.data[2 * units - 2] == std::byte{0};
    return units + (terminated ? 0 : 1) <= kDataBytes;
  }
  return v.data.size() <= kDataBytes;
}

// Keys that the deep scan leaves alone, by root; compared as whole paths
// below the root, ignoring case.
struct Exclusion {
  RegHandle root;
  const wchar_t* path;
};

constexpr Exclusion kExcludedKeys[] = {
    {kHkeyClassesRoot, L"CLSID"},
    {kHkeyClassesRoot, L"TypeLib"},
    {kHkeyClassesRoot, L"Interface"},
    {kHkeyClassesRoot, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts"},
    {kHkeyClassesRoot, L"Installer\\Products"},
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDlls"},
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths"},
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts"},
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\Help"},
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\HTML Help"},
    {kHkeyLocalMachine, L"Software\\Microsoft\\Windows\\CurrentVersion\\Installer\\Folders"},
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run"},
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce"},
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnceEx"},
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunServices"},
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"},
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Shared Tools"},
    {kHkeyLocalMachine, L"SOFTWARE\\Classes\\Installer\\Products"},
    {kHkeyCurrentUser, L"AppEvents"},
    {kHkeyCurrentUser, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run"},
    {kHkeyCurrentUser, L"Software\\Microsoft\\Windows\\CurrentVersion\\Runonce"},
    {kHkeyCurrentUser, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders"},
    {kHkeyCurrentUser, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"},
    {kHkeyUsers, L".DEFAULT\\AppEvents"},
};

constexpr Exclusion kExcludedSystemKeys[] = {
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Tracing"},
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Tracing"},
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Speech\\Recognizers\\Tokens"},
    {kHkeyLocalMachine, L"SYSTEM\\ControlSet001\\Control"},
    {kHkeyLocalMachine, L"SYSTEM\\ControlSet001\\Services"},
    {kHkeyLocalMachine, L"SYSTEM\\ControlSet002\\Control"},
    {kHkeyLocalMachine, L"SYSTEM\\ControlSet002\\Services"},
    {kHkeyLocalMachine, L"SYSTEM\\CurrentControlSet\\Control"},
    {kHkeyLocalMachine, L"SYSTEM\\CurrentControlSet\\Services"},
    {kHkeyCurrentUser, L"SOFTWARE\\Microsoft\\Tracing"},
    {kHkeyCurrentUser, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\UserAssist"},
};

template <std::size_t N>
bool listed(const Exclusion (&table)[N], RegHandle root, std::wstring_view path) {
  for (auto& e : table)
    if (e.root == root && equalsNoCase(e.path, path)) return true;
  return false;
}

bool IsExcludedKey(RegHandle root, std::wstring_view path) { return listed(kExcludedKeys, root, path); }
bool IsExcludedSystemKey(RegHandle root, std::wstring_view path) { return listed(kExcludedSystemKeys, root, path); }

using TextRoutines::CutAtNul;

bool isBlank(std::wstring_view text) { return text.find_first_not_of(L' ') == std::wstring_view::npos; }

std::wstring joinPath(const std::wstring& path, const std::wstring& name) {
  return path.empty() ? name : path + L"\\" + name;
}

}  // namespace

std::wstring RegBrizel_ScanEngCM::ValueDataToText(std::uint32_t type, const std::vector<std::byte>& data) {
  switch (type) {
    case kRegSz:
    case kRegExpandSz:
    case kRegMultiSz:
      return fromRegString(data);
    case kRegDword: {
      // Fewer than four bytes are read as the low bytes of the number.
      std::uint32_t n = 0;
      for (std::size_t i = 0; i < 4 && i < data.size(); ++i) n |= std::to_integer<std::uint32_t>(data[i]) << (8 * i);
      wchar_t buf[32];
      std::swprintf(buf, 32, L"0x%08X(%d)", n, static_cast<std::int32_t>(n));
      return buf;
    }
    default:
      return {};
  }
}

// A failure inside the walk becomes its stop code; 0 and 1 are taken, so
// a failure never reads as "running" or "stopped by the user".
std::int16_t RegBrizel_ScanEngCM::failureCode() noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return 7;
  } catch (const std::system_error& e) {
    int code = e.code().value();
    return (code > 1 && code <= 32767) ? static_cast<std::int16_t>(code) : 5;
  } catch (...) {
    return 5;
  }
}

bool RegBrizel_ScanEngCM::MatchText(std::wstring_view text) const {
  if (RegBrizel_ScanEngineM::HasSkipWord(text)) return false;
  if (text.empty() && searchString_.empty()) return true;
  if (RegBrizel_ScanEngineM::HasEnvToken(text)) return true;
  if (searchFlags_ & kWholeText) return toUpper(text) == toUpper(searchString_);
  if (searchString_.empty()) return true;
  return toLower(text).find(toLower(searchString_)) != std::wstring::npos;
}

void RegBrizel_ScanEngCM::DoSearch() {
  if (rootKey_ != 0) {
    if (searchFlags_ & (kTestValueNames | kTestValueData)) {
      if (stopCode_ != 0) return terminated();
      EnumValues(rootKey_, subKey_);
      if (stopCode_ != 0) return terminated();
    }
    if (stopCode_ != 0) return terminated();
    EnumKeys(rootKey_, subKey_);
    if (stopCode_ == 0)
      events_.ScanFinished(true);
    else
      terminated();
    return;
  }
  for (RegHandle root = kHkeyClassesRoot; root <= kHkeyDynData; ++root) {
    if (stopCode_ != 0) return terminated();
    EnumKeys(root, subKey_);
  }
  if (stopCode_ == 0)
    events_.ScanFinished(true);
  else
    terminated();
}

void RegBrizel_ScanEngCM::EnumKeys(RegHandle root, const std::wstring& path) {
  if (stopCode_ != 0) return terminated();
  auto& reg = registry();
  RegKey key;
  if (reg.openKey(root, path, RegAccess::Read, *key.put()) != kErrorSuccess) return;
  const std::wstring rootName = platform::rootName(root);
  try {
    for (std::uint32_t index = 0;; ++index) {
      if (stopCode_ != 0) return terminated();
      std::wstring name;
      if (reg.enumKey(key.get(), index, kNameChars, name) != kErrorSuccess) return;
      name = CutAtNul(name);
      std::wstring full = joinPath(path, name);
      // The deep scan leaves the keys of the other categories and the
      // system's own keys alone.
      if (CurrentScanCategory == scan::kDeepScanCategory && (IsExcludedKey(root, full) || IsExcludedSystemKey(root, full)))
        continue;
      if (stopCode_ == 0) events_.SearchKeyChanged(rootName + L"\\" + full, L"");
      if (MatchText(name)) events_.SearchFound(rootName, path, name, L"*", KeyName);
      if (searchFlags_ & (kTestValueNames | kTestValueData)) {
        EnumValues(root, full);
        if (stopCode_ != 0) return terminated();
      }
      EnumKeys(root, full);
      if (stopCode_ != 0) return terminated();
      pump();
    }
  } catch (...) {
    stopCode_ = failureCode();
  }
}

void RegBrizel_ScanEngCM::EnumValues(RegHandle root, const std::wstring& path) {
  if (stopCode_ != 0) return terminated();
  auto& reg = registry();
  RegKey key;
  if (reg.openKey(root, path, RegAccess::Read, *key.put()) != kErrorSuccess) return;
  const std::wstring rootName = platform::rootName(root);
  const std::wstring fullKey = rootName + L"\\" + path;
  try {
    for (std::uint32_t index = 0;; ++index) {
      if (stopCode_ != 0) return terminated();
      std::wstring name;
      RegValueData value;
      if (reg.enumValue(key.get(), index, kNameChars, name, value) != kErrorSuccess) return;
      if (!fitsDataBuffer(value)) return;
      if (value.type != kRegBinary) {
        name = CutAtNul(name);
        if (stopCode_ == 0) events_.SearchKeyChanged(fullKey, name);
        if ((searchFlags_ & kTestValueNames) && MatchText(name))
          events_.SearchFound(rootName, path, name, ValueDataToText(value.type, value.data), ValueName);
        if (searchFlags_ & kTestValueData) {
          std::wstring text = CutAtNul(ValueDataToText(value.type, value.data));
          if (!isBlank(text) && MatchText(text)) events_.SearchFound(rootName, path, name, text, ValueData);
        }
      }
      pump();
    }
  } catch (...) {
    stopCode_ = failureCode();
  }
}
