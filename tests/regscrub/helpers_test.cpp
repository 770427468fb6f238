// Shell open, the sound player and the shutdown request, against the host's
// recording stand-ins (under Wine these would start programs, play sounds
// and end the prefix).

#include <gtest/gtest.h>

#include "common/PlaySoundsM.h"
#include "common/ShellModuleM.h"
#include "platform/files.h"
#include "platform/host.h"
#include "regscrub/backup/FixWithBackup.h"
#include "regscrub/core/PCRebootM.h"
#include "support/scratch.h"

using platform::host::recordingShell;

// Without parameters the operation is left empty; with them it is "open".
TEST(Helpers, ShellOpenUsesOpenOnlyWithParameters) {
  auto& shell = recordingShell();
  // The recorder is shared, so earlier entries are cleared to make the count and indexes below
  // belong to this test.
  shell.opened.clear();
  ShellModuleM::ShellOpen(L"C:\\Help.chm", L"");
  ShellModuleM::ShellOpen(L"regedit.exe", L"/s C:\\x.reg");
  ASSERT_EQ(shell.opened.size(), 2u);
  EXPECT_EQ(shell.opened[0].operation, L"");
  EXPECT_EQ(shell.opened[0].file, L"C:\\Help.chm");
  EXPECT_EQ(shell.opened[0].parameters, L"");
  EXPECT_EQ(shell.opened[0].show, platform::kSwShowNormal);
  EXPECT_EQ(shell.opened[1].operation, L"open");
  EXPECT_EQ(shell.opened[1].parameters, L"/s C:\\x.reg");
}

TEST(Helpers, SoundsPlayOnlyWhenTheirFileIsThere) {
  testing_support::ScratchFolder program(L"sounds");
  auto& shell = recordingShell();
  shell.played.clear();
  PlaySoundsM::InitSoundPaths(program.path());
  PlaySoundsM::PlayClickSound();
  PlaySoundsM::PlayFormLoadSound();
  EXPECT_TRUE(shell.played.empty());
  // The file appears after InitSoundPaths has run, yet the click now plays: its presence is
  // checked at each play. The form-load sound still has no file and stays silent.
  program.touch(L"Sounds\\Click.wav", "RIFF");
  PlaySoundsM::PlayClickSound();
  PlaySoundsM::PlayFormLoadSound();
  ASSERT_EQ(shell.played.size(), 1u);
  EXPECT_EQ(shell.played[0], program.path() + L"\\Sounds\\Click.wav");
}

TEST(Helpers, ShutdownGoesThroughThePlatform) {
  // Compares against the count so far, because the shared recorder may already hold requests.
  int before = recordingShell().shutdowns;
  PCRebootM::ShutDownWindows();
  EXPECT_EQ(recordingShell().shutdowns, before + 1);
}

// An entry that is there but cannot be read cannot be brought back, so it
// is not deleted either.
TEST(Helpers, UnreadableEntryIsNotBackedUpNorDeleted) {
  testing_support::ScratchKey key(L"unreadable");
  ASSERT_TRUE(key.load(L"[@\\Locked]\r\n\"v\"=\"C:\\\\x.exe\"\r\n[@\\Open]\r\n\"v\"=\"C:\\\\y.exe\"\r\n"));
  // Access must be denied before the fix runs, so that reading the value for the backup fails.
  platform::host::memoryRegistry().denyAccess(platform::kHkeyCurrentUser, key.path() + L"\\Locked");
  testing_support::ScratchFolder folder(L"unreadable");
  std::vector<FixListRow> rows = {
      {L"High", L"HKEY_CURRENT_USER", key.path() + L"\\Locked", L"v", L"C:\\x.exe", L"Startup"},
      {L"High", L"HKEY_CURRENT_USER", key.path() + L"\\Open", L"v", L"C:\\y.exe", L"Startup"},
  };
  auto outcome = FixRowsWithBackup(rows, folder.path() + L"\\Backup (2008-09-19 17,05,09)");
  // Access is given back before the dump, which has to read the locked key to show that its value
  // survived.
  platform::host::memoryRegistry().denyAccess(platform::kHkeyCurrentUser, key.path() + L"\\Locked", false);
  // One unreadable row does not fail the whole backup: the other row is saved and then deleted.
  // Results keep the order of the rows passed in.
  ASSERT_TRUE(outcome.backupWritten);
  EXPECT_EQ(outcome.rows[0], FixResult::NotBackedUp);
  EXPECT_EQ(outcome.rows[1], FixResult::Fixed);
  std::wstring left = key.dump();
  EXPECT_NE(left.find(L"x.exe"), std::wstring::npos);
  EXPECT_EQ(left.find(L"y.exe"), std::wstring::npos);
}
