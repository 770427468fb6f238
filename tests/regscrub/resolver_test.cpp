// The path resolver and placeholder expansion. The machine of the worked
// cases is built in a scratch folder: {W} stands for its Windows folder and
// {P} for its program files folder.

#include <gtest/gtest.h>

#include "common/QString.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/textcase.h"
#include "regscrub/engine/GetWinInfo.h"
#include "regscrub/engine/RegBrizel_ScanEngineM.h"
#include "support/scratch.h"

using namespace RegBrizel_ScanEngineM;
using testing_support::ScratchFolder;

namespace {

class Resolver : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::make_unique<ScratchFolder>(L"resolver");
    win = *dir / L"WINDOWS";
    prog = *dir / L"Program Files";
    for (auto f : {L"WINDOWS\\notepad.exe", L"WINDOWS\\system32\\shell32.dll", L"WINDOWS\\system32\\rundll32.exe",
                   L"WINDOWS\\Media\\chimes.wav", L"Program Files\\App\\app.exe"})
      dir->touch(f);
    savedWinDir = GetWinInfo::WinDir;
    savedDrive = GetWinInfo::SystemDrive;
    GetWinInfo::WinDir = win;
    GetWinInfo::SystemDrive = win.substr(0, 2);
  }
  void TearDown() override {
    GetWinInfo::WinDir = savedWinDir;
    GetWinInfo::SystemDrive = savedDrive;
    dir.reset();
  }
  std::wstring fill(std::wstring text) const {
    text = QString::QReplace(text, L"{W}", win);
    return QString::QReplace(text, L"{P}", prog);
  }

  std::unique_ptr<ScratchFolder> dir;
  std::wstring win, prog, savedWinDir, savedDrive;
};

}  // namespace

TEST_F(Resolver, WorkedCases) {
  struct Row {
    const wchar_t* registry;
    const wchar_t* expected;
  } rows[] = {
      {L"{P}\\App\\app.exe", L""},
      {L"\"{P}\\App\\app.exe\" /min", L""},
      {L"\"{P}\\Old\\old.exe\" /min", L"{P}\\Old\\old.exe"},
      {L"{P}\\Old\\old.exe -silent", L"{P}\\Old\\old.exe"},
      {L"{P}\\App\\old.exe \"%1\"", L"{P}\\App\\old.exe"},
      {L"{P}\\App\\gone.exe,0", L"{P}\\App\\gone.exe"},
      {L"{P}\\App\\app.exe,0", L""},
      {L"{W}\\system32\\shell32.dll,-21787", L""},
      {L"{W}\\system32\\gone.dll,-21787", L"{W}\\system32\\gone.dll"},
      {L"{W}\\system32\\rundll32.exe shell32.dll,Control_RunDLL", L"{W}\\system32\\rundll32.exe shell32.dll"},
      {L"rundll32.exe shell32.dll,Control_RunDLL", L""},
      {L"rundll32.exe {W}\\system32\\missing.dll,Entry", L"{W}\\system32\\missing.dll"},
      {L"%SystemRoot%\\system32\\shell32.dll", L"{W}\\system32\\shell32.dll"},
      {L"%SystemRoot%\\System32\\gone.exe -k netsvcs", L"{W}\\System32\\gone.exe"},
      {L"%windir%\\gone.exe %1", L"{W}\\gone.exe"},
      {L"%CommonProgramFiles%\\x.dll", L""},
      {L"\\??\\{W}\\gone.sys", L"{W}\\gone.sys"},
      {L"file://{W}\\gone.htm", L"{W}\\gone.htm"},
      {L"{W}\\gone.exe /c \"C:\\x y\\z.txt\"", L""},
      {L"C:\\Gone Folder\\tool.exe;C:\\Other\\x.exe", L""},
      {L"{P}\\App\\missing (2).exe", L"{P}\\App\\missing (2).exe"},
      {L"{{P}\\App\\gone.exe}", L"{P}\\App\\gone.exe"},
      {L"{P}\\New~Folder\\x.exe", L"{P}\\New~Folder\\x.exe"},
      {L"{P}\\Gone\\", L"{P}\\Gone\\"},
      {L"notepad.exe", L""},
      {L"http://example.com/x.exe", L""},
      {L"{P}", L""},                 // an existing folder
      {L"\"", L""},
      {L" \" \"  ", L""},
      {L"   ", L""},
  };
  for (auto& r : rows) {
    std::wstring text = fill(r.registry);
    EXPECT_EQ(ResolveFilePath(text), fill(r.expected)) << text;
  }
  // Doubled backslashes are undone. Wine (like the host) already finds
  // the doubled path at the first probe; either way the entry is valid.
  std::wstring doubled = QString::QReplace(win, L"\\", L"\\\\") + L"\\\\notepad.exe";
  std::wstring resolved = ResolveFilePath(doubled);
  EXPECT_TRUE(resolved.empty() || resolved == win + L"\\notepad.exe") << resolved;
  doubled = QString::QReplace(win, L"\\", L"\\\\") + L"\\\\gone.exe";
  EXPECT_EQ(ResolveFilePath(doubled), win + L"\\gone.exe");
}

