// A fix with its backup, natively and under Wine: what the backup holds must
// bring back exactly what the fix removed, and nothing may be deleted unless
// its backup is on disk.

#include <gtest/gtest.h>

#include <algorithm>

#include "common/TextFile.h"
#include "fixture.h"
#include "platform/files.h"
#include "platform/regfile.h"
#include "platform/ui.h"
#include "regscrub/backup/BackupTwinReader.h"
#include "regscrub/backup/FixWithBackup.h"
#include "regscrub/backup/RegBackUPCM.h"
#include "regscrub/engine/RegBrizel_ScanEngineM.h"
#include "support/scratch.h"

using namespace platform;
using testing_support::ScratchFolder;
using testing_support::ScratchKey;

namespace {

// One value for each of several registry types, and a subkey with a second value, Content Type,
// that no row in rowsFor names.
constexpr wchar_t kFixture[] =
    L"[@]\r\n"
    L"@=\"C:\\\\Program Files\\\\Gone\\\\gone.exe\"\r\n"
    L"\"Path\"=hex(2):25,53,79,73,74,65,6d,52,6f,6f,74,25,5c,67,6f,6e,65,2e,65,78,65,00\r\n"
    L"\"List\"=hex(7):6f,6e,65,00,74,77,6f,00,00\r\n"
    L"\"Count\"=dword:000001e5\r\n"
    L"\"Blob\"=hex:00,ff,10\r\n"
    L"\r\n"
    L"[@\\Ext]\r\n"
    L"@=\"gonefile\"\r\n"
    L"\"Content Type\"=\"text/x-gone\"\r\n";

// The data column is display text and loses detail: List is shown as "one two", Count as 485
// (0x1e5) and Blob as nothing. A restore can therefore not rebuild the values from these texts
// alone. The last row carries an extra true and stands for the whole Ext key.
std::vector<FixListRow> rowsFor(const ScratchKey& key) {
  std::wstring sub = key.path();
  return {
      {L"High", L"HKEY_CURRENT_USER", sub, L"", L"C:\\Program Files\\Gone\\gone.exe", L"Invalid Application Path"},
      {L"High", L"HKEY_CURRENT_USER", sub, L"Path", L"%SystemRoot%\\gone.exe", L"Invalid Application Path"},
      {L"Medium", L"HKEY_CURRENT_USER", sub, L"List", L"one two", L"Shared DLLs"},
      {L"Low", L"HKEY_CURRENT_USER", sub, L"Count", L"485", L"Startup"},
      {L"Low", L"HKEY_CURRENT_USER", sub, L"Blob", L"", L"Startup"},
      {L"Low", L"HKEY_CURRENT_USER", sub + L"\\Ext", L"", L"", L"File Extensions", true},
  };
}

// Every key and value below the scratch key, in a stable order: a restore
// may put values back in another order than they had.
std::vector<std::wstring> snapshot(const ScratchKey& key) {
  std::vector<std::wstring> items;
  // The dump is given the REGEDIT4 header here so that it parses as a complete export.
  for (auto& k : parseRegFile(L"REGEDIT4\r\n" + key.dump()).keys) {
    // The path is listed by itself as well, so a key without values still counts in the
    // comparison.
    items.push_back(k.path);
    for (auto& v : k.values) items.push_back(k.path + L"|" + formatRegValue(v.name, v.value));
  }
  std::sort(items.begin(), items.end());
  return items;
}

// Restores each entry from the twin file; backupPath comes without an extension. A failed ASSERT
// leaves only this helper, and the calling test goes on to its own snapshot comparison.
void restoreFromTwin(const std::wstring& backupPath) {
  auto text = TextFile::ReadAnsi(backupPath + L".qxreg");
  ASSERT_TRUE(text);
  ASSERT_EQ(BackupTwinReader::DetectBackupFormat(*text), 2);
  auto rows = BackupTwinReader::LoadBackup(*text, 2);
  // The restore manager walks from the last row to the first.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    ASSERT_TRUE(it->raw) << std::string(it->valueName.begin(), it->valueName.end());
    // The flag is worked out from the category text, which has to match the one in rowsFor
    // exactly.
    bool wholeKey = it->category == L"File Extensions";
    EXPECT_TRUE(RegBrizel_ScanEngineM::RestoreRegistryEntry(it->root, it->subKey, it->valueName, it->valueData,
                                                            wholeKey, &*it->raw));
  }
}

}  // namespace

