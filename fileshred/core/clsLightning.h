#pragma once
// fileshred's registry class: reads and writes values of every registry
// type, tests, creates and deletes keys and values, lists sub-keys, value
// names and value data, and converts between the data forms the registry
// uses. Keys are named by a predefined root and a path below it. Every
// member returns a failure result instead of throwing (the two Currency
// conversions excepted); with the switches set, a failed registry call is
// written to "err.log" in the program folder and raised as ErrorCond.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/registry.h"

class clsLightning {
 public:
  // A 64-bit value as the class carries it: a Currency, whose raw integer
  // (counting ten-thousandths) is the registry's 64-bit value.
  struct Currency {
    std::int64_t Raw = 0;
    bool operator==(const Currency&) const = default;
  };
  using Bytes = std::vector<std::uint8_t>;
  using Names = std::vector<std::wstring>;
  // One item of List_Data: the value's name and its data, a text or (for a
  // REG_DWORD) a number.
  using DataItem = std::pair<std::wstring, std::variant<std::wstring, std::int32_t>>;

  // The switches start off and can only be set.
  void p_Intercept(bool PropVal) { Intercept_ = Intercept_ || PropVal; }
  // Kept, but nothing consults it.
  void p_Logging(bool PropVal) { Logging_ = Logging_ || PropVal; }
  void p_Notify(bool PropVal) { Notify_ = Notify_ || PropVal; }

  // Raised for a reported failure when both p_Intercept and p_Notify are
  // set: the member, the key path it worked on, the error text.
  std::function<void(const std::wstring& sRoutine, const std::wstring& sKey, const std::wstring& sError)> ErrorCond;

  // Keys and values.
  bool Access_Test(platform::RegHandle RootKey, std::wstring_view SubKey);
  bool Key_Exist(platform::RegHandle RootKey, std::wstring_view SubKey);
  bool Value_Exist(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value);
  bool Value_Exists(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view KeyVal);
  bool Create_Key(platform::RegHandle RootKey, std::wstring_view SubKey);
  bool Delete_Key(platform::RegHandle RootKey, std::wstring_view SubKey);
  bool Delete_Value(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value);

  // Typed readers: the failure result is "", 0 or empty.
  std::wstring Read_String(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value);
  // The items joined by NUL characters, without the closing NULs.
  std::wstring Read_Multi(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value);
  Names Read_MultiCN(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view KeyVal);
  std::int32_t Read_DWord(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value);
  std::int32_t Read_LEndian(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value);
  // The four bytes in the order Write_BEndian stored them, as the decimal
  // text of a signed 32-bit number: what Write_BEndian was given.
  std::wstring Read_BEndian(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value);
  Currency Read_QWord(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value);
  // Two upper-case hexadecimal digits per byte, run together.
  std::wstring Read_Binary(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value);
  Bytes Read_Link(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value);
  Bytes Read_ResourceList(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value);
  Bytes Read_ResDescriptor(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value);
  Bytes Read_ResRequired(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value);

  // Typed writers: each creates every missing key of the path first.
  void Write_String(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value,
                    std::wstring_view Data);
  void Write_Expanded(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value,
                      std::wstring_view sData);
  // `sData` as given: the items each followed by a NUL, and one more NUL.
  void Write_Multi(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value,
                   std::wstring_view sData);
  void Write_MultiCN(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view KeyVal,
                     const Names& DataSet);
  void Write_DWord(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value, std::int32_t lData);
  void Write_LEndian(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value,
                     std::int32_t vData);
  void Write_BEndian(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value,
                     std::int32_t vData);
  void Write_QWord(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value, Currency cData);
  void Write_Binary(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value,
                    const Bytes& bData);
  void Write_Link(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value, const Bytes& bData);
  void Write_ResourceList(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value,
                          const Bytes& bData);
  void Write_ResDescriptor(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value,
                           const Bytes& bData);
  void Write_ResRequired(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view Value,
                         const Bytes& bData);
  // 1 string, 2 expandable string, 3 multi-string (as given), 4 binary
  // (decimal bytes each followed by a space), 5 DWORD, 6 little-endian,
  // 7 big-endian; any other type, or data that does not convert, writes
  // nothing.
  void Write_Value(platform::RegHandle RootKey, std::wstring_view SubKey, std::wstring_view KeyVal,
                   std::wstring_view ValData, std::int16_t DataType);

