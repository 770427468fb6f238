// One rule for every entry point that wipes or shreds: a protected folder
// spelled any way the system accepts is refused by the privacy wipers, the
// browser clean's cookies step, the folder wipe, the file shred and the
// shred engine, and nothing in it changes. Natively the host stand-in's
// profile folders stand in; under Wine the prefix's own (where Documents
// and Music are links to the Linux home folder).

#include <gtest/gtest.h>

#include "common/SafePaths.h"
#include "fileshred/core/Shredder.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/textcase.h"
#include "privacy/core/BrowserTraces.h"
#include "privacy/core/CleanItems.h"
#include "privacy/core/Wipers.h"
#include "support/scratch.h"

#ifdef _WIN32
#include <windows.h>
#endif

using namespace platform;

namespace {

std::string narrow(std::wstring_view w) {
  std::string s;
  for (wchar_t c : w) s += c < 0x80 ? static_cast<char>(c) : '?';
  return s;
}

// The 8.3 name of an existing folder, as the system gives it.
std::wstring shortName(const std::wstring& path) {
#ifdef _WIN32
  wchar_t buffer[MAX_PATH];
  DWORD n = GetShortPathNameW(path.c_str(), buffer, MAX_PATH);
  if (n && n < MAX_PATH) return std::wstring(buffer, n);
#endif
  // The host stand-in makes short names from the first six letters of a
  // name that does not fit 8.3 already.
  auto slash = path.rfind(L'\\');
  std::wstring name = toUpper(path.substr(slash + 1));
  if (name.size() <= 8) return path;
  return path.substr(0, slash + 1) + name.substr(0, 6) + L"~1";
}

// Every spelling of `folder` that names it for the system.
std::vector<std::pair<std::string, std::wstring>> spellings(const std::wstring& folder) {
  const auto slash = folder.rfind(L'\\');
  const std::wstring parent = folder.substr(0, slash), name = folder.substr(slash + 1);
  return {
      {"as named", folder},
      {"trailing \\.", folder + L"\\."},
      {"\\.\\ before the name", parent + L"\\.\\" + name},
      {"doubled backslash", parent + L"\\\\" + name},
      {"trailing dot", folder + L"."},
      {"trailing blank", folder + L" "},
      {"trailing backslash", folder + L"\\"},
      {"other case", toUpper(folder)},
      {"down and back up", folder + L"\\sub\\.."},
      {"8.3 short name", shortName(folder)},
      {"\\\\?\\ form", L"\\\\?\\" + folder},
      {"device form", L"\\\\.\\" + folder},
      {"administrative share", L"\\\\localhost\\" + folder.substr(0, 1) + L"$" + folder.substr(2)},
      {"long UNC form", L"\\\\?\\UNC\\localhost\\" + folder.substr(0, 1) + L"$" + folder.substr(2)},
      {"unix form", L"\\\\?\\unix\\tmp"},
      {"unix form of the root", L"\\\\?\\unix\\"},
  };
}

struct Decoy {
  std::wstring path;
  explicit Decoy(const std::wstring& folder) : path(folder + L"\\zt_decoy_wipe_rules.txt") {
    std::string text = "the user's own file";
    files().writeFile(path, std::as_bytes(std::span(text)));
  }
  ~Decoy() { files().deleteFile(path); }
  bool intact() {
    auto bytes = files().readFile(path);
    return bytes && bytes->size() == 19;
  }
};

}  // namespace

