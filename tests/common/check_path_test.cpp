#include <gtest/gtest.h>

#include "common/CheckPathExistM.h"
#include "platform/files.h"
#include "support/scratch.h"

using CheckPathExistM::CheckPathExist;

TEST(CheckPathExist, FilesFoldersAndNothing) {
  testing_support::ScratchFolder dir(L"checkpath");
  dir.touch(L"f\u00E9\u4E2D.exe");  // a name no ANSI code page holds whole
  EXPECT_TRUE(CheckPathExist(dir / L"f\u00E9\u4E2D.exe"));
  EXPECT_FALSE(CheckPathExist(dir / L"f??.exe"));
  EXPECT_TRUE(CheckPathExist(dir.path()));
  EXPECT_FALSE(CheckPathExist(dir / L"gone.exe"));
  EXPECT_FALSE(CheckPathExist(L""));
}

TEST(CheckPathExist, DrivesThatCannotBeLookedAtCountAsExisting) {
  // Q: is not there (under Wine only C: is), so nothing on it is judged.
  EXPECT_EQ(platform::files().driveType(L'Q'), platform::DriveType::NoRootDir);
  EXPECT_TRUE(CheckPathExist(L"Q:\\Games\\game.exe"));
  EXPECT_FALSE(CheckPathExist(L"C:\\surely\\not\\here.exe"));
}
