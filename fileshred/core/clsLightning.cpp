/*
 * Carries out registry work through the platform's registry() interface and converts between raw
 * value bytes and C++ texts, numbers and byte arrays. The typed readers and writers are thin: each
 * adds its data type, size limit or conversion and hands over to one shared read path or one
 * shared write path. Each registry operation opens or creates its key anew, so no handle is kept
 * between calls and the calls need no set order. The switch Intercept_ is the state they share: it
 * decides whether a failure is passed to Report_Error under the name of the member that failed.
 */
#include "fileshred/core/clsLightning.h"

#include <algorithm>
#include <cstring>

#include "platform/textcase.h"

using namespace platform;

namespace {

// A value's bytes as the class hands them on.
clsLightning::Bytes toBytes(const std::vector<std::byte>& data) {
  clsLightning::Bytes out(data.size());
  // An empty vector may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!data.empty()) std::memcpy(out.data(), data.data(), data.size());
  return out;
}

// The reverse of toBytes, for the writers that take a byte array; the same guard applies to empty
// data.
std::vector<std::byte> fromBytes(const clsLightning::Bytes& data) {
  std::vector<std::byte> out(data.size());
  if (!data.empty()) std::memcpy(out.data(), data.data(), data.size());
  return out;
}

// The UTF-16 characters of a value's data, none dropped (NULs included).
std::wstring wideChars(const std::vector<std::byte>& data) {
  // The division leaves an odd last byte out, which keeps the index 2 * i + 1 inside the data:
  // five bytes give two characters. Each pair is read low byte first, so 41 00 becomes "A".
  std::wstring out(data.size() / 2, L'\0');
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<wchar_t>(std::to_integer<unsigned>(data[2 * i]) |
                                  (std::to_integer<unsigned>(data[2 * i + 1]) << 8));
  return out;
}

// The reverse of wideChars: two bytes per character, low byte first, so "A" becomes 41 00. No
// closing NUL is added; a caller that needs one must have it in the text.
std::vector<std::byte> wideBytes(std::wstring_view text) {
  std::vector<std::byte> out;
  out.reserve(text.size() * 2);
  for (wchar_t c : text) {
    out.push_back(static_cast<std::byte>(c & 0xFF));
    out.push_back(static_cast<std::byte>((static_cast<unsigned>(c) >> 8) & 0xFF));
  }
  return out;
}

// The bytes of a number, lowest first, whatever the machine's own byte order: 258 as a 32-bit
// value gives 02 01 00 00, and -1 gives FF FF FF FF. The shifts work on the unsigned form so that
// a negative value brings no sign bits along.
template <typename Int>
std::vector<std::byte> littleEndian(Int value) {
  std::vector<std::byte> out(sizeof(Int));
  auto bits = static_cast<std::make_unsigned_t<Int>>(value);
  for (std::size_t i = 0; i < sizeof(Int); ++i) out[i] = static_cast<std::byte>((bits >> (8 * i)) & 0xFF);
  return out;
}

// The reverse of littleEndian. Data shorter than the number leaves the high bytes zero, so 02 01
// gives 258 and empty data gives 0; bytes past the number's size are ignored, which is why
// ReadFixed checks the length first.
template <typename Int>
Int fromLittleEndian(const std::vector<std::byte>& data) {
  std::make_unsigned_t<Int> bits = 0;
  for (std::size_t i = 0; i < sizeof(Int) && i < data.size(); ++i)
    bits |= static_cast<std::make_unsigned_t<Int>>(std::to_integer<unsigned>(data[i])) << (8 * i);
  return static_cast<Int>(bits);
}

// The reader's fixed buffers: a string of 255 bytes, terminating zero
// included (counted in characters here, as the text's own size), and the
// four and eight bytes of the numbers.
constexpr std::size_t kStringBuffer = 255;

// List_Data relies on this exact set: after testing for the texts, binary and DWORD it takes
// whatever is left for a multi-string. A type added here needs its own branch there.
bool isListedType(std::uint32_t type) {
  return type == kRegSz || type == kRegExpandSz || type == kRegBinary || type == kRegDword || type == kRegMultiSz;
}

// A whole number written in decimal, with spaces around it and an optional
// sign; nothing for any other text or a number outside `low`..`high`.
std::optional<long long> wholeNumber(std::wstring_view text, long long low, long long high) {
  while (!text.empty() && text.front() == L' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == L' ') text.remove_suffix(1);
  // The sign is noted before it is removed, and just one is removed: " -42 " gives -42, while
  // "--42" fails at the second sign in the digit loop.
  const bool negative = !text.empty() && text.front() == L'-';
  if (!text.empty() && (text.front() == L'-' || text.front() == L'+')) text.remove_prefix(1);
  // At most twelve digits keep the sum below 10^12, far inside a long long, so the loop cannot
  // overflow before the range is checked. Leading zeros count towards the twelve.
  if (text.empty() || text.size() > 12) return std::nullopt;
  long long value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + (c - L'0');
  }
  if (negative) value = -value;
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

// --- keys and values ----------------------------------------------------------

bool clsLightning::Access_Test(RegHandle RootKey, std::wstring_view SubKey) {
  RegKey key;
  // The test goes through createKey, not openKey, so a missing key is there after a successful
  // test.
  long rc = registry().createKey(RootKey, SubKey, *key.put());
  if (rc != kErrorSuccess && Intercept_) Report_Error(rc, L"Access_Test", SubKey);
  return rc == kErrorSuccess;
}

// Asks for read access only, and a failure is not reported even with Intercept_ set, since a
// missing key is an ordinary answer here.
bool clsLightning::Key_Exist(RegHandle RootKey, std::wstring_view SubKey) {
  RegKey key;
  return registry().openKey(RootKey, SubKey, RegAccess::Read, *key.put()) == kErrorSuccess;
}

bool clsLightning::Value_Exist(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value) {
  RegKey key;
  // Full access is asked for, so false can also mean that the key exists but may not be opened
  // that way; Key_Exist can return true for the same key.
  if (registry().openKey(RootKey, SubKey, RegAccess::All, *key.put()) != kErrorSuccess) return false;
  RegValueData data;
  // Only whether the value is there: its data may be of any length.
  return registry().queryValue(key.get(), Value, data, false) == kErrorSuccess;
}

bool clsLightning::Value_Exists(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view KeyVal) {
  return Value_Exist(RootKey, SubKey, KeyVal);
}

bool clsLightning::Create_Key(RegHandle RootKey, std::wstring_view SubKey) {
  RegKey key;
  return registry().createKey(RootKey, SubKey, *key.put()) == kErrorSuccess;
}

// The outcome is told by the return value alone; unlike Delete_Value, this member does not call
// Report_Error.
bool clsLightning::Delete_Key(RegHandle RootKey, std::wstring_view SubKey) {
  return registry().deleteKey(RootKey, SubKey) == kErrorSuccess;
}

bool clsLightning::Delete_Value(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value) {
  RegKey key;
  long rc = registry().openKey(RootKey, SubKey, RegAccess::All, *key.put());
  // Runs only with an open key; rc then holds the code of whichever step failed first, and that is
  // the one reported.
  if (rc == kErrorSuccess) rc = registry().deleteValue(key.get(), Value);
  if (rc != kErrorSuccess && Intercept_) Report_Error(rc, L"Delete_Value", SubKey);
  return rc == kErrorSuccess;
}

// --- the read path ------------------------------------------------------------

long clsLightning::ReadValue(RegHandle root, std::wstring_view subKey, std::wstring_view value, RegValueData& out,
                             const wchar_t* routine) {
  RegKey key;
  long rc = registry().openKey(root, subKey, RegAccess::All, *key.put());
  if (rc == kErrorSuccess) rc = registry().queryValue(key.get(), value, out);
  // A null `routine` keeps this silent, for callers that make further checks of their own and
  // report once, under their own name. The value's stored type is not compared with what the
  // caller expects; it is left in `out`.
  if (rc != kErrorSuccess && routine && Intercept_) Report_Error(rc, routine, subKey);
  return rc;
}

clsLightning::Bytes clsLightning::ReadBytes(RegHandle root, std::wstring_view subKey, std::wstring_view value,
                                            const wchar_t* routine) {
  RegValueData data;
  // A failed read and a value without data both come back empty; only the report made with
  // Intercept_ set tells them apart.
  if (ReadValue(root, subKey, value, data, routine) != kErrorSuccess) return {};
  return toBytes(data.data);
}

std::wstring clsLightning::Read_String(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value) {
  RegValueData data;
  // Read without a routine name, so that a failed read and a text that is too long share the
  // single report below. The limit counts the terminating zero: 254 characters and the zero pass,
  // 255 and the zero do not.
  long rc = ReadValue(RootKey, SubKey, Value, data, nullptr);
  std::wstring text;
  if (rc == kErrorSuccess) {
    text = wideChars(data.data);
    // A text that with its terminating zero does not fit the reader's
    // buffer fails as the system fails it: more data.
    if (text.size() > kStringBuffer) rc = kErrorMoreData;
  }
  if (rc != kErrorSuccess) {
    if (Intercept_) Report_Error(rc, L"Read_String", SubKey);
    return {};
  }
  // The returned size less one: the text without its terminating zero.
  if (!text.empty()) text.pop_back();
  return text;
}

std::wstring clsLightning::Read_Multi(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value) {
  RegValueData data;
  if (ReadValue(RootKey, SubKey, Value, data, L"Read_Multi") != kErrorSuccess) return {};
  std::wstring text = wideChars(data.data);
  // The data less its two closing NULs.
  text.resize(text.size() >= 2 ? text.size() - 2 : 0);
  // Data that begins with a NUL reads as no items at all, so Read_MultiCN returns an empty list
  // for it rather than a list with one empty name.
  if (text.empty() || text.front() == L'\0') return {};
  return text;
}

clsLightning::Names clsLightning::Read_MultiCN(RegHandle RootKey, std::wstring_view SubKey,
                                                std::wstring_view KeyVal) {
  Names items;
  const std::wstring text = Read_Multi(RootKey, SubKey, KeyVal);
  if (text.empty()) return items;
  std::size_t from = 0;
  for (;;) {
    // Each NUL ends one item and the last item runs to the end of the text, because Read_Multi has
    // already cut the closing NULs. "a", NUL, "b" gives "a" and "b"; two NULs in a row in the
    // middle give an empty item between them.
    std::size_t nul = text.find(L'\0', from);
    items.push_back(text.substr(from, nul == std::wstring::npos ? std::wstring::npos : nul - from));
    if (nul == std::wstring::npos) return items;
    from = nul + 1;
  }
}

bool clsLightning::ReadFixed(RegHandle root, std::wstring_view subKey, std::wstring_view value, std::size_t buffer,
                             const wchar_t* routine, std::vector<std::byte>& out) {
  RegValueData data;
  // No routine name is passed, so the size check can turn success into a failure before anything
  // is reported. Only data that is too long fails; shorter data, even empty, is handed on and
  // filled up with zeros by fromLittleEndian.
  long rc = ReadValue(root, subKey, value, data, nullptr);
  // The reader's buffer holds so many bytes; more is more data.
  if (rc == kErrorSuccess && data.data.size() > buffer) rc = kErrorMoreData;
  if (rc != kErrorSuccess) {
    if (Intercept_) Report_Error(rc, routine, subKey);
    return false;
  }
  out = std::move(data.data);
  return true;
}

// The result 0 stands for a failed read as well as for a stored zero; a caller that must tell them
// apart needs Value_Exist or the error report.
std::int32_t clsLightning::Read_DWord(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value) {
  std::vector<std::byte> data;
  return ReadFixed(RootKey, SubKey, Value, 4, L"Read_DWord", data) ? fromLittleEndian<std::int32_t>(data) : 0;
}

std::int32_t clsLightning::Read_LEndian(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value) {
  std::vector<std::byte> data;
  return ReadFixed(RootKey, SubKey, Value, 4, L"Read_LEndian", data) ? fromLittleEndian<std::int32_t>(data) : 0;
}

std::wstring clsLightning::Read_BEndian(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value) {
  std::vector<std::byte> data;
  // Empty data gives an empty text, not "0", so a text result means that at least one byte was
  // stored.
  if (!ReadFixed(RootKey, SubKey, Value, 4, L"Read_BEndian", data) || data.empty()) return {};
  return std::to_wstring(fromLittleEndian<std::int32_t>(data));
}

clsLightning::Currency clsLightning::Read_QWord(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value) {
  std::vector<std::byte> data;
  if (!ReadFixed(RootKey, SubKey, Value, 8, L"Read_QWord", data)) return {};
  // The integer goes into Raw unscaled: the stored bytes 10 27 00 00 00 00 00 00 give Raw 10000,
  // which as a Currency is 1.
  return Currency{fromLittleEndian<std::int64_t>(data)};
}

std::wstring clsLightning::Read_Binary(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value) {
  static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
  std::wstring text;
  // The high half of the byte comes first, so 0A FF gives "0AFF", always two digits to a byte. A
  // failed read yields no bytes and thus an empty text.
  for (std::uint8_t b : ReadBytes(RootKey, SubKey, Value, L"Read_Binary")) {
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 0xF]);
  }
  return text;
}

