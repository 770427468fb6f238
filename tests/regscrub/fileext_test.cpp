/*
 * Runs the file extension search over a scratch registry key and compares the exact sequence of
 * its callbacks. The recorder turns each callback into one line of text, with the scratch key's
 * path shortened to "@" so that the expected lists stay fixed. Each test names the key with SubKey
 * before StartMission, and reads the log as soon as that call returns. The recorder can also act
 * during a callback, which is how a stop in mid-search is tested.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui.h"
#include "regscrub/engine/RegBrizel_FileExtCM.h"
#include "support/scratch.h"

using testing_support::ScratchKey;

namespace {
struct Recorder : RegBrizel_FileExtCM::Events {
  std::vector<std::wstring> events;
  // Must be set before a search that visits keys: an empty base is a prefix of everything, and
  // would put "@" before every full path.
  std::wstring base;
  // Runs inside the callback, after the event is logged, so a test can call back into the search
  // while it is under way.
  std::function<void(const std::wstring&)> onKeyChanged;
  std::wstring rel(const std::wstring& path) const {
    return path.rfind(base, 0) == 0 ? L"@" + path.substr(base.size()) : path;
  }
  void SearchFound(const std::wstring& Root, const std::wstring& Key, const std::wstring& Name,
                   const std::wstring& Value) override {
    events.push_back(L"found " + Root + L" " + rel(Key) + L" [" + Name + L"] [" + Value + L"]");
  }
  void ScanTerminated(std::int16_t Code) override { events.push_back(L"terminated " + std::to_wstring(Code)); }
  void ScanFinished(bool Completed) override { events.push_back(L"finished"); }
  void SearchKeyChanged(const std::wstring& FullKey) override {
    // Cuts the root name up to the first backslash, since base has no root: "HKEY_CURRENT_USER\",
    // base and "\.aaa" give "key @\.aaa".
    events.push_back(L"key " + rel(FullKey.substr(FullKey.find(L'\\') + 1)));
    if (onKeyChanged) onKeyChanged(events.back());
  }
};

// Only .bbb and .ccc should be reported: one list has no values, the other just an empty default.
// In .aaa a program is left, .ddd has no list, and the list of .eee lies one level too deep.
const wchar_t kFixture[] =
    L"[@\\.aaa\\OpenWithList]\r\n\"a\"=\"notepad.exe\"\r\n"
    L"[@\\.bbb\\OpenWithList]\r\n"
    L"[@\\.ccc\\OpenWithList]\r\n@=\"\"\r\n"
    L"[@\\.ddd]\r\n\"x\"=\"y\"\r\n"
    L"[@\\.eee\\deeper\\OpenWithList]\r\n";
}  // namespace

TEST(FileExtSearch, ReportsEmptiedOpenWithLists) {
  ScratchKey scratch(L"fileext");
  ASSERT_TRUE(scratch.load(kFixture));
  Recorder rec;
  rec.base = scratch.path();
  RegBrizel_FileExtCM search(rec);
  search.SubKey(scratch.path());
  search.StartMission();
  const std::vector<std::wstring> expected = {
      L"key @\\.aaa",
      L"key @\\.bbb",
      L"found HKEY_CURRENT_USER @\\.bbb\\OpenWithList [] []",
      L"key @\\.ccc",
      L"found HKEY_CURRENT_USER @\\.ccc\\OpenWithList [] []",
      L"key @\\.ddd",
      L"key @\\.eee",
      L"finished",
  };
  EXPECT_EQ(rec.events, expected);
}

TEST(FileExtSearch, MissingKeyFinishesEmpty) {
  Recorder rec;
  RegBrizel_FileExtCM search(rec);
  search.SubKey(L"Software\\Zentravio\\Test\\no such key");
  search.StartMission();
  EXPECT_EQ(rec.events, std::vector<std::wstring>{L"finished"});
}

TEST(FileExtSearch, StopEndsAtTheNextExtensionAndStaysStopped) {
  ScratchKey scratch(L"fileext_stop");
  ASSERT_TRUE(scratch.load(kFixture));
  Recorder rec;
  rec.base = scratch.path();
  RegBrizel_FileExtCM search(rec);
  rec.onKeyChanged = [&](const std::wstring& e) {
    if (e == L"key @\\.bbb") search.StopSearch();
  };
  search.SubKey(scratch.path());
  search.StartMission();
  // The stop comes while .bbb is being announced, so its empty list is no longer reported and no
  // "finished" follows.
  const std::vector<std::wstring> expected = {L"key @\\.aaa", L"key @\\.bbb", L"terminated 1", L"terminated 1",
                                              L"terminated 1"};
  EXPECT_EQ(rec.events, expected);
  rec.events.clear();
  // The stop request outlasts the run: starting again visits no key and only reports termination.
  search.StartMission();
  EXPECT_EQ(rec.events, (std::vector<std::wstring>{L"terminated 1", L"terminated 1"}));
}
