#include "regscrub/engine/RegBrizel_ScanEngCM.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/regfile.h"
#include "regscrub/engine/KeyAlias.h"
#include "platform/textcase.h"
#include "platform/ui.h"
#include "regscrub/core/ScanCategories.h"
#include "regscrub/engine/RegBrizel_ScanEngineM.h"
#include "regscrub/engine/ScanState.h"

using namespace platform;

namespace {

// The walk's fixed buffers: names of up to 259 characters (260 with the
// NUL), value data of up to 4096 bytes. A value that does not fit is passed
// over unexamined; the values after it in its key are still examined.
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

// A key's path below HKEY_CLASSES_ROOT, for a key of that root or of the
// machine's or the user's classes.
std::optional<std::wstring_view> classesPath(RegHandle root, std::wstring_view path) {
  return root == kHkeyClassesRoot ? std::optional(path) : KeyAlias::ClassesPath(root, path);
}

// A listed key is left alone through every root that reaches it.
template <std::size_t N>
bool listed(const Exclusion (&table)[N], RegHandle root, std::wstring_view path) {
  std::optional<std::wstring_view> classes;
  bool classesKnown = false;
  for (auto& e : table) {
    if (e.root == root) {
      if (equalsNoCase(e.path, path)) return true;
      continue;
    }
    auto listedClasses = classesPath(e.root, e.path);
    if (!listedClasses) continue;
    if (!classesKnown) classes = classesPath(root, path), classesKnown = true;
    if (classes && equalsNoCase(*listedClasses, *classes)) return true;
  }
  return false;
}

bool IsExcludedKey(RegHandle root, std::wstring_view path) { return listed(kExcludedKeys, root, path); }
bool IsExcludedSystemKey(RegHandle root, std::wstring_view path) { return listed(kExcludedSystemKeys, root, path); }

// Cuts a name at its first NUL, in place.
void StripAtNul(std::wstring& text) {
  // Names are short: a plain loop, not a call into the C library.
  auto nul = std::find(text.begin(), text.end(), L'\0');
  if (nul != text.end()) text.erase(nul, text.end());
}

bool isBlank(std::wstring_view text) { return text.find_first_not_of(L' ') == std::wstring_view::npos; }

// "0x" and eight capital hex digits, then the signed decimal value in
// brackets: 0x000001E5(485), 0xFFFFFFFF(-1).
void dwordText(std::uint32_t n, std::wstring& out) {
  static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
  wchar_t buf[32];
  std::size_t len = 0;
  buf[len++] = L'0';
  buf[len++] = L'x';
  for (int shift = 28; shift >= 0; shift -= 4) buf[len++] = kHex[(n >> shift) & 15];
  buf[len++] = L'(';
  auto v = static_cast<std::int32_t>(n);
  std::uint32_t magnitude = v < 0 ? 0u - n : n;
  if (v < 0) buf[len++] = L'-';
  wchar_t digits[12];
  std::size_t d = 0;
  do {
    digits[d++] = static_cast<wchar_t>(L'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  while (d) buf[len++] = digits[--d];
  buf[len++] = L')';
  out.assign(buf, len);
}

// Registry string bytes as text up to the first NUL, as fromRegString.
void stringText(const std::vector<std::byte>& data, std::wstring& out) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  const std::size_t units = data.size() / 2;
  std::size_t n = 0;
  // Four units at a time up to the four that hold the NUL.
  for (; n + 4 <= units; n += 4) {
    std::uint64_t four;
    std::memcpy(&four, bytes + 2 * n, sizeof four);
    if ((four - 0x0001000100010001u) & ~four & 0x8000800080008000u) break;
  }
  while (n < units && (bytes[2 * n] | bytes[2 * n + 1])) ++n;
  out.resize(n);
  wchar_t* chars = out.data();
  for (std::size_t i = 0; i < n; ++i) chars[i] = static_cast<wchar_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
}

std::uint32_t dwordOf(const std::vector<std::byte>& data) {
  // Fewer than four bytes are read as the low bytes of the number.
  std::uint32_t n = 0;
  for (std::size_t i = 0; i < 4 && i < data.size(); ++i) n |= std::to_integer<std::uint32_t>(data[i]) << (8 * i);
  return n;
}

}  // namespace

std::wstring RegBrizel_ScanEngCM::ValueDataToText(std::uint32_t type, const std::vector<std::byte>& data) {
  std::wstring text;
  switch (type) {
    case kRegSz:
    case kRegExpandSz:
    case kRegMultiSz:
      stringText(data, text);
      break;
    case kRegDword:
      dwordText(dwordOf(data), text);
      break;
    default:
      break;
  }
  return text;
}

void RegBrizel_ScanEngCM::dataText(const RegValueData& value) {
  switch (value.type) {
    case kRegSz:
    case kRegExpandSz:
    case kRegMultiSz:
      stringText(value.data, text_);
      break;
    case kRegDword:
      dwordText(dwordOf(value.data), text_);
      break;
    default:
      text_.clear();
  }
}

void RegBrizel_ScanEngCM::SearchString(std::wstring_view value) {
  searchString_ = value;
  foldedSearch_ = toLower(value);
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

// In the order of the tests: a skip word rules the text out, an empty text
// matches an empty search, a placeholder token matches, then the search
// text as a whole or contained. Skip words and tokens are read in one pass;
// the messages that their tests let run still run.
bool RegBrizel_ScanEngCM::MatchText(std::wstring_view text) const {
  RegBrizel_ScanEngineM::Candidates found;
  RegBrizel_ScanEngineM::FindCandidates(text, found);
  if (found.skipWord || (text.empty() && searchString_.empty())) {
    pump(found.skipPumps);
    return !found.skipWord;
  }
  pump(found.skipPumps + found.envPumps);
  if (found.envToken) return true;
  if (searchFlags_ & kWholeText) return equalsNoCase(text, searchString_);
  return containsFolded(text, foldedSearch_);
}

void RegBrizel_ScanEngCM::startAt(RegHandle root, std::wstring_view path) {
  rootName_ = platform::rootName(root);
  path_.assign(path);
  fullKey_.assign(rootName_);
  fullKey_ += L'\\';
  fullKey_ += path;
}

void RegBrizel_ScanEngCM::DoSearch() {
  auto& reg = registry();
  if (rootKey_ != 0) {
    startAt(rootKey_, subKey_);
    RegKey start;
    bool opened = false;
    auto open = [&] {
      if (!opened) reg.openKey(rootKey_, subKey_, RegAccess::Read, *start.put());
      opened = true;
    };
    if (searchFlags_ & (kTestValueNames | kTestValueData)) {
      if (stopCode_ != 0) return terminated();
      open();
      EnumValues(start.get());
      if (stopCode_ != 0) return terminated();
    }
    if (stopCode_ != 0) return terminated();
    open();
    EnumKeys(rootKey_, start.get());
    if (stopCode_ == 0)
      events_.ScanFinished(true);
    else
      terminated();
    return;
  }
  for (RegHandle root = kHkeyClassesRoot; root <= kHkeyDynData; ++root) {
    if (stopCode_ != 0) return terminated();
    startAt(root, subKey_);
    RegKey start;
    reg.openKey(root, subKey_, RegAccess::Read, *start.put());
    EnumKeys(root, start.get());
  }
  if (stopCode_ == 0)
    events_.ScanFinished(true);
  else
    terminated();
}

// `key` is the open key at path_, or 0 when it could not be opened: its
// subtree is then skipped without an event.
void RegBrizel_ScanEngCM::EnumKeys(RegHandle root, RegHandle key) {
  if (stopCode_ != 0) return terminated();
  if (!key) return;
  auto& reg = registry();
  const std::size_t pathLength = path_.size(), fullLength = fullKey_.size();
  try {
    for (std::uint32_t index = 0;; ++index) {
      path_.resize(pathLength);
      fullKey_.resize(fullLength);
      if (stopCode_ != 0) return terminated();
      if (reg.enumKey(key, index, kNameChars, name_) != kErrorSuccess) return;
      StripAtNul(name_);
      if (pathLength) {
        path_ += L'\\';
        fullKey_ += L'\\';
      }
      path_ += name_;
      fullKey_ += name_;
      // The deep scan leaves the keys of the other categories and the
      // system's own keys alone.
      if (CurrentScanCategory == scan::kDeepScanCategory && (IsExcludedKey(root, path_) || IsExcludedSystemKey(root, path_)))
        continue;
      if (stopCode_ == 0) events_.SearchKeyChanged(fullKey_, std::wstring());
      if (MatchText(name_)) events_.SearchFound(rootName_, path_.substr(0, pathLength), name_, L"*", KeyName);
      RegKey sub;
      reg.openKey(key, name_, RegAccess::Read, *sub.put());
      if (searchFlags_ & (kTestValueNames | kTestValueData)) {
        EnumValues(sub.get());
        if (stopCode_ != 0) return terminated();
      }
      EnumKeys(root, sub.get());
      if (stopCode_ != 0) return terminated();
      pump();
    }
  } catch (...) {
    stopCode_ = failureCode();
  }
}

// The values of the key at path_ (fullKey_ with the root's name), open as
// `key`, or 0 when it could not be opened.
void RegBrizel_ScanEngCM::EnumValues(RegHandle key) {
  if (stopCode_ != 0) return terminated();
  if (!key) return;
  auto& reg = registry();
  try {
    for (std::uint32_t index = 0;; ++index) {
      if (stopCode_ != 0) return terminated();
      long rc = reg.enumValue(key, index, kNameChars, name_, value_);
      if (rc != kErrorSuccess && rc != kErrorMoreData) return;
      if (rc == kErrorSuccess && fitsDataBuffer(value_) && value_.type != kRegBinary) {
        StripAtNul(name_);
        if (stopCode_ == 0) events_.SearchKeyChanged(fullKey_, name_);
        if ((searchFlags_ & kTestValueNames) && MatchText(name_)) {
          dataText(value_);
          events_.SearchFound(rootName_, path_, name_, text_, ValueName);
        }
        if (searchFlags_ & kTestValueData) {
          dataText(value_);
          if (!isBlank(text_) && MatchText(text_)) events_.SearchFound(rootName_, path_, name_, text_, ValueData);
        }
      }
      pump();
    }
  } catch (...) {
    stopCode_ = failureCode();
  }
}