clsLightning::Bytes clsLightning::Read_Link(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value) {
  return ReadBytes(RootKey, SubKey, Value, L"Read_Link");
}

clsLightning::Bytes clsLightning::Read_ResourceList(RegHandle RootKey, std::wstring_view SubKey,
                                                    std::wstring_view Value) {
  return ReadBytes(RootKey, SubKey, Value, L"Read_ResourceList");
}

clsLightning::Bytes clsLightning::Read_ResDescriptor(RegHandle RootKey, std::wstring_view SubKey,
                                                     std::wstring_view Value) {
  return ReadBytes(RootKey, SubKey, Value, L"Read_ResDescriptor");
}

clsLightning::Bytes clsLightning::Read_ResRequired(RegHandle RootKey, std::wstring_view SubKey,
                                                   std::wstring_view Value) {
  return ReadBytes(RootKey, SubKey, Value, L"Read_ResRequired");
}

// --- the write path -----------------------------------------------------------

void clsLightning::WriteValue(RegHandle root, std::wstring_view subKey, std::wstring_view value, std::uint32_t type,
                              const std::vector<std::byte>& data, const wchar_t* routine) {
  RegKey key;
  // Creating the key comes first because the value needs an open handle. If setValue then fails, a
  // key made here stays. The writers return nothing, so a failure shows only through Report_Error.
  long rc = registry().createKey(root, subKey, *key.put());
  if (rc == kErrorSuccess) rc = registry().setValue(key.get(), value, type, data);
  if (rc != kErrorSuccess && Intercept_) Report_Error(rc, routine, subKey);
}

