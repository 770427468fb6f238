// The classification of search hits, against a scratch folder that plays
// the disk: {S} is the folder, {W} the Windows folder inside it.

#include <gtest/gtest.h>

#include <cwchar>

#include "common/QString.h"
#include "platform/textcase.h"
#include "regscrub/core/HitClassifier.h"
#include "regscrub/engine/GetWinInfo.h"
#include "support/scratch.h"

using namespace scan;

namespace {

constexpr wchar_t HKCR[] = L"HKEY_CLASSES_ROOT";
constexpr wchar_t HKCU[] = L"HKEY_CURRENT_USER";
constexpr wchar_t HKLM[] = L"HKEY_LOCAL_MACHINE";
constexpr wchar_t HKU[] = L"HKEY_USERS";
constexpr wchar_t RUN[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t LMRUN[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// One search hit and the verdict expected for it. The name and value may hold {S} and {W}, which
// are filled in before use; the key is taken literally.
struct Row {
  const wchar_t* root;
  const wchar_t* key;
  const wchar_t* name;
  const wchar_t* value;
  // What the search matched. Rows with 0 stand for a key name and carry "*" as their data; 1 and 2
  // stand for a value's name and its data.
  int foundType;
  int running;    // category that runs
  // Either 0 or the same number as the running category: a hit is judged by the rules of the
  // category that runs, never moved to another.
  int category;   // 0: dropped
  // Not compared for dropped rows, which is why they leave it as {}.
  Risk risk;
};

// Gives each test its own small disk, so whether a path exists depends only on what SetUp creates.
class Classify : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::make_unique<testing_support::ScratchFolder>(L"classify");
    // These paths, and the folder made next, are the ones the rows may treat as present. The font
    // lies below WIN so that the bare name "arial.ttf" can be found in the Windows folder's Fonts,
    // while "gone.ttf" cannot.
    for (auto f : {L"tool.exe", L"Help\\app.hlp", L"WIN\\Fonts\\arial.ttf", L"App\\app.exe", L"lib.dll"}) dir->touch(f);
    dir->mkdir(L"Shell");
    // WinDir is static and shared by the whole process. Without the restore in TearDown, later
    // tests would look for Windows in a deleted scratch folder.
    savedWinDir = GetWinInfo::WinDir;
    GetWinInfo::WinDir = *dir / L"WIN";
  }
  void TearDown() override {
    GetWinInfo::WinDir = savedWinDir;
    dir.reset();
  }
  std::wstring fill(const wchar_t* text) const {
    std::wstring t = QString::QReplace(text, L"{W}", *dir / L"WIN");
    return QString::QReplace(t, L"{S}", dir->path());
  }
  std::unique_ptr<testing_support::ScratchFolder> dir;
  std::wstring savedWinDir;
};

}  // namespace

