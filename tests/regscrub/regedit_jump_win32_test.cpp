// The registry-editor jump against Wine's own regedit: started at the key,
// and moved to another key while it runs. The editor is closed afterwards.

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "regscrub/RegEditKeyM_win32.h"
#include "regscrub/core/RegEditKeyM.h"
#include "support/scratch.h"

TEST(RegEditJump, ShowsTheKeyWhenStartedAndWhenRunning) {
  testing_support::ScratchKey key(L"jump");
  platform::RegKey k;
  platform::registry().createKey(platform::kHkeyCurrentUser, key.path() + L"\\Deep\\Deeper", *k.put());
  k.reset();
  platform::registry().createKey(platform::kHkeyCurrentUser, key.path() + L"\\Other", *k.put());
  k.reset();
  ASSERT_FALSE(FindWindowW(L"RegEdit_RegEdit", nullptr)) << "another registry editor is running";

  RegEditKeyM::OpenKeyInRegEdit(key.fullPath() + L"\\Deep\\Deeper");
  HWND editor = FindWindowW(L"RegEdit_RegEdit", nullptr);
  ASSERT_TRUE(editor);
  EXPECT_EQ(RegEditKeyM::SelectedKeyPath(editor), key.fullPath() + L"\\Deep\\Deeper");

  RegEditKeyM::OpenKeyInRegEdit(key.fullPath() + L"\\other");
  EXPECT_EQ(RegEditKeyM::SelectedKeyPath(editor), key.fullPath() + L"\\Other");
  // A key that is not there: the walk ends on the deepest one that is.
  RegEditKeyM::OpenKeyInRegEdit(key.fullPath() + L"\\Nope\\x");
  EXPECT_EQ(RegEditKeyM::SelectedKeyPath(editor), key.fullPath());

  DWORD pid = 0;
  GetWindowThreadProcessId(editor, &pid);
  HANDLE p = OpenProcess(SYNCHRONIZE, FALSE, pid);
  PostMessageW(editor, WM_CLOSE, 0, 0);
  if (p) {
    WaitForSingleObject(p, 10000);
    CloseHandle(p);
  }
}

TEST(RegEditJump, LastKeyText) {
  std::wstring_view rest = L"HKEY_CURRENT_USER\\\\Software\\X\\";
  EXPECT_EQ(RegEditKeyM::NextPart(rest), L"HKEY_CURRENT_USER");
  EXPECT_EQ(RegEditKeyM::NextPart(rest), L"Software");
  EXPECT_EQ(RegEditKeyM::NextPart(rest), L"X");
  EXPECT_EQ(RegEditKeyM::NextPart(rest), L"");
  EXPECT_TRUE(RegEditKeyM::LastKeyText(L"HKEY_USERS").ends_with(L"Computer\\HKEY_USERS"));
}