void clsLightning::Write_String(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value,
                                std::wstring_view Data) {
  WriteValue(RootKey, SubKey, Value, kRegSz, toRegString(Data), L"Write_String");
}

void clsLightning::Write_Expanded(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value,
                                  std::wstring_view sData) {
  WriteValue(RootKey, SubKey, Value, kRegExpandSz, toRegString(sData), L"Write_Expanded");
}

void clsLightning::Write_Multi(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value,
                               std::wstring_view sData) {
  WriteValue(RootKey, SubKey, Value, kRegMultiSz, wideBytes(sData), L"Write_Multi");
}

void clsLightning::Write_MultiCN(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view KeyVal,
                                 const Names& DataSet) {
  std::wstring sData;
  // The items "a" and "b" become "a", NUL, "b", NUL, and the line after the loop adds the final
  // NUL. Read_Multi removes exactly those last two, so the two forms must be changed together.
  for (const auto& item : DataSet) sData += item + L'\0';
  sData += L'\0';
  Write_Multi(RootKey, SubKey, KeyVal, sData);
}

void clsLightning::Write_DWord(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value,
                               std::int32_t lData) {
  WriteValue(RootKey, SubKey, Value, kRegDword, littleEndian(lData), L"Write_DWord");
}

void clsLightning::Write_LEndian(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value,
                                 std::int32_t vData) {
  WriteValue(RootKey, SubKey, Value, kRegDword, littleEndian(vData), L"Write_LEndian");
}

