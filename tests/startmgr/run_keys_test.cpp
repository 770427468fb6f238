// startmgr's core on the real Run key of the current user (the host's
// stand-in natively, the prefix's registry under Wine): listing, the icon
// path of a command, and create, modify and delete with their checks. Every
// test works on entries of its own and removes them again.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/registry.h"
#include "startmgr/core/RunKeys.h"

using namespace platform;
using namespace RunKeys;

namespace {

constexpr RegHandle kUser = kHkeyCurrentUser;

// Removes the test's entries before and after it.
struct OwnEntries {
  std::vector<std::wstring> names;
  explicit OwnEntries(std::vector<std::wstring> n) : names(std::move(n)) { clean(); }
  ~OwnEntries() { clean(); }
  void clean() {
    RegKey key;
    if (registry().createKey(kUser, kRunPath, *key.put()) != kErrorSuccess) return;
    for (auto& n : names) registry().deleteValue(key.get(), n);
  }
};

long put(std::wstring_view name, std::uint32_t type, std::span<const std::byte> data) {
  RegKey key;
  long rc = registry().createKey(kUser, kRunPath, *key.put());
  return rc ? rc : registry().setValue(key.get(), name, type, data);
}

const RunEntry* find(const Listing& l, std::wstring_view name) {
  for (auto& e : l.Entries)
    if (e.Name == name) return &e;
  return nullptr;
}

}  // namespace

TEST(RunKeys, ListsStringAndExpandableEntriesWhateverTheirLength) {
  OwnEntries own({L"ZtA", L"ZtLong", L"ZtExpand", L"ZtNumber", L"ZtAfter"});
  const std::wstring longCommand = L"C:\\" + std::wstring(600, L'x') + L".exe";
  const std::wstring longName = L"ZtLong";
  ASSERT_EQ(put(L"ZtA", kRegSz, toRegString(L"a.exe")), kErrorSuccess);
  ASSERT_EQ(put(longName, kRegSz, toRegString(longCommand)), kErrorSuccess);
  ASSERT_EQ(put(L"ZtExpand", kRegExpandSz, toRegString(L"%windir%\\x.exe")), kErrorSuccess);
  ASSERT_EQ(put(L"ZtNumber", kRegDword, toRegDword(7)), kErrorSuccess);
  ASSERT_EQ(put(L"ZtAfter", kRegSz, toRegString(L"after.exe")), kErrorSuccess);

  auto listing = ListEntries(kUser);
  ASSERT_TRUE(listing.Readable());
  ASSERT_TRUE(find(listing, longName));
  EXPECT_EQ(find(listing, longName)->Command, longCommand);
  ASSERT_TRUE(find(listing, L"ZtExpand"));
  EXPECT_EQ(find(listing, L"ZtExpand")->Type, kRegExpandSz);
  EXPECT_EQ(find(listing, L"ZtExpand")->Command, L"%windir%\\x.exe");
  EXPECT_FALSE(find(listing, L"ZtNumber"));
  ASSERT_TRUE(find(listing, L"ZtAfter")) << "a long command must not hide the entries after it";
  EXPECT_TRUE(HasEntry(listing.Entries, L"zta"));
  EXPECT_FALSE(HasEntry(listing.Entries, L"ZtNumber"));
}

TEST(RunKeys, IconPathRules) {
  struct Case {
    const wchar_t* command;
    const wchar_t* path;
  } cases[] = {
      {L"C:\\Tools\\app.exe", L"C:\\Tools\\app.exe"},
      {L"\"C:\\Program Files\\App\\app.exe\" /min", L"C:\\Program Files\\App\\app.exe"},
      {L"\"C:\\Program Files\\App\\app.exe\"", L"C:\\Program Files\\App\\app.exe"},
      {L"C:\\Tools\\app.exe /min", L"C:\\Tools\\app.exe /min"},  // no quotes: arguments stay, no file
      {L"\"C:\\unclosed.exe", L"C:\\unclosed.ex"},                // the last character is never taken
      {L"rundll32.exe shell32.dll,Control_RunDLL", L"c:\\windows\\system32\\rundll32.exe"},
      {L"RunDll32 x", L"c:\\windows\\system32\\rundll32.exe"},
      {L"\"rundll32.exe\" x", L"c:\\windows\\system32\\rundll32.exe"},
      {L"C:\\\\Tools\\\\app.exe", L"C:\\Tools\\app.exe"},
      {L"", L""},
      {L"\"", L""},
  };
  for (auto& c : cases) EXPECT_EQ(IconPath(c.command), c.path) << "command: " << testing::PrintToString(std::wstring(c.command));
}

