// Long paths and links with long targets: a link whose target path is
// longer than 1024 characters is still seen as a link and left, and a
// file deep in a tree (a path of 1100 characters) is shredded or reported,
// never a crash, by the privacy wipers, the folder wipe, the shred engine
// and the disk cleaner's delete. Under Wine the links come from a fixture script (Wine cannot
// make them itself); natively the test makes them.

#include <gtest/gtest.h>

#include "diskscrub/core/Deletion.h"
#include "fileshred/core/Shredder.h"
#include "platform/files.h"
#include "platform/overwrite.h"
#include "platform/system.h"
#include "privacy/core/Wipers.h"
#include "support/scratch.h"

#ifndef _WIN32
#include <filesystem>

#include "platform/host.h"
#endif

using namespace platform;

namespace {

// Eleven folders of 100 characters below `base`: a path of more than 1100.
std::wstring deepFolder(const std::wstring& base) {
  std::wstring path = base;
  for (int n = 1; n <= 11; ++n) {
    std::wstring part = std::to_wstring(n);
    path += L"\\" + std::wstring(100 - part.size(), L'0') + part;
  }
  return path;
}

bool holds(const std::wstring& path, std::string_view text) {
  auto bytes = files().readFile(path);
  return bytes && std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()) == text;
}

void put(const std::wstring& path, std::string_view text) {
  files().writeFile(path, std::as_bytes(std::span(text.data(), text.size())));
}

}  // namespace

TEST(LongPaths, ADeepFileIsShreddedOrReportedNeverACrash) {
  testing_support::ScratchFolder dir(L"longfile");
  const std::wstring deep = deepFolder(dir.path());
  ASSERT_TRUE(files().createDirectories(deep));
  const std::wstring file = deep + L"\\deep.txt";
  ASSERT_GT(file.size(), 1100u);

  // Where the system cannot resolve so long a path (Wine), the file is
  // left and reported instead; either way nothing crashes.
  auto goneOrNamed = [&](const std::vector<std::wstring>& lines) {
    if (!files().exists(file)) return true;
    for (auto& line : lines)
      if (line.find(L"deep.txt") != std::wstring::npos || line.find(dir.path()) != std::wstring::npos) return true;
    return false;
  };
  put(file, "deep secret");
  ASSERT_TRUE(holds(file, "deep secret"));
  clsShredder engine;
  engine.p_SourceFile = file;
  ShredOutcome outcome = engine.File_Shred();
  EXPECT_TRUE(outcome == ShredOutcome::Shredded || outcome == ShredOutcome::Refused || outcome == ShredOutcome::IsLink);
  EXPECT_TRUE(goneOrNamed({engine.refusal, file}));

  put(file, "deep secret");
  auto wiped = Wipers::WipeFolder(dir.path());
  EXPECT_TRUE(goneOrNamed(wiped.failures));
  EXPECT_EQ(wiped.ok(), !files().exists(file));

  ASSERT_TRUE(files().createDirectories(deep));
  put(file, "deep secret");
  Shredder shredder;
  shredder.passes = 1;
  WipeReport report;
  shredder.FolderShred(dir.path(), true, L"*", true, report);
  std::vector<std::wstring> lines;
  for (auto& item : report.failed) lines.push_back(item.path + L": " + item.result);
  EXPECT_TRUE(goneOrNamed(lines));
  EXPECT_EQ(report.shredded, files().exists(file) ? 0 : 1);
#ifndef _WIN32
  EXPECT_FALSE(files().exists(file)) << "natively the deep file is shredded";
#endif

  // The disk cleaner's delete: the file goes, or stays with its line in
  // the log.
  ASSERT_TRUE(files().createDirectories(deep));
  put(file, "deep junk");
  auto info = files().entryInfo(file);
  ASSERT_TRUE(info);
  const std::wstring log = dir / L"delete.log";
  Deletion::Row row{L"deep.txt", deep, info->size, info->lastWrite, deep};
  Deletion::Outcome deleted = Deletion::DeleteRow(row, {.recycle = false}, log);
  EXPECT_EQ(Deletion::Removed(deleted), !files().exists(file));
  auto logged = files().readFile(log);
  ASSERT_TRUE(logged);
  EXPECT_NE(std::string(reinterpret_cast<const char*>(logged->data()), logged->size()).find("deep.txt"),
            std::string::npos);
}

TEST(LongPaths, ALinkWithALongTargetIsLeftAndReported) {
  const std::wstring root = platform::system().folder(Folder::Temp) + L"\\zt-longlink";
#ifndef _WIN32
  testing_support::removeTree(root);
  const std::wstring deep = deepFolder(root + L"\\target");
  ASSERT_TRUE(files().createDirectories(deep));
  files().createDirectories(root + L"\\wipe");
  put(deep + L"\\precious.txt", "precious");
  put(root + L"\\wipe\\one.txt", "one");
  auto host = [](const std::wstring& p) { return *platform::host::mappedFiles().toHost(p); };
  std::filesystem::create_directory_symlink(host(deep), host(root + L"\\wipe\\dirlink"));
  std::filesystem::create_symlink(host(deep + L"\\precious.txt"), host(root + L"\\wipe\\filelink.txt"));
  ASSERT_TRUE(files().createDirectories(deepFolder(root + L"\\deep")));
  std::filesystem::create_symlink(host(deep + L"\\precious.txt"), host(deepFolder(root + L"\\deep") + L"\\deeplink.txt"));
#else
  const std::wstring deep = deepFolder(root + L"\\target");
#endif
  const std::wstring precious = deep + L"\\precious.txt", wipe = root + L"\\wipe";
  ASSERT_GT(precious.size(), 1100u);
  ASSERT_TRUE(holds(precious, "precious")) << "the fixture made the target";
  EXPECT_TRUE(overwriter().isLink(wipe + L"\\filelink.txt"));
  EXPECT_TRUE(overwriter().isLink(wipe + L"\\dirlink"));
  // A link whose own path is that long is a link too.
  EXPECT_TRUE(overwriter().isLink(deepFolder(root + L"\\deep") + L"\\deeplink.txt"));

  auto wiped = Wipers::WipeFolder(wipe);
  EXPECT_EQ(wiped.failures.size(), 2u) << "both links are reported";
  EXPECT_FALSE(files().exists(wipe + L"\\one.txt"));
  EXPECT_TRUE(holds(precious, "precious"));

  clsShredder engine;
  engine.p_SourceFile = wipe + L"\\filelink.txt";
  EXPECT_EQ(engine.File_Shred(), ShredOutcome::IsLink);
  EXPECT_TRUE(holds(precious, "precious"));
  // The folder wipe removes links as links where the system can (not
  // under Wine, where they stay and are reported).
  Shredder shredder;
  shredder.passes = 1;
  WipeReport report;
  shredder.FolderShred(wipe, true, L"*", true, report);
  EXPECT_TRUE(holds(precious, "precious"));
  EXPECT_EQ(report.shredded, 0);
  EXPECT_EQ(report.linksRemoved + static_cast<int>(report.failed.size()), 2);
  // The disk cleaner's delete leaves a link whatever it points to.
  const std::wstring log = root + L"\\delete.log";
  auto info = files().entryInfo(wipe + L"\\filelink.txt");
  if (info) {
    Deletion::Row row{L"filelink.txt", wipe, info->size, info->lastWrite, wipe};
    EXPECT_EQ(Deletion::DeleteRow(row, {.recycle = false}, log), Deletion::Outcome::Unsafe);
  }
  EXPECT_TRUE(holds(precious, "precious"));
  testing_support::removeTree(root);
}
