#pragma once
// The registry as the core sees it: Win32 result codes, predefined roots by
// their Win32 numbers, and value data as raw bytes. Strings are UTF-16LE
// bytes with their terminating NUL, exactly as RegQueryValueExW gives them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using RegHandle = std::uintptr_t;  // 0 = no key

// Predefined roots, numbered as the Win32 HKEY_* constants.
inline constexpr RegHandle kHkeyClassesRoot = 0x80000000;
inline constexpr RegHandle kHkeyCurrentUser = 0x80000001;
inline constexpr RegHandle kHkeyLocalMachine = 0x80000002;
inline constexpr RegHandle kHkeyUsers = 0x80000003;
inline constexpr RegHandle kHkeyPerformanceData = 0x80000004;
inline constexpr RegHandle kHkeyCurrentConfig = 0x80000005;
inline constexpr RegHandle kHkeyDynData = 0x80000006;

inline constexpr bool isPredefinedRoot(RegHandle h) { return h >= kHkeyClassesRoot && h <= kHkeyDynData; }

// Win32 result codes the core tests for.
inline constexpr long kErrorSuccess = 0;
inline constexpr long kErrorFileNotFound = 2;
inline constexpr long kErrorAccessDenied = 5;
inline constexpr long kErrorInvalidHandle = 6;
inline constexpr long kErrorInvalidParameter = 87;
inline constexpr long kErrorMoreData = 234;
inline constexpr long kErrorNoMoreItems = 259;
inline constexpr long kErrorKeyDeleted = 1018;

// Value types, numbered as REG_*.
inline constexpr std::uint32_t kRegNone = 0;
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;
inline constexpr std::uint32_t kRegDwordBigEndian = 5;
inline constexpr std::uint32_t kRegLink = 6;
inline constexpr std::uint32_t kRegMultiSz = 7;
inline constexpr std::uint32_t kRegQword = 11;

enum class RegAccess { Read, Write, All };

struct RegValueData {
  std::uint32_t type = kRegNone;
  std::vector<std::byte> data;
};

class Registry {
 public:
  virtual ~Registry() = default;

  virtual long openKey(RegHandle parent, std::wstring_view path, RegAccess access, RegHandle& out) = 0;
  // Opens the key, creating it and every missing key on its path.
  virtual long createKey(RegHandle parent, std::wstring_view path, RegHandle& out) = 0;
  virtual long closeKey(RegHandle key) = 0;

  // Subkey number `index`; kErrorMoreData when its name has more than
  // `maxNameChars` characters, kErrorNoMoreItems past the last one.
  virtual long enumKey(RegHandle key, std::uint32_t index, std::size_t maxNameChars, std::wstring& name) = 0;
  // Value number `index` with its type and whole data; kErrorMoreData when
  // its name has more than `maxNameChars` characters.
  virtual long enumValue(RegHandle key, std::uint32_t index, std::size_t maxNameChars, std::wstring& name,
                         RegValueData& value) = 0;
  // The value's type and data; with `wantData` false only whether it exists
  // and its type.
  virtual long queryValue(RegHandle key, std::wstring_view name, RegValueData& value, bool wantData = true) = 0;
  virtual long setValue(RegHandle key, std::wstring_view name, std::uint32_t type,
                        std::span<const std::byte> data) = 0;
  virtual long deleteValue(RegHandle key, std::wstring_view name) = 0;
  // Deletes one key that has no subkeys (as RegDeleteKeyW on NT).
  virtual long deleteKey(RegHandle parent, std::wstring_view path) = 0;
};

// The registry the program runs against; tests may swap in another.
Registry& registry();
void setRegistry(Registry* replacement);  // nullptr restores the default

// Closes the key when it goes out of scope.
class RegKey {
 public:
  RegKey() = default;
  explicit RegKey(RegHandle h) : h_(h) {}
  RegKey(const RegKey&) = delete;
  RegKey& operator=(const RegKey&) = delete;
  RegKey(RegKey&& o) noexcept : h_(o.h_) { o.h_ = 0; }
  RegKey& operator=(RegKey&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = o.h_;
      o.h_ = 0;
    }
    return *this;
  }
  ~RegKey() { reset(); }
  void reset() {
    if (h_ && !isPredefinedRoot(h_)) registry().closeKey(h_);
    h_ = 0;
  }
  RegHandle get() const { return h_; }
  RegHandle* put() {
    reset();
    return &h_;
  }
  explicit operator bool() const { return h_ != 0; }

 private:
  RegHandle h_ = 0;
};

// Registry strings: UTF-16LE bytes with a terminating NUL, and back.
std::vector<std::byte> toRegString(std::wstring_view text);
std::wstring fromRegString(std::span<const std::byte> data);  // cut at the first NUL
std::vector<std::byte> toRegMultiString(const std::vector<std::wstring>& items);
std::vector<std::wstring> fromRegMultiString(std::span<const std::byte> data);
std::vector<std::byte> toRegDword(std::uint32_t value);

}  // namespace platform