void clsLightning::Write_BEndian(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value,
                                 std::int32_t vData) {
  // The bytes in memory order, typed as big-endian.
  WriteValue(RootKey, SubKey, Value, kRegDwordBigEndian, littleEndian(vData), L"Write_BEndian");
}

void clsLightning::Write_QWord(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value, Currency cData) {
  WriteValue(RootKey, SubKey, Value, kRegQword, littleEndian(cData.Raw), L"Write_QWord");
}

namespace {
// The resource types, numbered as REG_*.
constexpr std::uint32_t kRegResourceList = 8, kRegFullResourceDescriptor = 9, kRegResourceRequirementsList = 10;
}  // namespace

// Shared by the writers of raw bytes, which differ only in type and routine name. Empty data
// returns before WriteValue, so the key is not created either and a value already stored stays as
// it was.
void clsLightning::WriteBytes(RegHandle root, std::wstring_view subKey, std::wstring_view value, std::uint32_t type,
                              const Bytes& data, const wchar_t* routine) {
  // An empty array has no first byte to hand over: nothing is stored.
  if (data.empty()) return;
  WriteValue(root, subKey, value, type, fromBytes(data), routine);
}

void clsLightning::Write_Binary(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value,
                                const Bytes& bData) {
  WriteBytes(RootKey, SubKey, Value, kRegBinary, bData, L"Write_Binary");
}

