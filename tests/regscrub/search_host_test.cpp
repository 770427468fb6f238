// Search cases that need keys outside the current user's scratch key: the
// walk over all roots and the deep-scan exclusions. Natively only: under
// Wine they would touch the machine's real roots.

#include <gtest/gtest.h>

#include "platform/host.h"
#include "regscrub/engine/RegBrizel_ScanEngCM.h"
#include "regscrub/engine/ScanState.h"

using namespace platform;

namespace {
struct Keys : RegBrizel_ScanEngCM::Events {
  std::vector<std::wstring> keys;
  bool finished = false;
  void SearchKeyChanged(const std::wstring& FullKey, const std::wstring& ValueName) override {
    keys.push_back(FullKey + (ValueName.empty() ? L"" : L" [" + ValueName + L"]"));
  }
  void ScanFinished(bool) override { finished = true; }
};

// The in-memory registry and CurrentScanCategory are shared by the whole process. Both are reset
// after a test, so a category set in a test whose assertion fails does not reach the next one.
struct HostRegistry : ::testing::Test {
  void SetUp() override { host::memoryRegistry().clear(); }
  void TearDown() override {
    host::memoryRegistry().clear();
    CurrentScanCategory = 0;
  }
};
}  // namespace

// No RootKey is set here, so the search takes root zero. The fixture lists the roots in a
// different order from the expected one, which shows that the order comes from the walk and not
// from the loaded text.
TEST_F(HostRegistry, RootZeroWalksAllRootsInOrderWithoutTheirStartValues) {
  ASSERT_TRUE(host::memoryRegistry().loadText(
      L"REGEDIT4\n"
      L"[HKEY_USERS\\W\\u]\n\"v\"=\"x\"\n"
      L"[HKEY_CLASSES_ROOT\\W\\c]\n"
      L"[HKEY_CURRENT_CONFIG\\W\\cc]\n"
      L"[HKEY_LOCAL_MACHINE\\W]\n\"startvalue\"=\"C:\\\\x\"\n"
      L"[HKEY_LOCAL_MACHINE\\W\\m]\n"
      L"[HKEY_CURRENT_USER\\W\\h]\n"));
  Keys rec;
  RegBrizel_ScanEngCM search(rec);
  search.SubKey(L"W");
  search.SearchFlags(3);
  search.DoSearch();
  const std::vector<std::wstring> expected = {
      L"HKEY_CLASSES_ROOT\\W\\c",  L"HKEY_CURRENT_USER\\W\\h", L"HKEY_LOCAL_MACHINE\\W\\m",
      L"HKEY_USERS\\W\\u",         L"HKEY_USERS\\W\\u [v]",    L"HKEY_CURRENT_CONFIG\\W\\cc",
  };
  EXPECT_EQ(rec.keys, expected);
  EXPECT_TRUE(rec.finished);

  // The host registry saves what it holds as text that loads back the same.
  std::wstring saved = host::memoryRegistry().saveText();
  // Emptied first, so that the second text must supply everything and cannot pass on entries left
  // from the first load.
  host::memoryRegistry().clear();
  ASSERT_TRUE(host::memoryRegistry().loadText(saved));
  EXPECT_EQ(host::memoryRegistry().saveText(), saved);
  EXPECT_NE(saved.find(L"[HKEY_USERS\\W\\u]\r\n\"v\"=\"x\"\r\n"), std::wstring::npos);
}

TEST_F(HostRegistry, DeepScanExclusionsApplyOnlyInTheDeepScan) {
  ASSERT_TRUE(host::memoryRegistry().loadText(
      L"REGEDIT4\n"
      L"[HKEY_CURRENT_USER\\appevents\\x]\n"
      L"[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\UserAssist\\y]\n"
      L"[HKEY_CURRENT_USER\\Other]\n"));
  // Uses a new search for each call and starts at the root of the current user, as no subkey is
  // set. The result is the number of key events.
  auto walk = [] {
    Keys rec;
    RegBrizel_ScanEngCM search(rec);
    search.RootKey(kHkeyCurrentUser);
    search.DoSearch();
    return rec.keys.size();
  };
  CurrentScanCategory = 12;
  // Ten keys: appevents and x, the six from Software down to UserAssist, then y and Other.
  EXPECT_EQ(walk(), 10u);
  CurrentScanCategory = 14;
  EXPECT_EQ(walk(), 6u);  // AppEvents with its child and UserAssist with its child are left out
  CurrentScanCategory = 0;
}

TEST_F(HostRegistry, UnreadableKeysAreSkippedSilently) {
  ASSERT_TRUE(host::memoryRegistry().loadText(
      L"REGEDIT4\n[HKEY_CURRENT_USER\\S\\a\\deep]\n[HKEY_CURRENT_USER\\S\\b]\n\"v\"=\"C:\\\\x\"\n"));
  // The denied key is still listed, but its child "deep" is not, and the walk goes on to S\b.
  host::memoryRegistry().denyAccess(kHkeyCurrentUser, L"S\\a");
  Keys rec;
  RegBrizel_ScanEngCM search(rec);
  search.RootKey(kHkeyCurrentUser);
  search.SubKey(L"S");
  search.SearchFlags(2);
  search.DoSearch();
  const std::vector<std::wstring> expected = {L"HKEY_CURRENT_USER\\S\\a", L"HKEY_CURRENT_USER\\S\\b",
                                              L"HKEY_CURRENT_USER\\S\\b [v]"};
  EXPECT_EQ(rec.keys, expected);
  EXPECT_TRUE(rec.finished);
  // The search object is still alive here, so the handles must have been closed by the walk
  // itself, not by a destructor.
  EXPECT_EQ(host::memoryRegistry().openHandleCount(), 0u);
}
