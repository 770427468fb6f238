// The registry routines of the privacy core on the registry of the build
// (in memory natively, the prefix's own under Wine): value types written and
// read, the numbered recent-file lists and the keys removed whole.

#include <gtest/gtest.h>

#include <set>

#include "platform/regfile.h"
#include "platform/registry.h"
#include "privacy/core/modClean.h"
#include "privacy/core/modRegistryS.h"
#include "support/scratch.h"

using namespace platform;

namespace {

// Each wide character is cut to one char, which is enough for the ASCII names this file prints in
// failure messages.
std::string narrow(std::wstring_view w) { return std::string(w.begin(), w.end()); }

// A missing key and a missing value both come back as type 0xFFFF, so a comparison of types fails
// plainly in either case. The marker is set again after a failed query, so the result does not
// depend on what queryValue leaves in v.
RegValueData valueOf(std::wstring_view key, std::wstring_view name) {
  RegKey k;
  RegValueData v;
  v.type = 0xFFFF;  // "no value"
  if (registry().openKey(kHkeyCurrentUser, key, RegAccess::Read, *k.put()) == kErrorSuccess)
    if (registry().queryValue(k.get(), name, v) != kErrorSuccess) v.type = 0xFFFF;
  return v;
}

// Enumerates from index 0 until enumValue reports anything but success. A key that cannot be
// opened gives the same empty set as a key without values; where the difference matters, keyExists
// has to be asked as well.
std::set<std::wstring> valueNames(std::wstring_view key) {
  std::set<std::wstring> names;
  RegKey k;
  if (registry().openKey(kHkeyCurrentUser, key, RegAccess::Read, *k.put()) != kErrorSuccess) return names;
  for (std::uint32_t i = 0;; ++i) {
    std::wstring name;
    RegValueData v;
    if (registry().enumValue(k.get(), i, 16383, name, v) != kErrorSuccess) break;
    names.insert(name);
  }
  return names;
}

bool keyExists(std::wstring_view key) {
  RegKey k;
  return registry().openKey(kHkeyCurrentUser, key, RegAccess::Read, *k.put()) == kErrorSuccess;
}

// The type argument changes only the label, since the data is the toRegString bytes in either
// case. An ASSERT in a helper leaves just the helper: the calling test is marked as failed but
// runs on.
void setString(std::wstring_view key, std::wstring_view name, std::wstring_view text, std::uint32_t type = kRegSz) {
  RegKey k;
  ASSERT_EQ(registry().createKey(kHkeyCurrentUser, key, *k.put()), kErrorSuccess);
  ASSERT_EQ(registry().setValue(k.get(), name, type, toRegString(text)), kErrorSuccess);
}

// Removes a key the test fills before and after the test.
struct OwnedKey {
  std::wstring path;
  // Deleting here too keeps values left by a run that ended before its destructor out of the exact
  // comparisons of names.
  explicit OwnedKey(std::wstring_view p) : path(p) { deleteTree(kHkeyCurrentUser, path); }
  ~OwnedKey() { deleteTree(kHkeyCurrentUser, path); }
};

}  // namespace

TEST(RegistryValues, WrittenTypes) {
  testing_support::ScratchKey scratch(L"PrivacyValues");
  // None of these levels exists at first, so the write has to create the whole path and not only
  // the last key.
  const std::wstring deep = scratch.path() + L"\\Made\\On\\The\\Way";
  struct Case {
    const char* what;
    // WriteValue and WriteText share this signature, so the same text "1" can be sent through
    // both: the first stores a number, the second keeps a string.
    bool (*write)(RegHandle, std::wstring_view, std::wstring_view, std::wstring_view);
    std::wstring data;
    std::uint32_t type;
    std::vector<std::byte> bytes;
  } cases[] = {
      {"\"1\" becomes a number", modRegistryS::WriteValue, L"1", kRegDword, toRegDword(1)},
      {"\"0\" becomes a number", modRegistryS::WriteValue, L"0", kRegDword, toRegDword(0)},
      {"\"10\" stays text", modRegistryS::WriteValue, L"10", kRegSz, toRegString(L"10")},
      {"\"01\" stays text", modRegistryS::WriteValue, L"01", kRegSz, toRegString(L"01")},
      {"\" 1\" stays text", modRegistryS::WriteValue, L" 1", kRegSz, toRegString(L" 1")},
      {"empty text", modRegistryS::WriteValue, L"", kRegSz, toRegString(L"")},
      {"a text field holding 1", modRegistryS::WriteText, L"1", kRegSz, toRegString(L"1")},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, a V stored by the previous case could answer for a write that failed, and only
    // the first case would have to create the path.
    deleteTree(kHkeyCurrentUser, scratch.path() + L"\\Made");
    EXPECT_TRUE(c.write(kHkeyCurrentUser, deep, L"V", c.data));
    auto v = valueOf(deep, L"V");
    EXPECT_EQ(v.type, c.type);
    EXPECT_EQ(v.data, c.bytes);
  }
  // A policy in its grey state is the number 2.
  EXPECT_TRUE(modRegistryS::WriteNumber(kHkeyCurrentUser, deep, L"Grey", 2));
  EXPECT_EQ(valueOf(deep, L"Grey").type, kRegDword);
  EXPECT_EQ(valueOf(deep, L"Grey").data, toRegDword(2));
}