void clsLightning::Write_Link(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value,
                              const Bytes& bData) {
  WriteBytes(RootKey, SubKey, Value, kRegLink, bData, L"Write_Link");
}

void clsLightning::Write_ResourceList(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value,
                                      const Bytes& bData) {
  WriteBytes(RootKey, SubKey, Value, kRegResourceList, bData, L"Write_ResourceList");
}

void clsLightning::Write_ResDescriptor(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value,
                                       const Bytes& bData) {
  WriteBytes(RootKey, SubKey, Value, kRegFullResourceDescriptor, bData, L"Write_ResDescriptor");
}

void clsLightning::Write_ResRequired(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value,
                                     const Bytes& bData) {
  WriteBytes(RootKey, SubKey, Value, kRegResourceRequirementsList, bData, L"Write_ResRequired");
}

// Turns a text into the form that `DataType` names and passes it to the matching typed writer,
// which also does any error reporting. Text that does not convert is dropped without a report.
void clsLightning::Write_Value(RegHandle RootKey, std::wstring_view SubKey, std::wstring_view KeyVal,
                               std::wstring_view ValData, std::int16_t DataType) {
  switch (DataType) {
    case 1: Write_String(RootKey, SubKey, KeyVal, ValData); return;
    case 2: Write_Expanded(RootKey, SubKey, KeyVal, ValData); return;
    case 3: Write_Multi(RootKey, SubKey, KeyVal, ValData); return;
    case 4: {
      // Decimal bytes, each followed by one space; what follows the last
      // space is not a byte.
      Bytes bytes;
      std::size_t from = 0;
      // `from` marks the start of the current number and `space` its end. "10 255 " gives the
      // bytes 10 and 255, while "10 255" gives only 10.
      for (std::size_t space = ValData.find(L' '); space != std::wstring_view::npos;
           from = space + 1, space = ValData.find(L' ', from)) {
        auto b = wholeNumber(ValData.substr(from, space - from), 0, 255);
        // One bad piece drops the whole write, so a half-converted array is never stored. Two
        // spaces in a row also end here, because the piece between them is empty.
        if (!b) return;
        bytes.push_back(static_cast<std::uint8_t>(*b));
      }
      Write_Binary(RootKey, SubKey, KeyVal, bytes);
      return;
    }
    case 5:
    case 6:
    case 7: {
      // The bounds make the cast below exact. "-1" is accepted and stored as FF FF FF FF, but
      // "4294967295" is refused although it has the same 32 bits.
      auto n = wholeNumber(ValData, INT32_MIN, INT32_MAX);
      if (!n) return;
      auto v = static_cast<std::int32_t>(*n);
      if (DataType == 5) Write_DWord(RootKey, SubKey, KeyVal, v);
      else if (DataType == 6) Write_LEndian(RootKey, SubKey, KeyVal, v);
      else Write_BEndian(RootKey, SubKey, KeyVal, v);
      return;
    }
    default: return;
  }
}

// --- lists --------------------------------------------------------------------