// Fixes the same rows twice and restores once from each half of the pair. The first restore must
// be complete, because the second fix starts from the registry it leaves.
TEST(BackupRoundTrip, RestoreFromTwinGivesBackTypesAndBytes) {
  regscrub_test::UseFixedFacts();
  ScratchKey key(L"backup_roundtrip");
  ASSERT_TRUE(key.load(kFixture));
  const auto before = snapshot(key);
  ScratchFolder folder(L"roundtrip");

  auto outcome = FixRowsWithBackup(rowsFor(key), RegBackUPCM::BackupPath(folder.path(), regscrub_test::kFixTime));
  ASSERT_TRUE(outcome.backupWritten);
  for (auto r : outcome.rows) EXPECT_EQ(r, FixResult::Fixed);
  // Content Type holds "x-gone" but has no row of its own, so this passes only if the Ext row
  // removed the whole key.
  EXPECT_EQ(key.dump().find(L"gone"), std::wstring::npos) << "the fix removed nothing";

  // The export file alone brings the same values back, as the registry
  // editor would import it.
  auto exported = TextFile::ReadAnsi(outcome.backupPath + L".reg");
  ASSERT_TRUE(exported);
  auto parsed = parseRegFile(*exported);
  EXPECT_TRUE(parsed.errors.empty());
  EXPECT_EQ(applyRegFile(parsed), 0);
  EXPECT_EQ(snapshot(key), before);

  // And so does the twin, entry by entry.
  ASSERT_TRUE(FixRowsWithBackup(rowsFor(key), outcome.backupPath + L"x").backupWritten);
  EXPECT_EQ(key.dump().find(L"gone"), std::wstring::npos);
  // The added x gives the second fix a pair of its own, so this reads the twin written by that fix
  // and not the first one.
  restoreFromTwin(outcome.backupPath + L"x");
  EXPECT_EQ(snapshot(key), before);
  regscrub_test::RestoreFacts();
}

// With writes to the folder failing, every row must come back as NotBackedUp and the key must stay
// as it was.
TEST(BackupRoundTrip, UnwritableBackupFolderDeletesNothing) {
  ScratchKey key(L"backup_fault");
  ASSERT_TRUE(key.load(kFixture));
  // The plain dump is enough here, without sorting: nothing may be touched, so even the order has
  // to stay the same.
  const std::wstring before = key.dump();
  ScratchFolder folder(L"fault");
  regscrub_test::FailingFolder failing(files(), folder.path());
  setFileSystem(&failing);
  auto outcome = FixRowsWithBackup(rowsFor(key), RegBackUPCM::BackupPath(folder.path(), regscrub_test::kFixTime));
  // Put back before the folder is listed, so the check for leftovers goes through the normal file
  // system, and before failing goes out of scope.
  setFileSystem(nullptr);
  EXPECT_FALSE(outcome.backupWritten);
  for (auto r : outcome.rows) EXPECT_EQ(r, FixResult::NotBackedUp);
  EXPECT_EQ(key.dump(), before);
  // No half pair and no temporary file is left behind.
  auto left = files().listDirectory(folder.path());
  ASSERT_TRUE(left);
  EXPECT_TRUE(left->empty());
}

// Rows are judged one by one: two that cannot be stored do not stop the first from being backed up
// and fixed.
TEST(BackupRoundTrip, EntriesTheFormatsCannotHoldStayInTheRegistry) {
  ScratchKey key(L"backup_refuse");
  ASSERT_TRUE(key.load(L"[@]\r\n\"Plain\"=\"C:\\\\x.exe\"\r\n\"Odd^_q@x_^Name\"=\"C:\\\\y.exe\"\r\n"
                       L"\"Broken\"=hex(1):43,00,0a,00,00,00\r\n"));
  ScratchFolder folder(L"refuse");
  // The second row has the run ^_q@x_^ inside its name and the third has a line break in its data;
  // only Plain is expected in the backup.
  std::vector<FixListRow> rows = {
      {L"High", L"HKEY_CURRENT_USER", key.path(), L"Plain", L"C:\\x.exe", L"Startup"},
      {L"High", L"HKEY_CURRENT_USER", key.path(), L"Odd^_q@x_^Name", L"C:\\y.exe", L"Startup"},
      {L"High", L"HKEY_CURRENT_USER", key.path(), L"Broken", L"C\n", L"Startup"},
  };
  auto outcome = FixRowsWithBackup(rows, RegBackUPCM::BackupPath(folder.path(), regscrub_test::kFixTime));
  ASSERT_TRUE(outcome.backupWritten);
  EXPECT_EQ(outcome.rows[0], FixResult::Fixed);
  EXPECT_EQ(outcome.rows[1], FixResult::NotBackedUp);
  EXPECT_EQ(outcome.rows[2], FixResult::NotBackedUp);
  std::wstring left = key.dump();
  EXPECT_EQ(left.find(L"\"Plain\""), std::wstring::npos);
  EXPECT_NE(left.find(L"Odd^_q@x_^Name"), std::wstring::npos);
  EXPECT_NE(left.find(L"\"Broken\""), std::wstring::npos);
  auto twin = TextFile::ReadAnsi(outcome.backupPath + L".qxreg");
  ASSERT_TRUE(twin);
  // The twin must hold just the fixed row, so it never lists an entry that is still in the
  // registry.
  EXPECT_EQ(BackupTwinReader::LoadBackup(*twin, 2).size(), 1u);
}