  // Lists: nothing (nullopt) when the key cannot be opened; List_Keys also
  // when the key has no sub-keys.
  std::optional<Names> List_Keys(platform::RegHandle RootKey, std::wstring_view SubKey);
  std::optional<Names> ColList_Keys(platform::RegHandle RootKey, std::wstring_view SubKey);
  // The names of the string, expandable string, binary, DWORD and
  // multi-string values; other types are left out.
  std::optional<Names> List_Values(platform::RegHandle RootKey, std::wstring_view SubKey);
  std::optional<std::vector<DataItem>> List_Data(platform::RegHandle RootKey, std::wstring_view SubKey);
  // True when a listed value name, lower-cased, equals `SearchVal` as given.
  bool Search_Value(platform::RegHandle RootKey, std::wstring_view KeyVal, std::wstring_view SearchVal);

  // Conversions; none touches the registry.
  // `Item` cut before its first NUL, the caller's text as well.
  static std::wstring Trim_Null(std::wstring& Item);
  static std::int16_t Make_LEndian16(std::int16_t iVal);
  // Four characters whose codes are the bytes of `lVal`: lowest byte
  // first, or highest first.
  static std::wstring Make_LEndian32(std::int32_t lVal);
  static std::wstring Make_BEndian32(std::int32_t lVal);
  // The bytes of `sWord` in the system code page; empty when it cannot
  // hold every character.
  static Bytes Convert_Unicode(std::wstring_view sWord);
  // Always empty.
  static Bytes Convert_Byte(std::wstring_view sVal);
  // The Currency whose raw integer is the decimal integer `sValue`
  // ("-" allowed in front); throws std::invalid_argument for other text
  // and std::out_of_range past 64 bits.
  static Currency Convert_Curr(std::wstring_view sValue);
  // The Currency's own value as text: raw 123456789 gives "12345.6789",
  // raw 10000 gives "1".
  static std::wstring Convert_Text(Currency cValue);

  // The text that a failure of this result code is reported with.
  static std::wstring Error_Text(long code);

 private:
  static std::uint8_t Low_Byte(std::int16_t value);
  static std::uint8_t High_Byte(std::int16_t value);
  static std::int16_t Make_Integer(std::uint8_t low, std::uint8_t high);

  // The read path: opens the key with full access and queries the value;
  // a failure is reported under `routine` when that is given.
  long ReadValue(platform::RegHandle root, std::wstring_view subKey, std::wstring_view value,
                 platform::RegValueData& out, const wchar_t* routine);
  // A value read into a buffer of `buffer` bytes: data that does not fit
  // fails as more data.
  bool ReadFixed(platform::RegHandle root, std::wstring_view subKey, std::wstring_view value, std::size_t buffer,
                 const wchar_t* routine, std::vector<std::byte>& out);
  Bytes ReadBytes(platform::RegHandle root, std::wstring_view subKey, std::wstring_view value, const wchar_t* routine);
  // The write path: creates or opens the key and stores the value.
  void WriteValue(platform::RegHandle root, std::wstring_view subKey, std::wstring_view value, std::uint32_t type,
                  const std::vector<std::byte>& data, const wchar_t* routine);
  void WriteBytes(platform::RegHandle root, std::wstring_view subKey, std::wstring_view value, std::uint32_t type,
                  const Bytes& data, const wchar_t* routine);
  std::optional<Names> ListKeys(platform::RegHandle root, std::wstring_view subKey, const wchar_t* routine);
  // The listed values' names and types, or the failed open's code.
  long ListedValues(platform::RegHandle root, std::wstring_view subKey,
                    std::vector<std::pair<std::wstring, std::uint32_t>>& out);

  void Report_Error(long code, std::wstring_view routine, std::wstring_view key);
  static void Write_Log(std::wstring_view text);

  bool Intercept_ = false, Logging_ = false, Notify_ = false;
};