TEST(RegistryValues, ReadBack) {
  testing_support::ScratchKey scratch(L"PrivacyRead");
  // The digits after dword: are hexadecimal, so 00000100 is expected back as the decimal text 256.
  // The hex(2) line makes an expandable string, which is expected with its percent signs still in
  // place.
  ASSERT_TRUE(scratch.load(L"[@]\r\n"
                           L"\"Dword\"=dword:00000100\r\n"
                           L"\"Zero\"=dword:00000000\r\n"
                           L"\"Text\"=\"Hello\"\r\n"
                           L"\"Expand\"=hex(2):25,54,45,4d,50,25,00\r\n"
                           L"\"Binary\"=hex:01,02\r\n"));
  // Far longer than the other values, so a reader that stops at a short fixed buffer would return
  // a cut text here.
  const std::wstring longText(2000, L'x');
  setString(scratch.path(), L"Long", longText);
  const auto& key = scratch.path();
  struct Case {
    const wchar_t* name;
    std::wstring read;                    // modRegistryS::ReadValue
    std::optional<std::wstring> string;   // Reg32::GetString
  } cases[] = {
      {L"Dword", L"256", std::nullopt},
      {L"Zero", L"0", std::nullopt},
      {L"Text", L"Hello", L"Hello"},
      {L"Expand", L"%TEMP%", std::nullopt},
      {L"Binary", L"", std::nullopt},
      {L"Long", longText, longText},
      {L"Missing", L"", std::nullopt},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(narrow(c.name));
    // ReadValue turns numbers into decimal text and answers binary data and missing values with an
    // empty string, so its callers cannot tell those two from empty text. GetString, checked next,
    // answers only for plain strings and gives nullopt for the number, expandable, binary and
    // missing cases.
    EXPECT_EQ(modRegistryS::ReadValue(kHkeyCurrentUser, key, c.name), c.read);
    EXPECT_EQ(Reg32::GetString(kHkeyCurrentUser, key, c.name), c.string);
  }
  EXPECT_EQ(modRegistryS::ReadValue(kHkeyCurrentUser, key + L"\\NoSuchKey", L"Text"), L"");

  EXPECT_EQ(Reg32::DeleteValue(kHkeyCurrentUser, key, L"Text"), kErrorSuccess);
  EXPECT_EQ(Reg32::DeleteValue(kHkeyCurrentUser, key, L"Text"), kErrorSuccess) << "a missing value is no error";
  EXPECT_EQ(Reg32::DeleteValue(kHkeyCurrentUser, key + L"\\NoSuchKey", L"Text"), kErrorSuccess);
  // All three deletes return the same code whether or not there was something to delete, so only
  // this look at the names shows that the first one removed the value.
  EXPECT_FALSE(valueNames(key).contains(L"Text"));
}