TEST_F(Classify, RulesByRootKeyAndCategory) {
  // Most groups pair a missing target, which is reported, with an existing one, which is dropped.
  // Some rows differ in one point only. The same missing icon is Medium under HKEY_CLASSES_ROOT
  // and High under HKEY_LOCAL_MACHINE. In the deep scan a missing .DLL is High and a .txt Medium.
  // Start-up data of blanks is reported, but empty data under OptionalComponents is not. For help
  // files the value gives the folder and the name the file, so "{S}\Help" with "gone.chm" is
  // tested as one path.
  const Row rows[] = {
      // Start-up
      {HKCU, RUN, L"Tool", L"{S}\\gone.exe /min", 1, 1, 1, Risk::High},
      {HKCU, RUN, L"Tool", L"\"{S}\\tool.exe\" /min", 1, 1, 0, {}},
      {HKCU, RUN, L"Tool", L"{S}\\tool -x", 2, 1, 0, {}},  // exists with ".exe"
      {HKCU, RUN, L"Blank", L"   ", 2, 1, 1, Risk::High},
      {HKCU, RUN, L"Bare", L"notepad.exe", 2, 1, 0, {}},
      {HKCU, RUN, L"Sub", L"*", 0, 1, 0, {}},
      {HKCU, RUN, L"OptionalComponents", L"", 1, 1, 0, {}},
      {HKCU, RUN, L"Sync", L"{S}\\MobSync.exe", 2, 1, 0, {}},
      {HKLM, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnceEx\\0001", L"x", L"{S}\\gone.exe", 2, 1, 0, {}},
      {HKLM, LMRUN, L"x", L"{S}\\gone.exe", 2, 1, 1, Risk::High},
      // Shared DLLs, by value name; a leading backslash is not part of the path
      {HKLM, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDlls", L"\\{S}\\gone.dll", L"0x00000001(1)", 1, 2, 2,
       Risk::High},
      {HKLM, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDlls", L"{S}\\lib.dll", L"0x00000001(1)", 1, 2, 0, {}},
      // Installer
      {HKCR, L"Installer\\Products\\ABC", L"ProductIcon", L"{S}\\gone.ico", 2, 3, 3, Risk::Medium},
      {HKLM, L"SOFTWARE\\Classes\\Installer\\Products\\ABC", L"ProductIcon", L"{S}\\gone.ico", 2, 3, 3, Risk::High},
      {HKLM, L"Software\\Microsoft\\Windows\\CurrentVersion\\Installer\\Folders", L"{S}\\GoneDir\\", L"", 1, 3, 3,
       Risk::High},
      // Add/Remove, application paths and events: from the last drive path on
      {HKLM, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\App", L"UninstallString",
       L"\"{S}\\gone.exe\" /x", 2, 4, 4, Risk::High},
      {HKLM, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\app.exe", L"", L"{S}\\App\\app.exe", 2, 8, 0, {}},
      {HKLM, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\old.exe", L"", L"{S}\\Old\\old.exe", 2, 8, 8,
       Risk::High},
      {HKCU, L"AppEvents\\Schemes\\Apps\\.Default\\Ding\\.Current", L"", L"{S}\\ding.wav", 2, 9, 9, Risk::High},
      {HKU, L".DEFAULT\\AppEvents\\Schemes\\Apps\\x", L"", L"{S}\\ding.wav", 2, 9, 9, Risk::High},
      // Fonts, help files
      {HKLM, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", L"Arial (TrueType)", L"arial.ttf", 1, 6, 0, {}},
      {HKLM, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", L"Gone (TrueType)", L"gone.ttf", 1, 6, 6,
       Risk::High},
      {HKLM, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", L"X", L"{S}\\Fonts\\x.ttf", 1, 6, 6, Risk::High},
      // Paths in the system's namespace: judged by their Win32 form, left
      // alone where they have no drive (Wine registers its fonts so)
      {HKLM, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", L"Unix", L"\\??\\unix\\usr\\share\\fonts\\a.ttf",
       1, 6, 0, {}},
      {HKLM, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", L"Nt", L"\\??\\{W}\\Fonts\\arial.ttf", 1, 6, 0,
       {}},
      {HKLM, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", L"NtGone", L"\\??\\{S}\\Fonts\\gone.ttf", 1, 6,
       6, Risk::High},
      {HKLM, L"SOFTWARE\\Microsoft\\Windows\\Help", L"app.hlp", L"{S}\\Help\\", 2, 7, 0, {}},
      {HKLM, L"SOFTWARE\\Microsoft\\Windows\\Help", L"app.hlp", L"{S}\\Help", 2, 7, 0, {}},
      {HKLM, L"SOFTWARE\\Microsoft\\Windows\\HTML Help", L"gone.chm", L"{S}\\Help", 2, 7, 7, Risk::Low},
      // Shared tools: name or data, never a key name
      {HKLM, L"SOFTWARE\\Microsoft\\Shared Tools\\X", L"{S}\\gone.exe", L"1", 1, 10, 10, Risk::High},
      {HKLM, L"SOFTWARE\\Microsoft\\Shared Tools\\X", L"Path", L"{S}\\gone.exe", 2, 10, 10, Risk::High},
      {HKLM, L"SOFTWARE\\Microsoft\\Shared Tools", L"{S}\\gone", L"*", 0, 10, 0, {}},
      // Shell folders
      {HKLM, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", L"Fonts",
       L"%SystemRoot%\\NoFonts", 2, 11, 11, Risk::High},
      {HKLM, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", L"Mine", L"{S}\\Shell", 2, 11,
       0, {}},
      // ActiveX
      {HKCR, L"CLSID\\{1}\\InprocServer32", L"", L"{S}\\gone.dll", 2, 12, 12, Risk::High},
      {HKCR, L"TypeLib\\{1}\\1.0\\0\\win32", L"", L"{S}\\lib.dll", 2, 12, 0, {}},
      // Deep scan, whatever the key
      {HKLM, L"Software\\Classes\\Applications\\x", L"", L"{S}\\Old\\lib.DLL", 2, 14, 14, Risk::High},
      {HKCU, L"SOFTWARE\\Vendor", L"{S}\\Old\\readme.txt", L"x", 1, 14, 14, Risk::Medium},
      {HKCU, L"SOFTWARE\\Vendor", L"{S}\\Old", L"*", 0, 14, 0, {}},
      {HKCU, L"SOFTWARE\\Vendor", L"Tool", L"{S}\\tool", 2, 14, 0, {}},  // exists with ".exe"
      // No rule for the key
      {HKLM, L"SOFTWARE\\Other", L"x", L"{S}\\gone.exe", 2, 12, 0, {}},
  };
  // The ignore list is empty, so a row can be dropped only by the rules themselves.
  HitClassifier classifier({}, *dir / L"WIN");
  for (auto& r : rows) {
    Hit hit{r.root, r.key, fill(r.name), fill(r.value), r.foundType};
    auto row = classifier.classify(hit, r.running);
    std::wstring what = std::wstring(r.key) + L" [" + hit.name + L"] [" + hit.value + L"]";
    // A dropped hit comes back as an empty result, so the loop must move on before the fields are
    // read.
    if (r.category == 0) {
      EXPECT_FALSE(row) << what;
      continue;
    }
    // Fatal, because the lines below dereference the result. A failure here ends the test and
    // leaves the later rows unchecked.
    ASSERT_TRUE(row) << what;
    EXPECT_EQ(row->category, r.category) << what;
    EXPECT_EQ(row->risk, r.risk) << what;
    EXPECT_EQ(row->root, hit.root);
    EXPECT_EQ(row->key, hit.key);
    EXPECT_EQ(row->valueName, hit.name);  // as found, leading "\" included
    EXPECT_EQ(row->valueData, hit.value);
  }
}

// "UPDATE" occurs in the name "AppUpdater" once case is ignored, so that hit is dropped. The
// second hit has it only in its path and stays. The last line classifies the first hit again with
// an empty list and gets a row, which shows that the list, not the missing file, caused the drop.
TEST_F(Classify, IgnoreListTestsTheNameOnly) {
  HitClassifier classifier({L"UPDATE"}, *dir / L"WIN");
  Hit byName{HKCU, RUN, L"AppUpdater", fill(L"{S}\\gone.exe"), 2};
  Hit byData{HKCU, RUN, L"Tool", fill(L"{S}\\update\\gone.exe"), 2};
  EXPECT_FALSE(classifier.classify(byName, 1));
  EXPECT_TRUE(classifier.classify(byData, 1));
  EXPECT_TRUE(HitClassifier({}, L"").classify(byName, 1));
}

// Any piece of the name, in any case, against entries of every length.
TEST(IgnoreMatch, PiecesOfTheNameInAnyCase) {
  // The lower-case "zt" shows that entries are folded as well as names. The entry of two blanks is
  // searched for as it stands, untrimmed: it is in "two  blanks" but not in "one blank". The last
  // entry is longer than every name tested, so it can never match.
  HitClassifier classifier({L"UPDATE", L"zt", L"  ", L"LONGER THAN THE NAME"}, L"");
  struct Row {
    const wchar_t* name;
    bool ignored;
  } rows[] = {
      {L"AppUpdater", true}, {L"update", true}, {L"aZTb", true},   {L"two  blanks", true},
      {L"one blank", false}, {L"Updat", false}, {L"", false},      {L"Z", false},
  };
  for (auto& r : rows) EXPECT_EQ(classifier.IsIgnored(r.name), r.ignored) << std::string(r.name, r.name + wcslen(r.name));
  // One empty entry therefore makes the classifier ignore every name.
  EXPECT_TRUE(HitClassifier({L""}, L"").IsIgnored(L"x")) << "an empty entry is in every text";
}

// Entries that begin with other entries, that share their first
// characters with a name and part from it later, and short ones: the list
// finds what a plain search of every entry in the name finds.
TEST(IgnoreMatch, SameAsSearchingEveryEntry) {
  // Chosen to upset a search that walks entries by shared beginnings. "abcd" follows ABCZ for
  // three characters and then parts from it; "xxy" fails at its first X and must start again at
  // the second to find XY. Seven Zs miss the entry of eight, nine contain it. "xABDx" must match
  // ABD although the longer ABDE does not fit.
  const std::vector<std::wstring> entries = {L"ABCZ", L"ABD", L"ABDE", L"XY", L"XYZW", L"Q", L"LONG ENTRY ONE",
                                             L"LONG ENTRY", L"LONG ENTRX", L"\u00E9T\u00E9", L"ZZZZZZZZ"};
  HitClassifier classifier(entries, L"");
  const wchar_t* names[] = {L"abcd",    L"xabcz",      L"abd",          L"ab",         L"x y",        L"xxy",
                            L"a long entr", L"a long entry!", L"long entrx", L"\u00C9T\u00C9", L"ZZZZZZZ",
                            L"q",       L"zzzzzzzzz", L"xABDx",          L"ABC"};
  for (const wchar_t* name : names) {
    // Name and entries go through the same upper-casing before the plain search, so the accented
    // pair is compared by the platform's case rules, not by ASCII ones.
    std::wstring upper = platform::toUpper(name);
    bool expected = false;
    for (auto& e : entries) expected = expected || upper.find(platform::toUpper(e)) != std::wstring::npos;
    EXPECT_EQ(classifier.IsIgnored(name), expected) << std::string(name, name + wcslen(name));
  }
}

// Uses the static function, which needs no ignore list, Windows folder or scratch disk. The row
// carries a key with empty value name and data, and counts as a whole key.
TEST(ClassifyFileExtension, WholeKeyRowWithMediumRisk) {
  auto row = HitClassifier::classifyFileExtension(HKCU, L"Software\\X\\.abc\\OpenWithList");
  EXPECT_EQ(row.category, 5);
  EXPECT_EQ(row.risk, Risk::Medium);
  EXPECT_TRUE(row.isWholeKey());
  EXPECT_TRUE(row.valueName.empty());
  EXPECT_TRUE(row.valueData.empty());
}
