// The registry search on a scratch key: natively on the in-memory
// registry, under Wine on the real one. Value names are chosen so that
// creation order and name order agree (Wine enumerates values sorted).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "platform/registry.h"
#include "platform/ui.h"
#include "regscrub/engine/RegBrizel_ScanEngCM.h"
#include "support/scratch.h"

using namespace platform;
using testing_support::ScratchKey;

namespace {

// Writes every event as one line, so a whole run compares as one list.
struct Recorder : RegBrizel_ScanEngCM::Events {
  std::vector<std::wstring> events;
  std::wstring base;  // the scratch path, shown as "@"
  // Runs after the key event is recorded and gets that line, so a test can act in the middle of a
  // walk.
  std::function<void(const std::wstring&)> onKeyChanged;

  // Replaces the scratch path at the start of a path with "@", so the expected lists hold under
  // whatever path the scratch key has. A path that does not begin with it stays as it is.
  std::wstring rel(const std::wstring& path) const {
    if (path.rfind(base, 0) == 0) return L"@" + path.substr(base.size());
    return path;
  }
  void SearchFound(const std::wstring& Root, const std::wstring& Key, const std::wstring& Name,
                   const std::wstring& Value, std::int32_t FoundType) override {
    events.push_back(L"found " + std::to_wstring(FoundType) + L" " + Root + L" " + rel(Key) + L" [" + Name + L"] [" +
                     Value + L"]");
  }
  void ScanFinished(bool Completed) override { events.push_back(Completed ? L"finished" : L"finished false"); }
  void ScanTerminated(std::int16_t Code) override { events.push_back(L"terminated " + std::to_wstring(Code)); }
  void SearchKeyChanged(const std::wstring& FullKey, const std::wstring& ValueName) override {
    // FullKey begins with the root's name, which has to go before rel() can find the scratch path
    // at the front. Without a backslash, find gives npos, npos + 1 wraps to 0 and the whole text
    // is kept.
    std::wstring key = FullKey.substr(FullKey.find(L'\\') + 1);
    events.push_back(L"key " + rel(key) + L" [" + ValueName + L"]");
    if (onKeyChanged) onKeyChanged(events.back());
  }
};

// Registry text in which "@" stands for the scratch key. Key A holds one value for each kind of
// data or skip rule, B holds values around two oversized ones, and Z%windir% is a hit by its key
// name.
std::wstring fixture() {
  // One value has 4999 characters of data, the other a name of 306 characters (6 + 300). They sit
  // between a2 and a4, so a walk that gave up at either would lose a4.
  std::wstring big = L"\"a3big\"=\"" + std::wstring(4999, L'x') + L"\"\r\n" +
                    L"\"a3long" + std::wstring(300, L'n') + L"\"=\"C:\\\\3\"\r\n";
  return L"[@]\r\n"
         L"\"Plain\"=\"C:\\\\App\\\\tool.exe\"\r\n"
         L"[@\\A]\r\n"
         L"\"a1Str\"=\"C:\\\\Program Files\\\\x.exe\"\r\n"
         L"\"a2NoPath\"=\"hello\"\r\n"
         // %SystemRoot%\gone.dll as an expandable string
         L"\"a3Exp\"=hex(2):25,53,79,73,74,65,6d,52,6f,6f,74,25,5c,67,6f,6e,65,2e,64,6c,6c,00\r\n"
         L"\"a4Dw:\\\\1\"=dword:000001e5\r\n"
         L"\"a5Dw:\\\\2\"=dword:ffffffff\r\n"
         // D:\one.exe and E:\two.exe as a multi-string
         L"\"a6Multi\"=hex(7):44,3a,5c,6f,6e,65,2e,65,78,65,00,45,3a,5c,74,77,6f,2e,65,78,65,00,00\r\n"
         L"\"a7Bin\"=hex:43,3a,5c,78\r\n"
         L"\"a8Skip\"=\"C:\\\\WINDOWS\\\\system32\\\\SVCHOST.exe -k netsvcs\"\r\n"
         L"\"a9Blank\"=\"   \"\r\n"
         L"[@\\B]\r\n"
         L"\"a1\"=\"C:\\\\1\"\r\n"
         L"\"a2\"=\"C:\\\\2\"\r\n" +
         big +
         L"\"a4\"=\"C:\\\\4\"\r\n"
         L"[@\\Z%windir%]\r\n";
}

// Sets what to search and runs it to its end. Flag 2 looks in value data, adding 4 asks for a
// match of the whole text, and 3 reports hits in names too. The settings stay in the search
// object, so a later DoSearch repeats them.
void run(RegBrizel_ScanEngCM& search, const std::wstring& subKey, std::wstring_view text, std::int32_t flags) {
  search.RootKey(kHkeyCurrentUser);
  search.SubKey(subKey);
  search.SearchString(text);
  search.SearchFlags(flags);
  search.DoSearch();
}

}  // namespace