// When the name for a time is taken, the writer moves on to the next second. The cases check the
// carry: 17,05,09 becomes 17,05,10, the last second of 2008 becomes the first of 2009, and 28
// February 2008 runs into the 29th, a leap day.
TEST(BackupRoundTrip, APairNeverReplacesAnotherUnlessItIsTheRewrite) {
  ScratchFolder folder(L"names");
  struct Case {
    platform::LocalTime taken;
    const wchar_t* expected;
  } cases[] = {
      {{2008, 9, 19, 17, 5, 9, 5}, L"Backup (2008-09-19 17,05,10)"},
      {{2008, 12, 31, 23, 59, 59, 3}, L"Backup (2009-01-01 00,00,00)"},
      {{2008, 2, 28, 23, 59, 59, 4}, L"Backup (2008-02-29 00,00,00)"},
  };
  for (auto& c : cases) {
    const std::wstring path = RegBackUPCM::BackupPath(folder.path(), c.taken);
    // Only the .reg half is created, so one existing file is enough to make the name count as
    // taken. The substr drops the folder and its backslash, leaving the bare file name.
    folder.touch(path.substr(folder.path().size() + 1) + L".reg", "first");
    RegBackUPCM writer;
    writer.FilePath(path);
    ASSERT_TRUE(writer.DoBackUP());
    EXPECT_EQ(writer.WrittenPath(), folder.path() + L"\\" + c.expected);
    EXPECT_EQ(regscrub_test::AsText(regscrub_test::ReadBytes(path + L".reg")), "first");
  }
  // The restore manager's rewrite replaces its own pair.
  const std::wstring path = RegBackUPCM::BackupPath(folder.path(), cases[0].taken);
  RegBackUPCM rewrite;
  rewrite.FilePath(path);
  // Without this the writer would step to another second, as in the cases above.
  rewrite.ReplaceExistingPair(true);
  ASSERT_TRUE(rewrite.DoBackUP());
  // The writer got no entries, so the old "first" is replaced by the header line alone.
  EXPECT_EQ(regscrub_test::AsText(regscrub_test::ReadBytes(path + L".reg")), "REGEDIT4\r\n");
}

// FilePath is not called, so DoBackUP has an entry but nowhere to write it; it must return false
// and show exactly one message.
TEST(BackupRoundTrip, EmptyPathWritesNothingAndSaysSo) {
  std::vector<std::wstring> shown;
  // The hook answers OK itself, so the test does not wait for a user, and keeps the title for the
  // check below.
  platform::setMessageBoxHook([&](const platform::MessageBoxRequest& r) {
    shown.push_back(r.title);
    return platform::kIdOk;
  });
  RegBackUPCM writer;
  writer.AddNew_HKEY_Root(L"HKEY_CURRENT_USER");
  EXPECT_FALSE(writer.DoBackUP());
  // The hook refers to the local vector shown, so it has to be removed before the test returns.
  platform::setMessageBoxHook({});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], L"QV-Registry Code");
}

TEST(BackupRoundTrip, RewriteKeepsTheRawCaptures) {
  ScratchKey key(L"backup_rewrite");
  ASSERT_TRUE(key.load(kFixture));
  ScratchFolder folder(L"rewrite");
  auto outcome = FixRowsWithBackup(rowsFor(key), RegBackUPCM::BackupPath(folder.path(), regscrub_test::kFixTime));
  ASSERT_TRUE(outcome.backupWritten);
  auto rows = BackupTwinReader::LoadBackup(*TextFile::ReadAnsi(outcome.backupPath + L".qxreg"), 2);
  ASSERT_EQ(rows.size(), 6u);

  // The restore manager drops the first row and writes the rest back over
  // the same pair, carrying each row's capture along.
  RegBackUPCM rewrite;
  rewrite.FilePath(outcome.backupPath);
  rewrite.ReplaceExistingPair(true);
  // Starts at 1 to leave out the first row, so five of the six are written back.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    rewrite.AddNew_Raw_Capture(rows[i].raw);
    rewrite.AddNew_Risk_Level(rows[i].risk);
    rewrite.AddNew_HKEY_Root(rows[i].root);
    rewrite.AddNew_Sub_Key(rows[i].subKey);
    rewrite.AddNew_Value_Name(rows[i].valueName);
    rewrite.AddNew_Value_Data(rows[i].valueData);
    rewrite.AddNew_Error_Description(rows[i].category);
  }
  ASSERT_TRUE(rewrite.DoBackUP());
  EXPECT_EQ(rewrite.WrittenPath(), outcome.backupPath);
  auto again = BackupTwinReader::LoadBackup(*TextFile::ReadAnsi(outcome.backupPath + L".qxreg"), 2);
  ASSERT_EQ(again.size(), 5u);
  for (std::size_t i = 0; i < again.size(); ++i) {
    ASSERT_TRUE(again[i].raw);
    // The new list is one shorter at the front, so again[0] is compared with rows[1], the Path
    // value. Comparing the encoded form covers the capture itself and not just the display text.
    EXPECT_EQ(BackupRecord::EncodeRaw(*again[i].raw), BackupRecord::EncodeRaw(*rows[i + 1].raw));
  }
}
