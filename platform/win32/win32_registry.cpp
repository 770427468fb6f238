/*
 * Carries out registry calls on the Windows API, translating between the program's integer handles
 * and HKEY. Results are the system's own error codes, with ERROR_SUCCESS for success, and outputs
 * are filled only from a successful call. Keys opened or created here belong to the caller, who
 * gives them back through closeKey. Reads go through buffers kept per thread, so threads do not
 * disturb each other's data.
 */
#include <windows.h>

#include <cstring>

#include "platform/registry.h"

namespace platform {

namespace {

// The root 0x80000002 becomes 0xFFFFFFFF80000002 in a 64-bit program; other handles pass through
// unchanged.
HKEY toHkey(RegHandle h) {
  // The predefined roots are sign-extended 32-bit values on 64-bit Windows.
  if (isPredefinedRoot(h)) return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG_PTR>(static_cast<LONG>(h))));
  return reinterpret_cast<HKEY>(h);
}

RegHandle fromHkey(HKEY k) { return reinterpret_cast<RegHandle>(k); }

REGSAM toSam(RegAccess access) {
  switch (access) {
    case RegAccess::Read:
      return KEY_READ;
    case RegAccess::Write:
      return KEY_WRITE;
    default:
      return KEY_ALL_ACCESS;
  }
}

// A view need not end in a null, which the API expects, so the text is copied.
std::wstring z(std::wstring_view s) { return std::wstring(s); }

class Win32Registry final : public Registry {
 public:
  long openKey(RegHandle parent, std::wstring_view path, RegAccess access, RegHandle& out) override {
    HKEY k = nullptr;
    long rc = RegOpenKeyExW(toHkey(parent), z(path).c_str(), 0, toSam(access), &k);
    // After a failure the caller holds 0 and not a stale handle.
    out = rc == ERROR_SUCCESS ? fromHkey(k) : 0;
    return rc;
  }

  long createKey(RegHandle parent, std::wstring_view path, RegHandle& out) override {
    HKEY k = nullptr;
    // Opens the key if it already exists, and creates it otherwise; a non-volatile key outlives a
    // restart.
    long rc = RegCreateKeyExW(toHkey(parent), z(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &k, nullptr);
    out = rc == ERROR_SUCCESS ? fromHkey(k) : 0;
    return rc;
  }

  long closeKey(RegHandle key) override {
    // The roots were not opened by the program, so closing one does nothing and counts as success.
    if (isPredefinedRoot(key)) return ERROR_SUCCESS;
    return RegCloseKey(toHkey(key));
  }

  long enumKey(RegHandle key, std::uint32_t index, std::size_t maxNameChars, std::wstring& name) override {
    wchar_t buf[256];
    // A key name has at most 255 characters, so 256 leaves room for the terminator. A name above
    // the caller's own limit is reported as ERROR_MORE_DATA, with the output untouched.
    DWORD len = 256;
    long rc = RegEnumKeyExW(toHkey(key), index, buf, &len, nullptr, nullptr, nullptr, nullptr);
    if (rc != ERROR_SUCCESS) return rc;
    if (len > maxNameChars) return ERROR_MORE_DATA;
    name.assign(buf, len);
    return rc;
  }

  long enumValue(RegHandle key, std::uint32_t index, std::size_t maxNameChars, std::wstring& name,
                 RegValueData& value) override {
    // A value name can hold 16383 characters; the data has no fixed bound,
    // so the buffer grows to what the registry asks for. Both buffers live
    // on, and the caller's vectors keep their room, so that a walk over
    // many values allocates nothing.
    static thread_local std::vector<wchar_t> nameBuf(16384);
    static thread_local std::vector<BYTE> data(4096);
    for (;;) {
      // The call overwrites both lengths with its results, so each turn sets them again from the
      // real buffer sizes.
      DWORD nameLen = static_cast<DWORD>(nameBuf.size());
      DWORD type = 0;
      DWORD size = static_cast<DWORD>(data.size());
      long rc = RegEnumValueW(toHkey(key), index, nameBuf.data(), &nameLen, nullptr, &type, data.data(), &size);
      // Grows only when the data is what did not fit. Retrying for any other reason would repeat
      // the same call without end.
      if (rc == ERROR_MORE_DATA && size > data.size()) {
        data.resize(size);
        continue;
      }
      if (rc != ERROR_SUCCESS) return rc;
      if (nameLen > maxNameChars) return ERROR_MORE_DATA;
      name.assign(nameBuf.data(), nameLen);
      value.type = type;
      auto* bytes = reinterpret_cast<const std::byte*>(data.data());
      value.data.assign(bytes, bytes + size);
      return rc;
    }
  }

  long queryValue(RegHandle key, std::wstring_view name, RegValueData& value, bool wantData) override {
    std::wstring n(name);
    DWORD type = 0;
    // Asks for the type alone, so no data is copied however large the value is.
    if (!wantData) {
      long rc = RegQueryValueExW(toHkey(key), n.c_str(), nullptr, &type, nullptr, nullptr);
      if (rc == ERROR_SUCCESS) {
        value.type = type;
        value.data.clear();
      }
      return rc;
    }
    // Most values fit the buffer kept from the last call: one call then.
    static thread_local std::vector<BYTE> data(4096);
    for (;;) {
      DWORD got = static_cast<DWORD>(data.size());
      long rc = RegQueryValueExW(toHkey(key), n.c_str(), nullptr, &type, data.data(), &got);
      if (rc == ERROR_MORE_DATA) {
        // A reported need of 10000 gives 10000 bytes. Some sources, such as performance data,
        // report no usable size; then 4096 doubles to 8192 and so on until the data fits.
        data.resize(got > data.size() ? got : data.size() * 2);
        continue;
      }
      if (rc != ERROR_SUCCESS) return rc;
      value.type = type;
      auto* bytes = reinterpret_cast<const std::byte*>(data.data());
      value.data.assign(bytes, bytes + got);
      return rc;
    }
  }

  long setValue(RegHandle key, std::wstring_view name, std::uint32_t type, std::span<const std::byte> data) override {
    // The size is in bytes, and the data goes in as given: a string's terminator must already be
    // part of it.
    return RegSetValueExW(toHkey(key), z(name).c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                          static_cast<DWORD>(data.size()));
  }

  long deleteValue(RegHandle key, std::wstring_view name) override {
    return RegDeleteValueW(toHkey(key), z(name).c_str());
  }

  long deleteKey(RegHandle parent, std::wstring_view path) override {
    // Windows refuses to delete a key that still has subkeys, so a caller removes those first.
    return RegDeleteKeyW(toHkey(parent), z(path).c_str());
  }
};

}  // namespace

Registry& defaultRegistry() {
  static Win32Registry r;
  return r;
}

}  // namespace platform
