// The registry-editor jump against Wine's own regedit: started at the key,
// and moved to another key while it runs; with a value name the value is
// selected in the value list. The editor is closed afterwards.

#include <windows.h>

#include <gtest/gtest.h>

#include "forms/OtherProgram.h"
#include "platform/registry.h"
#include "regscrub/RegEditKeyM_win32.h"
#include "regscrub/core/RegEditKeyM.h"
#include "platform/textcase.h"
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

  // Values: by name (without regard to case), "@" for the default value,
  // which the editor lists first, and a name that is not there, which
  // leaves the first row selected.
  auto setString = [](const std::wstring& path, const wchar_t* name) {
    platform::RegKey k;
    ASSERT_EQ(platform::registry().createKey(platform::kHkeyCurrentUser, path, *k.put()), platform::kErrorSuccess);
    platform::registry().setValue(k.get(), name, platform::kRegSz, platform::toRegString(L"x"));
  };
  for (auto* name : {L"Alpha", L"Beta", L"Beta2", L""}) setString(key.path() + L"\\Deep\\Deeper", name);
  setString(key.path(), L"Beta");
  const std::wstring deeper = key.fullPath() + L"\\Deep\\Deeper";
  struct Case {
    const wchar_t* asked;
    int row;  // -1: the row named as asked
  } cases[] = {{L"Beta", -1}, {L"alpha", -1}, {L"@", 0}, {L"Missing", 0}};
  for (auto& c : cases) {
    RegEditKeyM::OpenKeyInRegEdit(key.fullPath() + L"\\Other");  // away first
    RegEditKeyM::OpenKeyInRegEdit(deeper, c.asked);
    EXPECT_EQ(RegEditKeyM::SelectedKeyPath(editor), deeper);
    forms::OtherProgramList list(editor);
    ASSERT_TRUE(list.readable());
    std::wstring want = c.row < 0 ? std::wstring(c.asked) : list.text(c.row);
    EXPECT_TRUE(platform::equalsNoCase(RegEditKeyM::SelectedValueName(editor), want))
        << "asked for " << std::string(c.asked, c.asked + wcslen(c.asked));
  }
  // A key that is not there: no value of a key above it is selected.
  RegEditKeyM::OpenKeyInRegEdit(key.fullPath() + L"\\Nope", L"Beta");
  EXPECT_EQ(RegEditKeyM::SelectedKeyPath(editor), key.fullPath());
  EXPECT_EQ(RegEditKeyM::SelectedValueName(editor), L"");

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