std::optional<clsLightning::Names> clsLightning::ListKeys(RegHandle root, std::wstring_view subKey,
                                                           const wchar_t* routine) {
  // Collects sub-key names by index until enumKey returns anything but success; that code, usually
  // the end of the list, is then in `rc`. Names already gathered are returned whatever ended the
  // loop. With none, `rc` is reported, so with Intercept_ set a key without sub-keys also produces
  // a report.
  Names names;
  RegKey key;
  long rc = registry().openKey(root, subKey, RegAccess::Read, *key.put());
  for (std::uint32_t i = 0; rc == kErrorSuccess; ++i) {
    std::wstring name;
    rc = registry().enumKey(key.get(), i, 255, name);
    if (rc == kErrorSuccess) names.push_back(std::move(name));
  }
  if (!names.empty()) return names;
  if (Intercept_) Report_Error(rc, routine, subKey);
  return std::nullopt;
}

std::optional<clsLightning::Names> clsLightning::List_Keys(RegHandle RootKey, std::wstring_view SubKey) {
  return ListKeys(RootKey, SubKey, L"List_Keys");
}

std::optional<clsLightning::Names> clsLightning::ColList_Keys(RegHandle RootKey, std::wstring_view SubKey) {
  return ListKeys(RootKey, SubKey, L"ColList_Keys");
}

// Only a failed open comes back as an error. A failing enumValue simply ends the list, so a key
// without listed values gives success and leaves `out` as it was.
long clsLightning::ListedValues(RegHandle root, std::wstring_view subKey,
                                std::vector<std::pair<std::wstring, std::uint32_t>>& out) {
  RegKey key;
  long rc = registry().openKey(root, subKey, RegAccess::Read, *key.put());
  if (rc != kErrorSuccess) return rc;
  // Names as long as the system allows; the data's length plays no part.
  for (std::uint32_t i = 0;; ++i) {
    std::wstring name;
    RegValueData data;
    if (registry().enumValue(key.get(), i, 16383, name, data) != kErrorSuccess) break;
    if (isListedType(data.type)) out.emplace_back(std::move(name), data.type);
  }
  return kErrorSuccess;
}

// Unlike ListKeys, a key that opens but has nothing to list gives an empty list here, not nullopt.
std::optional<clsLightning::Names> clsLightning::List_Values(RegHandle RootKey, std::wstring_view SubKey) {
  std::vector<std::pair<std::wstring, std::uint32_t>> values;
  if (long rc = ListedValues(RootKey, SubKey, values); rc != kErrorSuccess) {
    if (Intercept_) Report_Error(rc, L"List_Values", SubKey);
    return std::nullopt;
  }
  Names names;
  for (auto& [name, type] : values) names.push_back(name);
  return names;
}

std::optional<std::vector<clsLightning::DataItem>> clsLightning::List_Data(RegHandle RootKey,
                                                                           std::wstring_view SubKey) {
  std::vector<std::pair<std::wstring, std::uint32_t>> values;
  if (long rc = ListedValues(RootKey, SubKey, values); rc != kErrorSuccess) {
    if (Intercept_) Report_Error(rc, L"List_Data", SubKey);
    return std::nullopt;
  }
  // Names and types are gathered first, then each value is read again by name through its typed
  // reader. Those readers open the key with full access, whereas the listing needed only read
  // access. A value whose reading fails keeps its place in the list with "" or 0, and the reader
  // makes its own report.
  std::vector<DataItem> items;
  for (auto& [name, type] : values) {
    if (type == kRegSz || type == kRegExpandSz) items.emplace_back(name, Read_String(RootKey, SubKey, name));
    else if (type == kRegBinary) items.emplace_back(name, Read_Binary(RootKey, SubKey, name));
    else if (type == kRegDword) items.emplace_back(name, Read_DWord(RootKey, SubKey, name));
    else items.emplace_back(name, Read_Multi(RootKey, SubKey, name));
  }
  return items;
}

bool clsLightning::Search_Value(RegHandle RootKey, std::wstring_view KeyVal, std::wstring_view SearchVal) {
  // Only the stored name is lower-cased below, so `SearchVal` must arrive in lower case: "path"
  // finds a value named "Path", but "Path" finds nothing. A key that cannot be opened is reported
  // as List_Values and gives false.
  auto names = List_Values(RootKey, KeyVal);
  if (!names) return false;
  return std::any_of(names->begin(), names->end(),
                     [&](const std::wstring& name) { return toLower(name) == SearchVal; });
}