TEST_F(Resolver, DrivesThatCannotBeJudgedAreLeftAlone) {
  // Q: is no drive here (under Wine only C: exists): its paths count as
  // existing, so nothing on them is reported.
  EXPECT_EQ(ResolveFilePath(L"Q:\\Games\\game.exe"), L"");
  EXPECT_EQ(ResolveFilePath(L"\"Q:\\Games\\game.exe\" -x"), L"");
}

TEST_F(Resolver, Pieces) {
  for (auto ok : {L"C:\\", L"c:\\x", L"z:\\a b"}) EXPECT_TRUE(IsDrivePath(ok)) << ok;
  for (auto bad : {L"", L"C:\\ x", L"C:\\\\x", L"C:\\%x", L"1:\\x", L"C:/x", L"C:"}) EXPECT_FALSE(IsDrivePath(bad)) << bad;

  EXPECT_EQ(TakeLastDrivePath(L"C:\\a.exe D:\\b.exe"), L"D:\\b.exe");
  EXPECT_EQ(TakeLastDrivePath(L"C:\\a.exe D:\\ b"), L"C:\\a.exe ");
  EXPECT_EQ(TakeLastDrivePath(L"no drive here"), L"no drive here");
  EXPECT_EQ(TakeLastDrivePath(L":\\x"), L":\\x");
  EXPECT_EQ(TakeLastDrivePath(L"x :\\ y :\\ z"), L" :\\ y");

  std::wstring text = L"  " + win + L"\\notepad  ";
  EXPECT_TRUE(ExistsAsExeOrDll(text));
  EXPECT_EQ(text, win + L"\\notepad");
  text = win + L"\\system32\\shell32";
  EXPECT_TRUE(ExistsAsExeOrDll(text));
  text = win + L"\\nothing";
  EXPECT_FALSE(ExistsAsExeOrDll(text));

  EXPECT_EQ(CutAtInvalidChar(L"C:\\a:b"), L"C:\\a");
  EXPECT_EQ(CutAtInvalidChar(L"C:\\a/b"), L"C:\\a");
  EXPECT_EQ(CutAtInvalidChar(L"C:\\a\"b"), L"C:\\a");
  EXPECT_EQ(CutAtInvalidChar(L"C:\\a|b"), L"C:\\a");
  EXPECT_EQ(CutAtInvalidChar(L"C:\\ab"), L"C:\\ab");
}

TEST_F(Resolver, PlaceholderExpansion) {
  auto& sys = platform::system();
  const std::wstring temp = sys.environment(L"TEMP").value_or(L"");
  const std::wstring tmp = sys.environment(L"TMP").value_or(L"");
  const std::wstring drive = win.substr(0, 2);
  struct Row {
    std::wstring text, expected;
  } rows[] = {
      {L"%SystemRoot%\\system32", win + L"\\system32"},
      {L"%systemroot%\\system32", win + L"\\system32"},
      {L"%ProgramFilesDir%\\App", drive + L"\\Program Files\\App"},
      {L"%MediaPathUnexpanded%", win + L"\\Media"},
      {L"%CommonFilesDir%", drive + L"\\Program Files\\Common Files"},
      {L"%CommonProgramFiles%\\x.dll", L"%CommonProgramFiles%\\x.dll"},
      {L"100%", L"100%"},
      {L"%TEMP%%TMP%", temp + tmp},
      {L"", L""},
      {L"A%HOMEDRIVE%b", L"A" + drive + L"b"},
  };
  for (auto& r : rows) EXPECT_EQ(ExpandEnvPlaceholders(r.text), r.expected) << r.text;

  // The system's own names for the program files folders win over the
  // English ones.
  GetWinInfo::ProgramFilesDir = L"D:\\Programme";
  GetWinInfo::CommonFilesDir = L"D:\\Programme\\Gemeinsame Dateien";
  EXPECT_EQ(ExpandEnvPlaceholders(L"%ProgramFiles%\\a;%CommonFilesDir%\\b"),
            L"D:\\Programme\\a;D:\\Programme\\Gemeinsame Dateien\\b");
  GetWinInfo::ProgramFilesDir.clear();
  GetWinInfo::CommonFilesDir.clear();
}

