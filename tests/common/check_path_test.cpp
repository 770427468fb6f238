#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/CheckPathExistM.h"
#include "common/PathExistCache.h"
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

// While a scan runs, paths are judged from folder listings. Every shape of
// path must get the answer that the file system itself gives.
TEST(CheckPathExist, FolderListingsGiveTheFileSystemsAnswers) {
  testing_support::ScratchFolder dir(L"checkpath_cache");
  dir.touch(L"app.exe");
  dir.touch(L"caf\u00E9.txt");
  platform::files().createDirectory(dir / L"Sub");
  dir.touch(L"Sub\\inner.dll");
  const std::wstring shapes[] = {
      L"app.exe",          L"APP.EXE",         L"app.exe ",           L"app.exe.",          L"app.exe. .",
      L"gone.exe",         L"Sub",             L"sub\\INNER.dll",     L"Sub\\gone.dll",     L"Gone\\x.exe",
      L"Gone\\..\\app.exe", L"Gone\\nul",      L"nul",                L"NUL.txt",           L"app.exe\\x",
      L"app.exe /quiet",   L"Gone\\tool.exe /quiet", L"Sub/inner.dll", L"\\app.exe",         L"Sub\\\\inner.dll",
      L"APP~1.EXE",        L"caf\u00E9.txt",   L"CAF\u00C9.TXT",      L"Sub\\.\\inner.dll", L"Sub\\..\\app.exe",
      L"Sub\\",            L"Gone\\",          L"app.exe:stream",     L"Gone\\a:b",         L"com1",
  };
  std::vector<bool> plain;
  for (auto& shape : shapes) plain.push_back(CheckPathExist(dir / shape));
  CheckPathExistM::PathExistCache cache;
  for (std::size_t i = 0; i < std::size(shapes); ++i)
    EXPECT_EQ(CheckPathExist(dir / shapes[i]), plain[i]) << "path " << std::string(shapes[i].begin(), shapes[i].end());
  // Twice: the second answer comes from the listings taken the first time.
  for (std::size_t i = 0; i < std::size(shapes); ++i) EXPECT_EQ(CheckPathExist(dir / shapes[i]), plain[i]);
}

TEST(CheckPathExist, EachScanLooksAtTheFoldersAfresh) {
  testing_support::ScratchFolder dir(L"checkpath_fresh");
  {
    CheckPathExistM::PathExistCache scan;
    EXPECT_FALSE(CheckPathExist(dir / L"late.exe"));
  }
  dir.touch(L"late.exe");
  CheckPathExistM::PathExistCache nextScan;
  EXPECT_TRUE(CheckPathExist(dir / L"late.exe"));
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