TEST(RunKeys, CreateChecksTheFieldsAndTheName) {
  OwnEntries own({L"ZtNew", L" ZtPadded ", L"ZtNum"});
  struct Case {
    const wchar_t* name;
    const wchar_t* command;
    EditError error;
  } cases[] = {
      {L"   ", L"x.exe", EditError::EmptyField},
      {L"ZtNew", L"  ", EditError::EmptyField},
      {L"ZtNew", L"new.exe", EditError::None},
      {L"ztnew", L"other.exe", EditError::NameInUse},  // case ignored
      {L" ZtPadded ", L"p.exe", EditError::None},       // blanks are kept
      {L"ZtNum", L"n.exe", EditError::NameInUse},       // a number value is not overwritten
  };
  ASSERT_EQ(put(L"ZtNum", kRegDword, toRegDword(1)), kErrorSuccess);
  for (auto& c : cases)
    EXPECT_EQ(CreateEntry(kUser, c.name, c.command).Error, c.error) << testing::PrintToString(std::wstring(c.name));
  auto listing = ListEntries(kUser);
  ASSERT_TRUE(find(listing, L"ZtNew"));
  EXPECT_EQ(find(listing, L"ZtNew")->Command, L"new.exe");
  EXPECT_TRUE(find(listing, L" ZtPadded "));
  // The same name under the other root is another entry; creating it there
  // is checked against that root only (not written here: the test keeps off
  // the machine's key).
}

TEST(RunKeys, ModifyWritesFirstKeepsTheTypeAndRefusesNamesInUse) {
  OwnEntries own({L"ZtOld", L"ZtRenamed", L"ZtOther", L"ZtExp", L"ZTCASE", L"ztcase"});
  ASSERT_EQ(CreateEntry(kUser, L"ZtOld", L"old.exe").Error, EditError::None);
  ASSERT_EQ(CreateEntry(kUser, L"ZtOther", L"other.exe").Error, EditError::None);
  ASSERT_EQ(put(L"ZtExp", kRegExpandSz, toRegString(L"%x%\\a.exe")), kErrorSuccess);
  ASSERT_EQ(CreateEntry(kUser, L"ztcase", L"case.exe").Error, EditError::None);

  EXPECT_EQ(ModifyEntry(kUser, L"ZtOld", L"ZtOther", L"x").Error, EditError::NameInUse);
  EXPECT_EQ(ModifyEntry(kUser, L"ZtOld", L" ", L"x").Error, EditError::EmptyField);
  EXPECT_EQ(ModifyEntry(kUser, L"ZtOld", L"ZtOld", L"changed.exe").Error, EditError::None);
  EXPECT_EQ(ModifyEntry(kUser, L"ZtOld", L"ZtRenamed", L"renamed.exe").Error, EditError::None);
  EXPECT_EQ(ModifyEntry(kUser, L"ZtExp", L"ZtExp", L"%y%\\b.exe").Error, EditError::None);
  EXPECT_EQ(ModifyEntry(kUser, L"ztcase", L"ZTCASE", L"case2.exe").Error, EditError::None);

  auto listing = ListEntries(kUser);
  EXPECT_FALSE(find(listing, L"ZtOld"));
  ASSERT_TRUE(find(listing, L"ZtRenamed"));
  EXPECT_EQ(find(listing, L"ZtRenamed")->Command, L"renamed.exe");
  EXPECT_EQ(find(listing, L"ZtOther")->Command, L"other.exe");
  ASSERT_TRUE(find(listing, L"ZtExp"));
  EXPECT_EQ(find(listing, L"ZtExp")->Type, kRegExpandSz);
  EXPECT_EQ(find(listing, L"ZtExp")->Command, L"%y%\\b.exe");
  // A change of case alone gives the entry its new spelling and keeps it.
  ASSERT_TRUE(find(listing, L"ZTCASE"));
  EXPECT_EQ(find(listing, L"ZTCASE")->Command, L"case2.exe");
  EXPECT_FALSE(find(listing, L"ztcase"));
}

TEST(RunKeys, DeleteOfAMissingEntryIsNoFailure) {
  OwnEntries own({L"ZtGone"});
  ASSERT_EQ(CreateEntry(kUser, L"ZtGone", L"g.exe").Error, EditError::None);
  EXPECT_EQ(DeleteEntry(kUser, L"ZtGone").Error, EditError::None);
  EXPECT_EQ(DeleteEntry(kUser, L"ZtGone").Error, EditError::None);
  EXPECT_FALSE(find(ListEntries(kUser), L"ZtGone"));
}