TEST(NumberedLists, EveryNumberedValueGoesWhateverTheGaps) {
  struct Case {
    const char* routine;
    modClean::NumberedList list;
    CleanOutcome (*clean)();
  } cases[] = {
      {"Paint", modClean::kPaintList, modClean::CleanPaintList},
      {"Flash", modClean::kFlashList, modClean::CleanFlashList},
      {"Dreamweaver", modClean::kDreamweaverList, modClean::CleanDreamweaverList},
      {"Fireworks", modClean::kFireworksList, modClean::CleanFireworksList},
      {"Excel", modClean::kExcelList, modClean::CleanExcelList},
      {"WinZip file menu", modClean::kWinZipFileMenu, modClean::CleanWinZipFileMenu},
      {"WinZip extract", modClean::kWinZipExtract, modClean::CleanWinZipExtract},
      {"Visual Basic 6", modClean::kVB6List, modClean::CleanVB6List},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.routine);
    // The cleaning routines take no path and work on the list's real key under the current user.
    // The test therefore has to fill that very key, and OwnedKey empties it before the case and
    // again at the end of each round.
    OwnedKey owned(c.list.key);
    const std::wstring p(c.list.prefix);
    // No first entry, gaps, the hundredth and one past it: all belong to
    // the list. Names that only look alike stay.
    for (auto n : {L"2", L"5", L"100", L"101"}) setString(owned.path, p + n, L"C:\\doc.txt");
    setString(owned.path, p + L"7", L"", kRegExpandSz);  // any type
    // If a list has an empty prefix, these names shrink to 01, x, 3a and the empty name. The empty
    // name stands for the key's default value, so it is neither written here nor expected below.
    for (auto other : {p + L"01", p + L"x", p + L"3a", p, std::wstring(L"MaxFiles")})
      if (!other.empty()) setString(owned.path, other, L"keep");
    setString(owned.path + L"\\Sub", L"Child", L"keep");

    EXPECT_TRUE(c.clean().ok());
    std::set<std::wstring> expected{p + L"01", p + L"x", p + L"3a", L"MaxFiles"};
    if (!p.empty()) expected.insert(p);
    // Equality of the two sets checks both directions at once: a numbered value left behind and a
    // lookalike wrongly removed each make it fail.
    EXPECT_EQ(valueNames(owned.path), expected);
    EXPECT_TRUE(keyExists(owned.path + L"\\Sub")) << "the list's key and its subkeys stay";

    EXPECT_TRUE(c.clean().ok()) << "a second run is harmless";
    deleteTree(kHkeyCurrentUser, owned.path);
    EXPECT_TRUE(c.clean().ok()) << "a missing key is nothing to remove";
  }
}

// A name belongs when the prefix matches without regard to case and the rest is a number without a
// leading zero, up to the end of the name. With the prefix File, file12 leaves 12 and belongs;
// File01 leaves 01, File1a leaves 1a, Files1 leaves s1 and File leaves nothing, so these four do
// not.
TEST(NumberedLists, NameRule) {
  struct Case {
    const wchar_t* name;
    const wchar_t* prefix;
    bool belongs;
  } cases[] = {
      {L"File1", L"File", true},    {L"file12", L"File", true},  {L"FILE100", L"File", true},
      {L"File101", L"File", true},  {L"File", L"File", false},   {L"File0", L"File", false},
      {L"File01", L"File", false},  {L"File1a", L"File", false}, {L"Files1", L"File", false},
      {L"1", L"", true},            {L"101", L"", true},         {L"", L"", false},
      {L"extract3", L"extract", true}, {L"filemenu3", L"extract", false},
  };
  for (auto& c : cases)
    EXPECT_EQ(modClean::IsNumberedName(c.name, c.prefix), c.belongs) << narrow(c.name) << " / " << narrow(c.prefix);
}

TEST(WholeKeys, RemovedWithTheirSubkeys) {
  struct Case {
    const char* routine;
    std::wstring_view key;
    CleanOutcome (*clean)();
  } cases[] = {
      {"Media Player", modClean::kMediaPlayerKey, modClean::CleanMediaPlayerList},
      {"StreamMRU", modClean::kStreamMRUKey, modClean::CleanStreamMRU},
      {"search history", modClean::kSearchHistoryKey, modClean::CleanSearchHistory},
      {"WordPad", modClean::kWordPadKey, modClean::CleanWordPadList},
      {"typed addresses", modClean::kTypedURLsKey, modClean::CleanTypedURLs},
      {"Run box", modClean::kRunMRUKey, modClean::CleanRunMRU},
      {"recent documents", modClean::kLastVisitedKey, modClean::CleanRecentDocuments},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.routine);
    OwnedKey owned(c.key);
    // Everything before the last backslash is the parent key, where a neighbouring value shows
    // that the cleaning does not reach upwards.
    const std::wstring parent = owned.path.substr(0, owned.path.rfind(L'\\'));
    setString(owned.path, L"a", L"trace");
    // Two levels of subkeys are needed because the plain Windows call for deleting a key refuses
    // one that still has subkeys; the routine has to work from the bottom up.
    setString(owned.path + L"\\Nested\\Deeper", L"b", L"trace");
    setString(parent, L"ZtNeighbour", L"keep");
    EXPECT_TRUE(c.clean().ok());
    EXPECT_FALSE(keyExists(owned.path));
    EXPECT_TRUE(valueNames(parent).contains(L"ZtNeighbour")) << "the parent key is left as it was";
    EXPECT_TRUE(c.clean().ok()) << "a missing key is nothing to remove";
    // OwnedKey removes only the cleaned key, so the neighbour value in its parent is taken out by
    // hand. Write access is asked for because the value is deleted through this handle.
    RegKey k;
    if (registry().openKey(kHkeyCurrentUser, parent, RegAccess::Write, *k.put()) == kErrorSuccess)
      registry().deleteValue(k.get(), L"ZtNeighbour");
  }
}
