// fileshred's registry class on a scratch key of the current user, one test
// for each kind of member: keys, string values, numbers, binary data,
// listings, and the failure report with its log.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "fileshred/core/clsLightning.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "support/scratch.h"

using platform::kHkeyCurrentUser;
using testing_support::ScratchKey;
using Bytes = clsLightning::Bytes;

namespace {

// The raw value as the registry holds it.
platform::RegValueData stored(const std::wstring& key, std::wstring_view name) {
  // Reads past clsLightning, so a fault shared by its writer and reader cannot hide. If the key
  // does not open, the data comes back as it was constructed; the result of queryValue is not
  // checked, so the tests call this for values they have just written.
  platform::RegValueData data;
  platform::RegKey k;
  if (platform::registry().openKey(kHkeyCurrentUser, key, platform::RegAccess::Read, *k.put()) == 0)
    platform::registry().queryValue(k.get(), name, data);
  return data;
}

std::wstring logPath() {
  return platform::system().folder(platform::Folder::ProgramFolder) + L"\\err.log";
}

// The program folder that holds the log, made for the test where the
// host's mapped drive lacks it, and removed again then.
class LogFolder {
 public:
  // Creates the program folder level by level, parents first. The search starts at index 3 to step
  // over the root: for C:\A\B it finds the backslash at 4 and makes C:\A, then finds none and
  // takes the whole path. Only levels created here are remembered, so folders that already existed
  // are left alone later.
  LogFolder() {
    const std::wstring folder = platform::system().folder(platform::Folder::ProgramFolder);
    for (std::size_t at = folder.find(L'\\', 3);; at = folder.find(L'\\', at + 1)) {
      const std::wstring level = folder.substr(0, at);
      if (!platform::files().exists(level) && platform::files().createDirectory(level)) made_.push_back(level);
      // The test comes after the body because the last round, with npos, handles the full path. It
      // must also come before the loop's step, where npos + 1 would wrap to 0 and start the search
      // again.
      if (at == std::wstring::npos) break;
    }
  }
  // The log is deleted first so that its folder is empty, then the created levels go from the
  // deepest up. The log is removed even when the folder was there before.
  ~LogFolder() {
    platform::files().deleteFile(logPath());
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) platform::files().removeDirectory(*it);
  }
  // A copy would hold the same list and remove the folders while the other object still needs
  // them.
  LogFolder(const LogFolder&) = delete;
  LogFolder& operator=(const LogFolder&) = delete;

 private:
  // In order of creation, parent before child; the destructor relies on this when it walks the
  // list backwards.
  std::vector<std::wstring> made_;
};