TEST(RegistrySearch, ReportsHitsAndProgressInWalkOrder) {
  ScratchKey scratch(L"search_walk");
  ASSERT_TRUE(scratch.load(fixture()));
  Recorder rec;
  rec.base = scratch.path();
  RegBrizel_ScanEngCM search(rec);
  run(search, scratch.path(), L":\\", 3);
  // The number after "found" tells where the hit was: 0 a key name, 1 a value name, 2 the data.
  // a4Dw:\1 is a hit by its name, and its data 000001e5 shows as 485; ffffffff shows as -1 because
  // the decimal part is signed. a6Multi yields just its first string. a7Bin has no event although
  // its bytes spell C:\x, while a8Skip and a9Blank have a key event but no hit. Z%windir% is
  // reported under its parent key with "*" as its value.
  const std::vector<std::wstring> expected = {
      L"key @ [Plain]",
      L"found 2 HKEY_CURRENT_USER @ [Plain] [C:\\App\\tool.exe]",
      L"key @\\A []",
      L"key @\\A [a1Str]",
      L"found 2 HKEY_CURRENT_USER @\\A [a1Str] [C:\\Program Files\\x.exe]",
      L"key @\\A [a2NoPath]",
      L"key @\\A [a3Exp]",
      L"found 2 HKEY_CURRENT_USER @\\A [a3Exp] [%SystemRoot%\\gone.dll]",
      L"key @\\A [a4Dw:\\1]",
      L"found 1 HKEY_CURRENT_USER @\\A [a4Dw:\\1] [0x000001E5(485)]",
      L"key @\\A [a5Dw:\\2]",
      L"found 1 HKEY_CURRENT_USER @\\A [a5Dw:\\2] [0xFFFFFFFF(-1)]",
      L"key @\\A [a6Multi]",
      L"found 2 HKEY_CURRENT_USER @\\A [a6Multi] [D:\\one.exe]",
      L"key @\\A [a8Skip]",
      L"key @\\A [a9Blank]",
      L"key @\\B []",
      L"key @\\B [a1]",
      L"found 2 HKEY_CURRENT_USER @\\B [a1] [C:\\1]",
      L"key @\\B [a2]",
      L"found 2 HKEY_CURRENT_USER @\\B [a2] [C:\\2]",
      // The values too long to examine hide none after them.
      L"key @\\B [a4]",
      L"found 2 HKEY_CURRENT_USER @\\B [a4] [C:\\4]",
      L"key @\\Z%windir% []",
      L"found 0 HKEY_CURRENT_USER @ [Z%windir%] [*]",
      L"finished",
  };
  EXPECT_EQ(rec.events, expected);
}

TEST(RegistrySearch, EmptySearchTextReportsEverythingButSkipWordsAndBlanks) {
  ScratchKey scratch(L"search_all");
  ASSERT_TRUE(scratch.load(fixture()));
  Recorder rec;
  rec.base = scratch.path();
  RegBrizel_ScanEngCM search(rec);
  // Starting at A leaves B and Z out. The two numbers now count as type 2, since an empty search
  // text matches their data.
  run(search, scratch.path() + L"\\A", L"", 2);
  std::vector<std::wstring> found;
  for (auto& e : rec.events)
    if (e.rfind(L"found", 0) == 0) found.push_back(e);
  const std::vector<std::wstring> expected = {
      L"found 2 HKEY_CURRENT_USER @\\A [a1Str] [C:\\Program Files\\x.exe]",
      L"found 2 HKEY_CURRENT_USER @\\A [a2NoPath] [hello]",
      L"found 2 HKEY_CURRENT_USER @\\A [a3Exp] [%SystemRoot%\\gone.dll]",
      L"found 2 HKEY_CURRENT_USER @\\A [a4Dw:\\1] [0x000001E5(485)]",
      L"found 2 HKEY_CURRENT_USER @\\A [a5Dw:\\2] [0xFFFFFFFF(-1)]",
      L"found 2 HKEY_CURRENT_USER @\\A [a6Multi] [D:\\one.exe]",
  };
  EXPECT_EQ(found, expected);
  EXPECT_EQ(rec.events.back(), L"finished");
}

TEST(RegistrySearch, WholeTextFlagComparesWithoutCase) {
  ScratchKey scratch(L"search_whole");
  ASSERT_TRUE(scratch.load(L"[@\\K]\r\n\"a\"=\"Hello\"\r\n\"b\"=\"hello world\"\r\n"));
  Recorder rec;
  rec.base = scratch.path();
  RegBrizel_ScanEngCM search(rec);
  // "hello world" in b contains the text but is not equal to it, so a is the one hit. The second
  // count makes sure that no other hit slipped in beside the expected line.
  run(search, scratch.path(), L"HELLO", 2 | 4);
  EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), L"found 2 HKEY_CURRENT_USER @\\K [a] [Hello]"), 1);
  EXPECT_EQ(std::count_if(rec.events.begin(), rec.events.end(), [](auto& e) { return e.rfind(L"found", 0) == 0; }), 1);
}