TEST(WipeRules, EverySpellingOfAProtectedFolderIsRefusedEverywhere) {
  auto& sys = platform::system();
  for (Folder which : {Folder::Personal, Folder::Music, Folder::Desktop, Folder::UserProfile}) {
    const std::wstring folder = sys.folder(which);
    if (folder.empty() || !files().isDirectory(folder)) continue;
    Decoy decoy(folder);
    ASSERT_TRUE(decoy.intact()) << narrow(folder);
    for (auto& [what, path] : spellings(folder)) {
      SCOPED_TRACE(what + ": " + narrow(path));
      auto wiped = Wipers::WipeFolder(path);
      EXPECT_FALSE(wiped.ok());
      EXPECT_TRUE(Wipers::RefusedFolder(path).has_value());
      EXPECT_FALSE(Wipers::WipeFolderFiles(path).ok());
      CURLHistory history;
      EXPECT_FALSE(BrowserTraces::CleanBrowserTraces({}, history, {L"", path, L""}).ok());
      EXPECT_TRUE(WipeRefusal(path).has_value());
      Shredder shredder;
      shredder.passes = 1;
      WipeReport report;
      EXPECT_EQ(shredder.FolderShred(path, true, L"*", true, report), 0u);
      EXPECT_EQ(shredder.FileShred(path, report), 0u);
      EXPECT_EQ(report.shredded, 0);
      EXPECT_GE(report.failed.size(), 2u);
      clsShredder engine;
      engine.p_SourceFile = path;
      EXPECT_EQ(engine.File_Shred(), ShredOutcome::Refused);
      EXPECT_FALSE(engine.refusal.empty());
      // The report names the folder as it was given.
      ASSERT_FALSE(wiped.failures.empty());
      EXPECT_NE(wiped.failures[0].find(path), std::wstring::npos);
      ASSERT_TRUE(decoy.intact());
    }
  }
}

// A file that the Open dialog hands over in one of the forms that lead
// past the drive letters is refused by the file list's shred too; the same
// file as a plain drive path may go.
TEST(WipeRules, TheFileListRefusesWhatTheFolderWindowRefuses) {
  testing_support::ScratchFolder dir(L"rules_files");
  dir.touch(L"mine.txt", "chosen");
  const std::wstring file = dir / L"mine.txt";
  for (std::wstring path : {L"\\\\?\\" + file, L"\\\\.\\" + file, L"\\\\localhost\\C$" + file.substr(2),
                            std::wstring(L"\\\\?\\unix\\etc\\hostname"), std::wstring(L"\\\\?\\unix\\tmp")}) {
    SCOPED_TRACE(narrow(path));
    clsShredder engine;
    engine.p_SourceFile = path;
    EXPECT_EQ(engine.File_Shred(), ShredOutcome::Refused);
    EXPECT_NE(engine.refusal.find(path), std::wstring::npos) << "the refusal names the path";
    EXPECT_TRUE(files().exists(file));
  }
  clsShredder engine;
  engine.p_SourceFile = file;
  EXPECT_EQ(engine.File_Shred(), ShredOutcome::Shredded);
  EXPECT_FALSE(files().exists(file));
}

// The privacy wipers take only what lies strictly below the application-data
// folders, or the system's temporary folder below the Windows folder: the
// data folders themselves, the program folders, program data and the public
// profile are not wiped, whatever the setting says.
TEST(WipeRules, TraceFoldersOnlyBelowTheApplicationData) {
  auto& sys = platform::system();
  const std::wstring local = sys.folder(Folder::LocalAppData), roaming = sys.folder(Folder::AppData);
  for (std::wstring path : {local, roaming, local + L"\\..", sys.folder(Folder::CommonAppData),
                            sys.folder(Folder::Public), sys.folder(Folder::ProgramFilesX86),
                            sys.folder(Folder::ProgramFiles), sys.folder(Folder::Windows),
                            sys.folder(Folder::Windows) + L"\\System32", sys.folder(Folder::Pictures),
                            sys.folder(Folder::Videos), sys.folder(Folder::Downloads)}) {
    if (path.empty()) continue;
    SCOPED_TRACE(narrow(path));
    EXPECT_TRUE(Wipers::RefusedFolder(path).has_value());
    EXPECT_TRUE(WipeRefusal(path).has_value());
  }
  testing_support::ScratchFolder below(L"rules_allowed");
  EXPECT_FALSE(Wipers::RefusedFolder(below.path()).has_value()) << "the scratch folder lies in the temporary folder";
  EXPECT_FALSE(Wipers::RefusedFolder(sys.folder(Folder::Temp)).has_value());
  EXPECT_FALSE(Wipers::RefusedFolder(sys.folder(Folder::Windows) + L"\\Temp").has_value());
  // A temporary folder somewhere else is not a place the cleaner empties.
  EXPECT_TRUE(Wipers::RefusedFolder(sys.folder(Folder::Windows).substr(0, 3) + L"zt_elsewhere_temp").has_value());
}

