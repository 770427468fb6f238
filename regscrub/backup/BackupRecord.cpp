/*
 * Turns captured registry values into one text field and back, and reads such captures from the
 * registry. Encoding and decoding share one grammar, a marker letter and then one item per value,
 * so a change on one side needs the same change on the other. Reading goes through a reader that
 * keeps the last key, and the result of opening it, for the calls that follow.
 */
#include "regscrub/backup/BackupRecord.h"

#include "common/AdvancedRegistryCM.h"

using namespace platform;

namespace BackupRecord {

namespace {

constexpr wchar_t kHex[] = L"0123456789abcdef";

void appendHex(std::wstring& out, std::span<const std::byte> bytes) {
  std::size_t at = out.size();
  out.resize(at + 2 * bytes.size());
  for (auto b : bytes) {
    auto v = std::to_integer<unsigned>(b);
    out[at++] = kHex[v >> 4];
    out[at++] = kHex[v & 15];
  }
}

int hexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// Empty text gives an empty vector, not nullopt, so a default value's empty name and a value
// without data decode. An odd length or a character that is no hex digit refuses the whole text.
std::optional<std::vector<std::byte>> parseHex(std::wstring_view text) {
  if (text.size() % 2) return std::nullopt;
  std::vector<std::byte> out(text.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) {
    int hi = hexValue(text[2 * i]), lo = hexValue(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out[i] = static_cast<std::byte>(hi * 16 + lo);
  }
  return out;
}

// Empty parts are kept: "a,,b" gives three parts and an empty text gives one, which DecodeRaw's
// counts rely on. The parts are views into the text.
std::vector<std::wstring_view> splitAt(std::wstring_view text, wchar_t sep) {
  std::vector<std::wstring_view> parts;
  std::size_t start = 0;
  for (;;) {
    auto at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::wstring_view::npos ? std::wstring_view::npos : at - start));
    if (at == std::wstring_view::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

std::wstring EncodeRaw(const RawCapture& raw) {
  std::wstring out;
  AppendEncodedRaw(out, raw);
  return out;
}

void AppendEncodedRaw(std::wstring& out, const RawCapture& raw) {
  out += raw.wholeKey ? L'K' : L'V';
  for (auto& v : raw.values) {
    out += L';';
    // The name as UTF-16LE bytes, without a NUL.
    std::size_t at = out.size();
    // Four digits per UTF-16 unit, low byte first: "A" (0x0041) gives "4100".
    out.resize(at + 4 * v.name.size());
    for (wchar_t c : v.name) {
      auto unit = static_cast<std::uint16_t>(c);
      out[at++] = kHex[(unit >> 4) & 15];
      out[at++] = kHex[unit & 15];
      out[at++] = kHex[unit >> 12];
      out[at++] = kHex[(unit >> 8) & 15];
    }
    out += L',';
    wchar_t digits[10];
    std::size_t n = 0;
    // Digits come out lowest first and are appended in reverse; the n == 0 test makes type 0 give
    // "0". Ten digits are enough for 4294967295.
    for (std::uint32_t type = v.value.type; n == 0 || type; type /= 10) digits[n++] = static_cast<wchar_t>(L'0' + type % 10);
    while (n) out += digits[--n];
    out += L',';
    appendHex(out, v.value.data);
  }
}

std::optional<RawCapture> DecodeRaw(std::wstring_view field) {
  if (field.empty() || (field[0] != L'V' && field[0] != L'K')) return std::nullopt;
  RawCapture raw;
  raw.wholeKey = field[0] == L'K';
  auto items = splitAt(field.substr(1), L';');
  if (items.size() == 1 && !items[0].empty()) return std::nullopt;
  for (std::size_t i = 1; i < items.size(); ++i) {
    auto parts = splitAt(items[i], L',');
    // At most ten digits, so the 64-bit sum cannot overflow; 9999999999 gets through here and is
    // refused by the range check below.
    if (parts.size() != 3 || parts[1].empty() || parts[1].size() > 10) return std::nullopt;
    std::uint64_t type = 0;
    for (wchar_t c : parts[1]) {
      if (c < L'0' || c > L'9') return std::nullopt;
      type = type * 10 + static_cast<unsigned>(c - L'0');
    }
    if (type > 0xFFFFFFFFu) return std::nullopt;
    auto name = parseHex(parts[0]);
    auto data = parseHex(parts[2]);
    if (!name || !data || name->size() % 2) return std::nullopt;
    CapturedValue v;
    for (std::size_t k = 0; k < name->size(); k += 2)
      v.name.push_back(static_cast<wchar_t>(std::to_integer<unsigned>((*name)[k]) |
                                            (std::to_integer<unsigned>((*name)[k + 1]) << 8)));
    v.value.type = static_cast<std::uint32_t>(type);
    v.value.data = std::move(*data);
    raw.values.push_back(std::move(v));
  }
  // A value entry is exactly one value.
  if (!raw.wholeKey && raw.values.size() != 1) return std::nullopt;
  return raw;
}

std::wstring RegistryValueName(std::wstring_view rowName) {
  return rowName == L"@" ? std::wstring() : std::wstring(rowName);
}

CaptureResult CaptureEntry(std::wstring_view root, std::wstring_view subKey, std::wstring_view valueName,
                           bool wholeKey) {
  return EntryReader().Capture(root, subKey, valueName, wholeKey);
}

// The -1 makes the next Capture open its key anew, even for the same names.
void EntryReader::Release() {
  key_.reset();
  openResult_ = -1;
}

CaptureResult EntryReader::Capture(std::wstring_view root, std::wstring_view subKey, std::wstring_view valueName,
                                   bool wholeKey) {
  CaptureResult result;
  RegHandle rootKey = AdvancedRegistryCM::RootFromName(root);
  // An unknown root name returns the default result, no raw and readable true, just like a key
  // that is not there.
  if (!rootKey) return result;
  auto& reg = registry();
  // A failed open is remembered too, so further rows of a missing key do not try it again. The
  // names are compared exactly, so another spelling opens the key anew.
  if (openResult_ == -1 || root != root_ || subKey != subKey_) {
    root_.assign(root);
    subKey_.assign(subKey);
    openResult_ = reg.openKey(rootKey, subKey, RegAccess::Read, *key_.put());
  }
  long rc = openResult_;
  if (rc != kErrorSuccess) {
    result.readable = rc == kErrorFileNotFound;
    return result;
  }
  RawCapture raw;
  raw.wholeKey = wholeKey;
  if (wholeKey) {
    for (std::uint32_t i = 0;; ++i) {
      CapturedValue v;
      rc = reg.enumValue(key_.get(), i, 16383, v.name, v.value);
      if (rc == kErrorNoMoreItems) break;
      // One failed read drops the whole capture: raw stays unset, so a partly read key is never
      // returned as complete.
      if (rc != kErrorSuccess) {
        result.readable = false;
        return result;
      }
      raw.values.push_back(std::move(v));
    }
  } else {
    CapturedValue v;
    v.name = std::wstring(valueName);
    rc = reg.queryValue(key_.get(), v.name, v.value);
    if (rc != kErrorSuccess) {
      result.readable = rc == kErrorFileNotFound;
      return result;
    }
    raw.values.push_back(std::move(v));
  }
  result.raw = std::move(raw);
  return result;
}

}  // namespace BackupRecord