TEST(SearchTests, SkipWordsAndTokens) {
  EXPECT_TRUE(HasSkipWord(L"C:\\WINDOWS\\System32\\SvcHost.exe"));
  EXPECT_TRUE(HasSkipWord(L"c:\\x\\gemeinsame dateien\\y"));
  EXPECT_FALSE(HasSkipWord(L"C:\\x.exe"));
  EXPECT_TRUE(HasEnvToken(L"%SYSTEMROOT%\\x"));
  EXPECT_FALSE(HasEnvToken(L"%CommonProgramFiles%"));
}

// The one-pass test of the search answers as the tests one word at a time
// do: whether a skip word or a token occurs, and how many words are tried
// (and messages run) before the first that occurs.
TEST(SearchTests, OnePassAgreesWithWordByWord) {
  const std::vector<std::wstring_view> skipWords = {
      L"svchost", L"%CLRVERSION%", L"hiberfil.sys", L"pagefile.sys",
      L"rundll32", L"rundll.exe", L"directdb.dll", L"Gemeinsame Dateien"};
  const std::vector<std::wstring_view> tokens = {
      L"%CommonFilesDir%", L"%DevicePath%", L"%MediaPath%", L"%MediaPathUnexpanded%", L"%ProgramFilesDir%",
      L"%ProgramFilesPath%", L"%ProgramFiles%", L"%WallPaperDir%", L"%SystemDrive%", L"%SystemRoot%",
      L"%windir%", L"%TEMP%", L"%TMP%", L"%USERPROFILE%", L"%HOMEDRIVE%", L"%APPDATA%", L"%ALLUSERSPROFILE%"};
  // Word by word: each one the text can hold and that does not occur lets
  // messages run once.
  auto byWords = [&](std::wstring_view text, const std::vector<std::wstring_view>& words, int& pumps) {
    pumps = 0;
    for (auto w : words) {
      if (text.size() < w.size()) continue;
      if (platform::toLower(text).find(platform::toLower(w)) != std::wstring::npos) return true;
      ++pumps;
    }
    return false;
  };
  const std::wstring_view pieces[] = {
      L"",          L"C:\\",        L"c:\\Program Files\\", L"SVCHOST",    L"svchos",       L"%TMP%",
      L"%tmp",      L"%SystemRoot%", L"%w\u0130ndir%",         L"rundll.ex", L"RunDll32.exe", L"\u0130",
      L"\u00e9:\\", L"pagefile.sy", L"%ProgramFiles%",       L"%",         L"gemeinsame dateien", L"x",
      L"%ALLUSERSPROFILE%", L"directdb.dll", L"hiberfil.SYS", L"%ProgramFilesPath%",
  };
  for (auto a : pieces)
    for (auto b : pieces)
      for (auto c : {std::wstring_view(), std::wstring_view(L"tool.exe /quiet"), std::wstring_view(L"%TEMP")}) {
        std::wstring text = std::wstring(a) + std::wstring(b) + std::wstring(c);
        SCOPED_TRACE(testing::Message() << "text [" << std::string(text.begin(), text.end()) << "]");
        Candidates r, tokensAlone;
        FindCandidates(text, r);
        int skipPumps = 0, envPumps = 0;
        bool skip = byWords(text, skipWords, skipPumps);
        EXPECT_EQ(r.skipWord, skip);
        EXPECT_EQ(r.skipPumps, skipPumps);
        // Tokens alone, as HasEnvToken asks; together only without a skip word.
        FindCandidates(text, tokensAlone, kFindEnvTokens);
        EXPECT_EQ(tokensAlone.envToken, byWords(text, tokens, envPumps));
        EXPECT_EQ(tokensAlone.envPumps, envPumps);
        if (!skip) {
          EXPECT_EQ(r.envToken, tokensAlone.envToken);
          EXPECT_EQ(r.envPumps, envPumps);
        }
      }
}

// The scan judges what it can look at; a drive that is not there counts
// as existing, so nothing on it is reported.
TEST(ScanPathJudgement, DrivesThatCannotBeLookedAtCountAsExisting) {
  ScratchFolder dir(L"scanpath");
  dir.touch(L"here.exe");
  EXPECT_EQ(platform::files().driveType(L'Q'), platform::DriveType::NoRootDir);
  struct Case {
    std::wstring path;
    bool exists;
  } cases[] = {
      {L"Q:\\Games\\game.exe", true},
      {L"C:\\surely\\not\\here.exe", false},
      {dir / L"here.exe", true},
      {dir / L"gone.exe", false},
      {L"", false},
  };
  for (auto& c : cases) EXPECT_EQ(ScanPathExists(c.path), c.exists) << std::string(c.path.begin(), c.path.end());
}
