#include <gtest/gtest.h>

#include "common/CheckPathExistM.h"
#include "common/PlaySoundsM.h"
#include "platform/shell.h"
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

TEST(CheckPathExist, APathOnADriveThatIsNotThereIsMissing) {
  // Q: is not there (under Wine only C: is).
  EXPECT_EQ(platform::files().driveType(L'Q'), platform::DriveType::NoRootDir);
  EXPECT_FALSE(CheckPathExist(L"Q:\\Games\\game.exe"));
  EXPECT_FALSE(CheckPathExist(L"C:\\surely\\not\\here.exe"));
}

namespace {
struct CountingShell : platform::Shell {
  bool open(const platform::ShellRequest&) override { return false; }
  bool playSound(std::wstring_view path) override {
    played.emplace_back(path);
    return true;
  }
  bool shutdownWindows() override { return false; }
  std::vector<std::wstring> played;
};
}  // namespace

// A sound file that is not there plays nothing, also on a drive that is
// not there.
TEST(PlaySounds, OnlyASoundFileThatIsThereIsPlayed) {
  CountingShell shell;
  platform::setShell(&shell);
  PlaySoundsM::InitSoundPaths(L"Q:\\Zentravio");
  PlaySoundsM::PlayClickSound();
  testing_support::ScratchFolder dir(L"sounds");
  PlaySoundsM::InitSoundPaths(dir.path());
  PlaySoundsM::PlayFormLoadSound();
  dir.touch(L"Sounds\\Click.wav");
  PlaySoundsM::PlayClickSound();
  platform::setShell(nullptr);
  EXPECT_EQ(shell.played, std::vector<std::wstring>{dir / L"Sounds\\Click.wav"});
}
