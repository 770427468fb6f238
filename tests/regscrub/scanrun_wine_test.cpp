// A whole scan of the machine's real registry (under Wine: a fresh
// prefix). No reported entry may name a file that exists: for every drive
// path in a row's text, no existing file may start there.

#include <gtest/gtest.h>

#include <cstdio>

#include "common/CheckPathExistM.h"
#include "platform/files.h"
#include "platform/regfile.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "regscrub/core/ScanRun.h"
#include "regscrub/engine/GetWinInfo.h"

using namespace scan;

namespace {

// The longest existing file that the text names from position `at` on.
std::wstring existingFileAt(const std::wstring& text, std::size_t at) {
  for (std::size_t end = text.size(); end > at + 3; --end) {
    std::wstring candidate = text.substr(at, end - at);
    auto a = platform::files().attributes(candidate);
    if (a != platform::kInvalidFileAttributes && !(a & platform::kFileAttributeDirectory)) return candidate;
  }
  return {};
}

struct Quiet : ScanRun::View {};

}  // namespace

TEST(ScanOfThisMachine, ReportsNoEntryWhoseFileExists) {
  GetWinInfo::LoadWinInfo();
  Quiet view;
  ScanRun run(view, {}, GetWinInfo::WinDir);
  EXPECT_EQ(run.run(), ScanRun::Outcome::Completed);
  std::printf("examined %ld items, %zu rows\n", run.itemsExamined(), run.rows().size());
  for (auto& row : run.rows()) {
    std::printf("  [%d] %ls\\%ls [%ls] = %ls\n", row.category, row.root.c_str(), row.key.c_str(), row.valueName.c_str(),
                row.valueData.c_str());
    for (const std::wstring* text : {&row.valueName, &row.valueData}) {
      for (std::size_t p = text->find(L":\\"); p != std::wstring::npos; p = text->find(L":\\", p + 1)) {
        if (p == 0) continue;
        std::wstring file = existingFileAt(*text, p - 1);
        EXPECT_TRUE(file.empty()) << "reported although " << std::string(file.begin(), file.end()) << " exists";
      }
    }
  }
}

// Under Wine, HKEY_CLASSES_ROOT shows the machine's classes key: a broken
// class server planted there is reached through both roots and is one row;
// a file-extension key planted below the machine's classes is left alone
// by the deep scan as it is through HKEY_CLASSES_ROOT.
TEST(ScanOfThisMachine, OneRowPerValueThroughEveryRoot) {
  using namespace platform;
  const std::wstring clsid = L"Software\\Classes\\CLSID\\{5A1D2C3E-0000-4000-8000-ZENTRAVIOALS}";
  const std::wstring fileExts =
      L"Software\\Classes\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.zentravioalias";
  struct Plant {
    std::wstring key;
    const wchar_t* name;
  } plants[] = {{clsid + L"\\InprocServer32", L""}, {fileExts, L"Prog"}};
  for (auto& p : plants) {
    RegKey key;
    ASSERT_EQ(registry().createKey(kHkeyLocalMachine, p.key, *key.put()), kErrorSuccess);
    ASSERT_EQ(registry().setValue(key.get(), p.name, kRegSz, toRegString(L"C:\\zentravio-gone\\gone.dll")),
              kErrorSuccess);
  }
  GetWinInfo::LoadWinInfo();
  Quiet view;
  ScanRun run(view, {}, GetWinInfo::WinDir);
  run.run();
  std::size_t server = 0, extension = 0;
  for (auto& row : run.rows()) {
    server += row.key.find(L"ZENTRAVIOALS") != std::wstring::npos ? 1 : 0;
    extension += row.key.find(L".zentravioalias") != std::wstring::npos ? 1 : 0;
  }
  deleteTree(kHkeyLocalMachine, clsid);
  deleteTree(kHkeyLocalMachine, L"Software\\Classes\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\"
                                L".zentravioalias");
  EXPECT_EQ(server, 1u);
  EXPECT_EQ(extension, 0u);
}