// Gives an empty text when there is no log. The bytes are decoded from the ANSI code page, so the
// result can be compared with the wide strings of Error_Text.
std::wstring readLog() {
  auto bytes = platform::files().readFile(logPath());
  if (!bytes) return {};
  return platform::ansiToWide(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace

// Keys: created with every missing level, tested, written through, deleted.
TEST(Lightning, Keys) {
  ScratchKey scratch(L"lightning_keys");
  const std::wstring deep = scratch.path() + L"\\a\\b\\c";
  clsLightning reg;
  EXPECT_FALSE(reg.Key_Exist(kHkeyCurrentUser, deep));
  EXPECT_FALSE(reg.Delete_Key(kHkeyCurrentUser, deep));
  // Writing a value is enough to create a, b and c; no Create_Key call comes before it.
  reg.Write_String(kHkeyCurrentUser, deep, L"v", L"stored");
  EXPECT_TRUE(reg.Key_Exist(kHkeyCurrentUser, deep));
  EXPECT_EQ(reg.Read_String(kHkeyCurrentUser, deep, L"v"), L"stored");
  EXPECT_TRUE(reg.Value_Exist(kHkeyCurrentUser, deep, L"v"));
  // Value_Exists and Value_Exist are two separate members, and both are called here.
  EXPECT_FALSE(reg.Value_Exists(kHkeyCurrentUser, deep, L"w"));
  EXPECT_FALSE(reg.Value_Exist(kHkeyCurrentUser, deep + L"\\none", L"v"));
  EXPECT_TRUE(reg.Delete_Value(kHkeyCurrentUser, deep, L"v"));
  EXPECT_FALSE(reg.Delete_Value(kHkeyCurrentUser, deep, L"v"));
  EXPECT_TRUE(reg.Delete_Key(kHkeyCurrentUser, deep));
  EXPECT_FALSE(reg.Key_Exist(kHkeyCurrentUser, deep));
  EXPECT_TRUE(reg.Create_Key(kHkeyCurrentUser, scratch.path() + L"\\x\\y"));
  EXPECT_TRUE(reg.Key_Exist(kHkeyCurrentUser, scratch.path() + L"\\x\\y"));
  // Access_Test is not a pure query: nothing else creates z, yet the key exists after the call.
  EXPECT_TRUE(reg.Access_Test(kHkeyCurrentUser, scratch.path() + L"\\z"));
  EXPECT_TRUE(reg.Key_Exist(kHkeyCurrentUser, scratch.path() + L"\\z"));
  // A value with more data than any reader's buffer still exists.
  reg.Write_Binary(kHkeyCurrentUser, scratch.path(), L"big", Bytes(4000, 7));
  EXPECT_TRUE(reg.Value_Exist(kHkeyCurrentUser, scratch.path(), L"big"));
}

// String values: the 254-character limit of Read_String, the empty text,
// multi-strings and the string forms of Write_Value.
TEST(Lightning, StringValues) {
  ScratchKey scratch(L"lightning_strings");
  const std::wstring key = scratch.path();
  clsLightning reg;
  struct Case {
    std::wstring text, expected;
  } cases[] = {
      {L"plain", L"plain"},
      {L"", L""},
      {std::wstring(254, L's'), std::wstring(254, L's')},
      {std::wstring(255, L'l'), L""},  // with its zero past the reader's 255 bytes
  };
  for (const auto& c : cases) {
    // The same value is overwritten in each round, so the empty text also has to replace the
    // "plain" left by the round before.
    reg.Write_String(kHkeyCurrentUser, key, L"s", c.text);
    EXPECT_EQ(stored(key, L"s").type, platform::kRegSz);
    // 254 characters and the closing zero make 255 bytes and just fit. One character more gives an
    // empty text, not a shortened one.
    EXPECT_EQ(reg.Read_String(kHkeyCurrentUser, key, L"s"), c.expected) << c.text.size();
  }
  EXPECT_EQ(reg.Read_String(kHkeyCurrentUser, key, L"missing"), L"");
  EXPECT_EQ(reg.Read_String(kHkeyCurrentUser, key + L"\\missing", L"s"), L"");

  reg.Write_Expanded(kHkeyCurrentUser, key, L"e", L"%TEMP%\\x");
  EXPECT_EQ(stored(key, L"e").type, platform::kRegExpandSz);
  // The variable comes back as written: Read_String does not expand %TEMP%.
  EXPECT_EQ(reg.Read_String(kHkeyCurrentUser, key, L"e"), L"%TEMP%\\x");

  reg.Write_MultiCN(kHkeyCurrentUser, key, L"m", {L"one", L"two", L"three"});
  EXPECT_EQ(stored(key, L"m").type, platform::kRegMultiSz);
  // The zeros between the names stay and those at the end are dropped: 3 + 1 + 3 + 1 + 5 = 13
  // characters. The length has to be given, since a string built from the bare literal would end
  // at the first zero.
  EXPECT_EQ(reg.Read_Multi(kHkeyCurrentUser, key, L"m"), std::wstring(L"one\0two\0three", 13));
  EXPECT_EQ(reg.Read_MultiCN(kHkeyCurrentUser, key, L"m"), (clsLightning::Names{L"one", L"two", L"three"}));
  // Two zeros alone are a multi-string without names. This replaces the three names above, so an
  // empty result shows that the write took place.
  reg.Write_Multi(kHkeyCurrentUser, key, L"m", std::wstring(L"\0\0", 2));
  EXPECT_EQ(reg.Read_Multi(kHkeyCurrentUser, key, L"m"), L"");
  EXPECT_TRUE(reg.Read_MultiCN(kHkeyCurrentUser, key, L"m").empty());

  // The last argument picks the kind of value: 1 a plain string, 2 an expandable one. The unknown
  // kind 9 writes nothing and does not throw.
  reg.Write_Value(kHkeyCurrentUser, key, L"w1", L"via type 1", 1);
  reg.Write_Value(kHkeyCurrentUser, key, L"w2", L"via type 2", 2);
  reg.Write_Value(kHkeyCurrentUser, key, L"w9", L"no such type", 9);
  EXPECT_EQ(reg.Read_String(kHkeyCurrentUser, key, L"w1"), L"via type 1");
  EXPECT_EQ(stored(key, L"w2").type, platform::kRegExpandSz);
  EXPECT_FALSE(reg.Value_Exist(kHkeyCurrentUser, key, L"w9"));

  std::wstring item(L"abc\0def", 7);
  // Trim_Null cuts at the first zero, and it shortens its argument as well as returning the
  // result.
  EXPECT_EQ(clsLightning::Trim_Null(item), L"abc");
  EXPECT_EQ(item, L"abc");
}

// Numbers: 32-bit values in both byte orders, 64-bit values carried in a
// Currency, the numeric forms of Write_Value and the byte conversions.
TEST(Lightning, Numbers) {
  ScratchKey scratch(L"lightning_numbers");
  const std::wstring key = scratch.path();
  clsLightning reg;
  // A negative number shows that the sign survives storage as an unsigned 32-bit value.
  reg.Write_DWord(kHkeyCurrentUser, key, L"d", -2);
  EXPECT_EQ(stored(key, L"d").type, platform::kRegDword);
  EXPECT_EQ(reg.Read_DWord(kHkeyCurrentUser, key, L"d"), -2);
  EXPECT_EQ(reg.Read_LEndian(kHkeyCurrentUser, key, L"d"), -2);
  reg.Write_LEndian(kHkeyCurrentUser, key, L"l", 0x01020304);
  EXPECT_EQ(reg.Read_DWord(kHkeyCurrentUser, key, L"l"), 0x01020304);
  reg.Write_BEndian(kHkeyCurrentUser, key, L"b", 258);
  EXPECT_EQ(stored(key, L"b").type, platform::kRegDwordBigEndian);
  // Read_BEndian returns text, not a number. 258 is 0x00000102; if only one side swapped the
  // bytes, the result would be 33619968.
  EXPECT_EQ(reg.Read_BEndian(kHkeyCurrentUser, key, L"b"), L"258");
  EXPECT_EQ(reg.Read_DWord(kHkeyCurrentUser, key, L"missing"), 0);

  for (const wchar_t* text : {L"12345678", L"-5", L"0", L"9223372036854775807", L"123"}) {
    // Convert_Curr takes the digits as the raw 64-bit count, not as whole currency units, so
    // "12345678" gives Raw 12345678. The list includes the largest signed 64-bit number.
    const clsLightning::Currency c = clsLightning::Convert_Curr(text);
    EXPECT_EQ(c.Raw, std::stoll(text)) << text;
    reg.Write_QWord(kHkeyCurrentUser, key, L"q", c);
    EXPECT_EQ(stored(key, L"q").type, platform::kRegQword);
    EXPECT_EQ(reg.Read_QWord(kHkeyCurrentUser, key, L"q"), c) << text;
  }
  // The whole text must be a number: a trailing letter is refused, not cut off. The 20-digit text
  // is too large for 64 bits and raises a different exception.
  EXPECT_THROW(clsLightning::Convert_Curr(L"12a"), std::invalid_argument);
  EXPECT_THROW(clsLightning::Convert_Curr(L"99999999999999999999"), std::out_of_range);
  // Convert_Text places the decimal point four digits from the right, since a Currency counts
  // ten-thousandths. Raw 10000 is therefore 1, without point or zeros, and raw -5 is -0.0005.
  EXPECT_EQ(clsLightning::Convert_Text(clsLightning::Convert_Curr(L"123456789")), L"12345.6789");
  EXPECT_EQ(clsLightning::Convert_Text(clsLightning::Convert_Curr(L"10000")), L"1");
  EXPECT_EQ(clsLightning::Convert_Text(clsLightning::Convert_Curr(L"-5")), L"-0.0005");

  struct WriteCase {
    const wchar_t* data;
    std::int16_t type;
    bool written;
    std::int32_t value;
    std::uint32_t storedType;
  } writes[] = {
      {L"42", 5, true, 42, platform::kRegDword},
      {L" -7 ", 6, true, -7, platform::kRegDword},
      {L"3", 7, true, 3, platform::kRegDwordBigEndian},
      {L"text", 5, false, 0, 0},
      {L"4294967296", 5, false, 0, 0},
  };
  for (const auto& w : writes) {
    // Without this delete, a refused row would find the value of the row before and seem written.
    // The result is ignored because the first round has nothing to delete.
    reg.Delete_Value(kHkeyCurrentUser, key, L"wv");
    reg.Write_Value(kHkeyCurrentUser, key, L"wv", w.data, w.type);
    // Spaces around the number are accepted. A text that is no number, or 4294967296, which is
    // 2^32 and one too large for 32 bits, leaves no value behind.
    EXPECT_EQ(reg.Value_Exist(kHkeyCurrentUser, key, L"wv"), w.written) << w.data;
    if (!w.written) continue;
    EXPECT_EQ(stored(key, L"wv").type, w.storedType) << w.data;
    EXPECT_EQ(reg.Read_DWord(kHkeyCurrentUser, key, L"wv"), w.value) << w.data;
  }

  // The two bytes change places: 0x0102 becomes 0x0201. The next line needs the cast because
  // 0xFF00 is 65280 as an int but -256 in the 16-bit result.
  EXPECT_EQ(clsLightning::Make_LEndian16(0x0102), 0x0201);
  EXPECT_EQ(clsLightning::Make_LEndian16(0x00FF), static_cast<std::int16_t>(0xFF00));
  // Both functions return the four bytes as characters. Make_LEndian32 begins with the lowest
  // byte, 0x44 or D, and Make_BEndian32 with the highest, 0x41 or A.
  EXPECT_EQ(clsLightning::Make_LEndian32(0x41424344), L"DCBA");
  EXPECT_EQ(clsLightning::Make_BEndian32(0x41424344), L"ABCD");
}

// Binary data: the hexadecimal text of Read_Binary, the byte arrays of the
// link and resource types, and the decimal bytes of Write_Value.
TEST(Lightning, Binary) {
  ScratchKey scratch(L"lightning_binary");
  const std::wstring key = scratch.path();
  clsLightning reg;
  reg.Write_Binary(kHkeyCurrentUser, key, L"b", Bytes{1, 10, 255});
  EXPECT_EQ(stored(key, L"b").type, platform::kRegBinary);
  // Each byte becomes two upper-case digits, with a leading zero where needed, so 1 gives 01 and
  // 10 gives 0A.
  EXPECT_EQ(reg.Read_Binary(kHkeyCurrentUser, key, L"b"), L"010AFF");

  // Pairs a writer with its reader through member pointers, so one loop checks the four types. A
  // new pair with the same signatures needs only a new row.
  struct Typed {
    void (clsLightning::*write)(platform::RegHandle, std::wstring_view, std::wstring_view, const Bytes&);
    Bytes (clsLightning::*read)(platform::RegHandle, std::wstring_view, std::wstring_view);
    std::uint32_t type;
  } typed[] = {
      {&clsLightning::Write_Link, &clsLightning::Read_Link, platform::kRegLink},
      {&clsLightning::Write_ResourceList, &clsLightning::Read_ResourceList, 8},
      {&clsLightning::Write_ResDescriptor, &clsLightning::Read_ResDescriptor, 9},
      {&clsLightning::Write_ResRequired, &clsLightning::Read_ResRequired, 10},
  };
  // The leading zero byte would end the data at once if a member treated it as text.
  const Bytes data{0, 1, 2, 0xFE};
  for (const auto& t : typed) {
    (reg.*t.write)(kHkeyCurrentUser, key, L"t", data);
    EXPECT_EQ(stored(key, L"t").type, t.type);
    EXPECT_EQ((reg.*t.read)(kHkeyCurrentUser, key, L"t"), data) << t.type;
  }
  EXPECT_TRUE(reg.Read_Link(kHkeyCurrentUser, key, L"missing").empty());
  // An empty array writes nothing.
  reg.Write_Binary(kHkeyCurrentUser, key, L"empty", {});
  EXPECT_FALSE(reg.Value_Exist(kHkeyCurrentUser, key, L"empty"));

  struct ByteText {
    const wchar_t* text;
    const wchar_t* hex;  // nullptr: nothing written
  } texts[] = {
      {L"12 200 ", L"0CC8"},
      {L"12 200", L"0C"},  // the piece after the last space is not used
      {L"12 256 ", nullptr},
      {L"1 x ", nullptr},
  };
  for (const auto& t : texts) {
    reg.Delete_Value(kHkeyCurrentUser, key, L"wb");
    // Type 4 takes decimal bytes, each closed by a space: "12 200 " gives 0C and C8. One bad
    // piece, such as 256 or x, cancels the whole write, so the valid number before it is not
    // stored either.
    reg.Write_Value(kHkeyCurrentUser, key, L"wb", t.text, 4);
    EXPECT_EQ(reg.Value_Exist(kHkeyCurrentUser, key, L"wb"), t.hex != nullptr) << t.text;
    // A null hex marks a row that writes nothing, and it must not reach the string comparison.
    if (t.hex) {
      EXPECT_EQ(reg.Read_Binary(kHkeyCurrentUser, key, L"wb"), t.hex) << t.text;
    }
  }

  const std::string ansi = "Gr\xFC\xDF";
  // Convert_Unicode gives one byte per character in the ANSI code page. A character with no place
  // there makes the whole result empty.
  EXPECT_EQ(clsLightning::Convert_Unicode(platform::ansiToWide(ansi)), Bytes(ansi.begin(), ansi.end()));
  EXPECT_TRUE(clsLightning::Convert_Unicode(L"\x4E2D").empty());
  EXPECT_TRUE(clsLightning::Convert_Byte(L"abc").empty());
}

// Listings: sub-keys, the names and data of the listed value types, and the
// search by lower-case name.
TEST(Lightning, Listing) {
  ScratchKey scratch(L"lightning_list");
  const std::wstring key = scratch.path();
  // The value types are mixed on purpose: Quad and Lnk exist in the key but must be missing from
  // the listings below. The Multi data has one byte per character: a, zero, b and two closing
  // zeros.
  ASSERT_TRUE(scratch.load(L"[@]\n"
                           L"\"Text\"=\"hello\"\n"
                           L"\"Num\"=dword:0000002a\n"
                           L"\"Bin\"=hex:01,0a\n"
                           L"\"Multi\"=hex(7):61,00,62,00,00\n"
                           L"\"Quad\"=hex(b):01,00,00,00,00,00,00,00\n"
                           L"\"Lnk\"=hex(6):01\n"
                           L"[@\\First]\n[@\\Second]\n"
                           L"[@\\Odd]\n\"Quad\"=hex(b):01,00,00,00,00,00,00,00\n"));
  clsLightning reg;
  // The sub-keys are expected in name order, although Odd is loaded last.
  EXPECT_EQ(reg.List_Keys(kHkeyCurrentUser, key), (clsLightning::Names{L"First", L"Odd", L"Second"}));
  EXPECT_EQ(reg.ColList_Keys(kHkeyCurrentUser, key), reg.List_Keys(kHkeyCurrentUser, key));
  // A key without sub-keys and a key that does not exist give the same answer, no list, so a
  // caller cannot tell them apart here.
  EXPECT_FALSE(reg.List_Keys(kHkeyCurrentUser, key + L"\\First").has_value());
  EXPECT_FALSE(reg.List_Keys(kHkeyCurrentUser, key + L"\\Missing").has_value());

  auto names = reg.List_Values(kHkeyCurrentUser, key);
  ASSERT_TRUE(names.has_value());
  // Sorted first, so the test does not depend on the order in which values are listed.
  std::sort(names->begin(), names->end());
  EXPECT_EQ(*names, (clsLightning::Names{L"Bin", L"Multi", L"Num", L"Text"}));
  ASSERT_TRUE(reg.List_Values(kHkeyCurrentUser, key + L"\\Odd").has_value());
  // Unlike List_Keys, List_Values tells the two cases apart: a key with only unlisted types gives
  // an empty list, a missing key gives none.
  EXPECT_TRUE(reg.List_Values(kHkeyCurrentUser, key + L"\\Odd")->empty());
  EXPECT_FALSE(reg.List_Values(kHkeyCurrentUser, key + L"\\Missing").has_value());

  auto data = reg.List_Data(kHkeyCurrentUser, key);
  ASSERT_TRUE(data.has_value());
  std::map<std::wstring, std::variant<std::wstring, std::int32_t>> byName(data->begin(), data->end());
  // The count is checked before the lookups below, because operator[] adds an entry for a name it
  // does not find.
  EXPECT_EQ(byName.size(), 4u);
  EXPECT_EQ(byName[L"Text"], (std::variant<std::wstring, std::int32_t>(L"hello")));
  // The dword arrives as a number, 0x2a being 42; the other three types arrive as text, binary
  // data in hexadecimal.
  EXPECT_EQ(byName[L"Num"], (std::variant<std::wstring, std::int32_t>(42)));
  EXPECT_EQ(byName[L"Bin"], (std::variant<std::wstring, std::int32_t>(L"010A")));
  EXPECT_EQ(byName[L"Multi"], (std::variant<std::wstring, std::int32_t>(std::wstring(L"a\0b", 3))));

  EXPECT_TRUE(reg.Search_Value(kHkeyCurrentUser, key, L"text"));
  EXPECT_FALSE(reg.Search_Value(kHkeyCurrentUser, key, L"Text"));  // the sought name goes in lower case
  // Quad is there, but the search does not find a value of a type that the listings leave out.
  EXPECT_FALSE(reg.Search_Value(kHkeyCurrentUser, key, L"quad"));
}

// Failures: the error-text table; nothing is reported unless p_Intercept is
// set; with it a line goes to err.log, and with p_Notify too ErrorCond is
// raised. Members that never report stay silent with both set.
TEST(Lightning, Errors) {
  struct Row {
    long code;
    const wchar_t* text;
  } rows[] = {
      {1, L"Error: 1 Bad Database. The database is invalid"},
      {2, L"Error: 2 Bad Key Name. Key is corrupt or does not exist"},
      {5, L"Error: 5 Failed Write. The key requested can not be write accessed"},
      {87, L"Error: 87 Invalid Parameters. The call parameters passed are invalid"},
      {234, L"Error: 234 More Data. The container has more data"},
      {259, L"Error: 259 No More Items. No more items for this query"},
      {0, L"Error: An Unknown Error has occured"},
      {1018, L"Error: An Unknown Error has occured"},
  };
  // Codes outside the table, 0 included, share one text that does not show the number.
  for (const auto& r : rows) EXPECT_EQ(clsLightning::Error_Text(r.code), r.text) << r.code;

  ScratchKey scratch(L"lightning_errors");
  const std::wstring missing = scratch.path() + L"\\Missing";
  LogFolder logFolder;
  // A log left from earlier would make the check that notify alone writes none fail.
  platform::files().deleteFile(logPath());
  struct Raised {
    std::wstring routine, key, error;
  };
  std::vector<Raised> raised;
  // Both objects below report into the same list. The first must add nothing, so the later count
  // of two belongs to the second alone.
  auto record = [&raised](const std::wstring& r, const std::wstring& k, const std::wstring& e) {
    raised.push_back({r, k, e});
  };

  clsLightning notifyOnly;
  notifyOnly.p_Notify(true);
  notifyOnly.ErrorCond = record;
  EXPECT_EQ(notifyOnly.Read_String(kHkeyCurrentUser, missing, L"v"), L"");
  EXPECT_TRUE(raised.empty());
  EXPECT_FALSE(platform::files().exists(logPath()));

  clsLightning both;
  both.p_Intercept(true);
  both.p_Notify(true);
  both.p_Intercept(false);  // a switch once set stays set
  both.ErrorCond = record;
  EXPECT_FALSE(both.Key_Exist(kHkeyCurrentUser, missing));
  EXPECT_FALSE(both.Value_Exist(kHkeyCurrentUser, missing, L"v"));
  EXPECT_FALSE(both.Delete_Key(kHkeyCurrentUser, missing));
  EXPECT_TRUE(raised.empty()) << "these members never report";
  EXPECT_EQ(both.Read_DWord(kHkeyCurrentUser, missing, L"v"), 0);
  // The scratch key exists but has no sub-keys, so the listing ends with error 259, while the
  // missing key above gives error 2.
  EXPECT_FALSE(both.List_Keys(kHkeyCurrentUser, scratch.path()).has_value());
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_EQ(raised[0].routine, L"Read_DWord");
  EXPECT_EQ(raised[0].key, missing);
  EXPECT_EQ(raised[0].error, clsLightning::Error_Text(2));
  EXPECT_EQ(raised[1].routine, L"List_Keys");
  EXPECT_EQ(raised[1].error, clsLightning::Error_Text(259));

  const std::wstring log = readLog();
  // The expected text leaves out the date and time, which change from run to run, and starts at
  // the tab after them.
  const std::wstring first = L"\tDescription: " + clsLightning::Error_Text(2) + L" Routine: Read_DWord Location: " +
                             missing + L"\r\n";
  const std::wstring second = L"\tDescription: " + clsLightning::Error_Text(259) +
                              L" Routine: List_Keys Location: " + scratch.path() + L"\r\n";
  const auto at = log.find(first);
  // The test has to stop here on failure, since the last search starts from this position.
  ASSERT_NE(at, std::wstring::npos) << std::string(log.begin(), log.end());
  EXPECT_GT(at, 0u) << "the line begins with the date and time";
  // Searching from the end of the first entry also proves the order: the second report is appended
  // and does not replace the first.
  EXPECT_NE(log.find(second, at + first.size()), std::wstring::npos);
}