#ifdef _WIN32
// The settings that pointed the cleaners at the user's files, as a user or
// a program may set them: TEMP in the raw form of the documents and at
// Music (under Wine a link to the Linux home folder), and the Cookies
// folder of the per-user shell folders at "Documents\.". Each clean leaves
// the folder and says why.
namespace {
struct EnvironmentValue {
  std::wstring name;
  std::optional<std::wstring> old;
  EnvironmentValue(std::wstring n, const std::wstring& value) : name(std::move(n)) {
    wchar_t buffer[32768];
    DWORD got = GetEnvironmentVariableW(name.c_str(), buffer, 32768);
    if (got && got < 32768) old = std::wstring(buffer, got);
    SetEnvironmentVariableW(name.c_str(), value.c_str());
  }
  ~EnvironmentValue() { SetEnvironmentVariableW(name.c_str(), old ? old->c_str() : nullptr); }
};

constexpr wchar_t kShellFolders[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

struct CookiesSetting {
  std::optional<std::wstring> old;
  explicit CookiesSetting(const std::wstring& value) {
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kShellFolders, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
    wchar_t buffer[2048];
    DWORD size = sizeof buffer, type = 0;
    if (RegQueryValueExW(key, L"Cookies", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) == ERROR_SUCCESS)
      old = std::wstring(buffer, size / sizeof(wchar_t)).c_str();
    RegSetValueExW(key, L"Cookies", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }
  ~CookiesSetting() {
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kShellFolders, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
    if (old)
      RegSetValueExW(key, L"Cookies", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(old->c_str()),
                     static_cast<DWORD>((old->size() + 1) * sizeof(wchar_t)));
    else
      RegDeleteValueW(key, L"Cookies");
    RegCloseKey(key);
  }
};
}  // namespace

TEST(WipeRules, SettingsThatPointAtTheUsersFilesAreLeft) {
  auto& sys = platform::system();
  const std::wstring documents = sys.folder(Folder::Personal), music = sys.folder(Folder::Music);
  ASSERT_FALSE(documents.empty());
  Decoy inDocuments(documents);
  for (const std::wstring& temp : {L"\\\\?\\" + documents, music, documents + L"\\."}) {
    SCOPED_TRACE(narrow(temp));
    EnvironmentValue t(L"TEMP", temp), tmp(L"TMP", temp);
    CleanItems::Context context;
    auto outcome = CleanItems::Run(CleanerChecks::Box::chkWindowsTemp, context);
    EXPECT_FALSE(outcome.ok()) << "the folder that was left is reported";
    EXPECT_TRUE(inDocuments.intact());
  }
  {
    CookiesSetting cookies(documents + L"\\.");
    auto folders = BrowserTraces::KnownFolders();
    SCOPED_TRACE(narrow(folders.cookies));
    CURLHistory history;
    auto outcome = BrowserTraces::CleanBrowserTraces({}, history, folders);
    EXPECT_FALSE(outcome.ok());
    bool named = false;
    for (auto& line : outcome.failures) named = named || line.find(folders.cookies) != std::wstring::npos;
    EXPECT_TRUE(named) << "the report names the cookies folder";
    EXPECT_TRUE(inDocuments.intact());
  }
}
#endif