TEST(RegistrySearch, StopAtDepthFourEndsEveryLevelAndStaysStopped) {
  ScratchKey scratch(L"search_stop");
  ASSERT_TRUE(scratch.load(L"[@\\A\\B\\C\\D]\r\n[@\\A\\B\\C\\E]\r\n[@\\Z]\r\n"));
  Recorder rec;
  rec.base = scratch.path();
  RegBrizel_ScanEngCM search(rec);
  // The stop comes from a message that runs after the fourth level has
  // finished its first subkey.
  bool seenD = false;
  // Stays true once D has been seen, so the hook, which may run many times, asks for a stop no
  // earlier than that.
  rec.onKeyChanged = [&](const std::wstring& e) { seenD = seenD || e == L"key @\\A\\B\\C\\D []"; };
  setPumpHook([&] {
    if (seenD) search.StopSearch();
  });
  run(search, scratch.path(), L":\\", 0);
  // The hook refers to the local `search` and `seenD`, so it must be gone before they are.
  setPumpHook({});
  // Five endings: the four levels that walk the subkeys of the start key, A, B and C, and then
  // DoSearch. Neither E nor Z is entered.
  const std::vector<std::wstring> expected = {
      L"key @\\A []",     L"key @\\A\\B []",  L"key @\\A\\B\\C []", L"key @\\A\\B\\C\\D []",
      L"terminated 1",    L"terminated 1",    L"terminated 1",      L"terminated 1",
      L"terminated 1",
  };
  EXPECT_EQ(rec.events, expected);

  rec.events.clear();
  // The hook is already removed, so the stop must have been kept in the search object. No level is
  // entered this time, which leaves the single ending from DoSearch.
  search.DoSearch();
  EXPECT_EQ(rec.events, std::vector<std::wstring>{L"terminated 1"});
}

TEST(RegistrySearch, AFailingHandlerEndsTheWalkWithItsCode) {
  ScratchKey scratch(L"search_fail");
  ASSERT_TRUE(scratch.load(L"[@\\A\\B]\r\n\"v\"=\"C:\\\\x.exe\"\r\n[@\\C]\r\n\"v\"=\"C:\\\\y.exe\"\r\n"));
  struct Thrower : Recorder {
    void SearchFound(const std::wstring& Root, const std::wstring& Key, const std::wstring& Name,
                     const std::wstring& Value, std::int32_t FoundType) override {
      // Recorded before the throw, so the hit that failed still appears in the list.
      Recorder::SearchFound(Root, Key, Name, Value, FoundType);
      throw std::runtime_error("handler failed");
    }
  } rec;
  rec.base = scratch.path();
  RegBrizel_ScanEngCM search(rec);
  // The exception does not leave DoSearch: it arrives as code 5 in ScanTerminated, and this call
  // returns normally.
  run(search, scratch.path(), L":\\", 2);
  // The values of B catch the failure; the level walking A's subkeys, the
  // level walking the start key's and DoSearch then end as for a stop. C is
  // never entered.
  const std::vector<std::wstring> expected = {
      L"key @\\A []",
      L"key @\\A\\B []",
      L"key @\\A\\B [v]",
      L"found 2 HKEY_CURRENT_USER @\\A\\B [v] [C:\\x.exe]",
      L"terminated 5",
      L"terminated 5",
      L"terminated 5",
  };
  EXPECT_EQ(rec.events, expected);
}

TEST(RegistrySearch, ValueDataAsText) {
  using S = RegBrizel_ScanEngCM;
  EXPECT_EQ(S::ValueDataToText(kRegDword, toRegDword(0x10)), L"0x00000010(16)");
  // Data shorter than four bytes is read low byte first with the missing bytes as zero: 34 12
  // gives 0x1234, which is 4660.
  EXPECT_EQ(S::ValueDataToText(kRegDword, {std::byte{0x34}, std::byte{0x12}}), L"0x00001234(4660)");
  EXPECT_EQ(S::ValueDataToText(kRegBinary, {std::byte{0x41}}), L"");
  EXPECT_EQ(S::ValueDataToText(kRegQword, toRegDword(1)), L"");
  // The explicit length 3 keeps the null and the b in the test data; a plain literal would end at
  // a and prove nothing. The text stops at the first null.
  EXPECT_EQ(S::ValueDataToText(kRegSz, toRegString(std::wstring(L"a\0b", 3))), L"a");
}
