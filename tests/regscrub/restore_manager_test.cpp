// The backup list and the restore manager without their windows: listing
// and deleting backups, and restoring, deleting and rewriting the entries
// of one backup, natively and under Wine on scratch keys and folders.

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>

#include "common/TextFile.h"
#include "fixture.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "regscrub/backup/BackupList.h"
#include "regscrub/backup/FixWithBackup.h"
#include "regscrub/backup/RegBackUPCM.h"
#include "regscrub/backup/RestoreSession.h"
#include "regscrub/core/Globals.h"
#include "support/scratch.h"

using namespace RestoreManager;
using platform::files;
using testing_support::ScratchFolder;
using testing_support::ScratchKey;

namespace {

const std::wstring S = L"^_Q@X_^";
constexpr wchar_t kName[] = L"Backup (2008-09-14 16,11,37).reg";

std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// The lines of a key's dump in a stable order: a restore may put values
// back in another order than they had.
std::vector<std::wstring> sortedDump(const ScratchKey& key) {
  auto lines = TextFile::SplitLines(key.dump());
  std::erase(lines, L"");
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Language entries the walks and messages use, and every message box
// answered and remembered.
class RestoreTest : public testing::Test {
 protected:
  void SetUp() override {
    auto& t = RegBrizel::LanguageTable;
    t[117] = L"Passed over";
    t[147] = L"backup not written";
    t[170] = L"records incomplete";
    t[171] = L"rewrite failed";
    t[174] = L"records cannot be kept";
    t[1039] = L"Restored";
    t[1040] = L"Not restored";
    RegBrizel::LowRiskText = L"Low";
    platform::setMessageBoxHook([this](const platform::MessageBoxRequest& r) {
      messages.push_back(r.text);
      return platform::kIdOk;
    });
  }
  void TearDown() override { platform::setMessageBoxHook({}); }

  // A twin beside an export file in the folder, from record lines.
  static void writePair(const ScratchFolder& folder, const std::wstring& lines) {
    folder.touch(kName, "REGEDIT4\r\n");
    folder.touch(BackupTwinReader::TwinPath(L"", kName).substr(1), narrow(lines));
  }
  static std::wstring record(const std::wstring& sub, const std::wstring& name, const std::wstring& data,
                             const std::wstring& category = L"Startup", const std::wstring& root = L"HKEY_CURRENT_USER") {
    return root + S + sub + S + name + S + data + S + L"Low" + S + category + L"\r\n";
  }

  // The backup as the restore manager reads it; of format 0 when it does
  // not open.
  static RestoreSession opened(const std::wstring& folder, const std::wstring& name) {
    RestoreSession session;
    if (session.Open(folder, name)) session.DoRestore();
    return session;
  }

  std::vector<std::wstring> messages;
};

}  // namespace

TEST(BackupListCore, DateTextOfNames) {
  struct Row {
    const wchar_t* name;
    const wchar_t* date;
  } rows[] = {
      {L"Backup (2008-09-14 16,11,37).reg", L"2008/09/14 16:11:37"},
      {L"notes.reg", L""},
      {L"a(b(c).reg", L"b"},
      {L".reg", L""},
      {L"Backup (2008-09-14 16,11,37).REG", L"2008/09/14 16:11:37"},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(narrow(r.name));
    EXPECT_EQ(BackupList::DateText(r.name), r.date);
  }
}

TEST(BackupListCore, ListsExportFilesByNameAndDeletesPairs) {
  ScratchFolder program(L"backup_list");
  const std::wstring folder = program / L"RegBackups";
  EXPECT_TRUE(BackupList::ListBackups(folder).empty());
  EXPECT_TRUE(files().isDirectory(folder)) << "a missing folder is created";

  const wchar_t* names[] = {L"Backup (2008-09-14 16,11,37)", L"Backup (2008-09-15 08,00,00)",
                            L"Backup (2008-09-13 23,59,59)"};
  for (auto* n : names) {
    program.touch(std::wstring(L"RegBackups\\") + n + L".reg", std::string(2000, 'x'));
    program.touch(std::wstring(L"RegBackups\\") + n + L".qxreg", "y");
  }
  program.touch(L"RegBackups\\notes.reg", "12345");
  program.mkdir(L"RegBackups\\folder.reg");
  auto list = BackupList::ListBackups(folder);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].fileName, L"Backup (2008-09-13 23,59,59).reg");
  EXPECT_EQ(list[0].dateText, L"2008/09/13 23:59:59");
  EXPECT_EQ(list[0].sizeText, L"2 KB");
  EXPECT_EQ(list[2].number, 3);
  EXPECT_EQ(list[3].fileName, L"notes.reg");
  EXPECT_EQ(list[3].dateText, L"");
  EXPECT_EQ(list[3].sizeText, L"5 Byte");
  {
    // The sizes come from the folder listing: no backup is read to list it.
    regscrub_test::FailingFolder counting(files(), L"<nowhere>");
    platform::setFileSystem(&counting);
    const auto again = BackupList::ListBackups(folder);
    platform::setFileSystem(nullptr);
    EXPECT_EQ(again.size(), 4u);
    EXPECT_EQ(again[0].sizeText, L"2 KB");
    EXPECT_EQ(counting.reads, 0);
  }

  // Deleting the second of the three backups removes both its files.
  ASSERT_TRUE(BackupList::DeleteBackup(folder, list[1].fileName));
  EXPECT_FALSE(files().exists(folder + L"\\Backup (2008-09-14 16,11,37).reg"));
  EXPECT_FALSE(files().exists(folder + L"\\Backup (2008-09-14 16,11,37).qxreg"));
  EXPECT_TRUE(files().exists(folder + L"\\Backup (2008-09-15 08,00,00).qxreg"));
  EXPECT_TRUE(BackupList::DeleteBackup(folder, L"notes.reg")) << "an export file without twin";
  EXPECT_EQ(BackupList::ListBackups(folder).size(), 2u);

  // A pair that cannot be deleted is reported, not lost from sight.
  regscrub_test::FailingFolder locked(files(), folder, true);
  platform::setFileSystem(&locked);
  bool deleted = BackupList::DeleteBackup(folder, L"Backup (2008-09-15 08,00,00).reg");
  platform::setFileSystem(nullptr);
  EXPECT_FALSE(deleted);
  EXPECT_EQ(BackupList::ListBackups(folder).size(), 2u);
}

TEST_F(RestoreTest, MissingOrUnknownTwinDoesNotOpen) {
  ScratchFolder folder(L"restore_open");
  RestoreSession session;
  EXPECT_FALSE(session.Open(folder.path(), kName));
  folder.touch(L"Backup (2008-09-14 16,11,37).qxreg", ";header only\r\n\r\n");
  EXPECT_FALSE(session.Open(folder.path(), kName));
  EXPECT_EQ(session.BackupFormat(), 0);
}

TEST_F(RestoreTest, WalkGoesFromLastRowToFirstAndCounts) {
  ScratchKey key(L"restore_order");
  ScratchFolder folder(L"restore_order");
  writePair(folder, L";header\r\n\r\n" + record(key.path(), L"A", L"early") + record(key.path(), L"B", L"b") +
                        record(key.path(), L"A", L"late"));
  auto session = opened(folder.path(), kName);
  ASSERT_EQ(session.BackupFormat(), 2);
  ASSERT_EQ(session.Rows().size(), 3u);
  EXPECT_EQ(session.Rows()[0].firstColumn, L"Low");
  EXPECT_FALSE(session.AnyChecked());
  session.Rows()[0].checked = session.Rows()[2].checked = true;
  session.RestoreChecked();

  // The earlier record of A is written last and stays.
  EXPECT_EQ(key.dump(), L"[@]\r\n\"A\"=\"early\"\r\n\r\n");
  EXPECT_EQ(session.report(), (Report{.total = 3, .ignored = 1, .failed = 0, .restored = 2, .notRestored = 1}));
  EXPECT_EQ(session.Rows()[1].firstColumn, L"Passed over");
  EXPECT_EQ(session.Rows()[1].outcome, Outcome::PassedOver);
  EXPECT_EQ(session.Rows()[0].firstColumn, L"Restored");
  EXPECT_EQ(session.Rows()[2].outcome, Outcome::Restored);
  EXPECT_TRUE(session.Rows()[0].checked) << "rows keep their check marks";

  // A second walk adds to the counters.
  session.RestoreChecked();
  EXPECT_EQ(session.report().restored, 4);
  EXPECT_EQ(session.report().ignored, 2);
  EXPECT_TRUE(messages.empty());
}

TEST_F(RestoreTest, OlderLayoutRowsLeaveTheListWhenRestored) {
  ScratchKey key(L"restore_v1");
  ScratchFolder folder(L"restore_v1");
  const std::wstring full = key.fullPath(), V1 = L"*_Q@X_*";
  writePair(folder, full + V1 + L"Path" + V1 + L"C:\\Acme\\acme.exe\r\n" +
                        L"HKEY_PERFORMANCE_DATA\\X" + V1 + L"n" + V1 + L"d\r\n" +
                        full + L"\\Sub" + V1 + L"@" + V1 + L"default\r\n" +
                        full + V1 + L"Unchecked" + V1 + L"u\r\n");
  auto session = opened(folder.path(), kName);
  ASSERT_EQ(session.BackupFormat(), 1);
  ASSERT_EQ(session.Rows().size(), 4u);
  EXPECT_EQ(session.Rows()[0].firstColumn, L"HKEY_CURRENT_USER");
  for (int i = 0; i < 3; ++i) session.Rows()[i].checked = true;
  session.RestoreChecked();
  ASSERT_EQ(session.Rows().size(), 2u) << "restored rows leave, failed and unchecked rows stay";
  EXPECT_EQ(session.Rows()[0].entry.root, L"HKEY_PERFORMANCE_DATA");
  EXPECT_EQ(session.Rows()[1].entry.valueName, L"Unchecked");
  EXPECT_EQ(key.dump(), L"[@]\r\n\"Path\"=\"C:\\\\Acme\\\\acme.exe\"\r\n\r\n[@\\Sub]\r\n@=\"default\"\r\n\r\n");
  EXPECT_EQ(session.report(), (Report{.total = 4, .ignored = 1, .failed = 1, .restored = 2, .notRestored = 2}));
}

TEST_F(RestoreTest, RecordsOutsideTheScannedRootsAreNotRestored) {
  ScratchFolder folder(L"restore_roots");
  writePair(folder, record(L"Software\\Zentravio\\Test\\x", L"n", L"d", L"Startup", L"HKEY_DYN_DATA") +
                        record(L"x", L"n", L"d", L"Startup", L"hkey_current_user") +
                        record(L"x", L"n", L"d", L"Startup", L"HKEY_PERFORMANCE_DATA"));
  auto session = opened(folder.path(), kName);
  ASSERT_EQ(session.BackupFormat(), 2);
  session.CheckAll(true);
  session.RestoreChecked();
  EXPECT_EQ(session.report(), (Report{.total = 3, .ignored = 0, .failed = 3, .restored = 0, .notRestored = 3}));
  for (auto& row : session.Rows()) EXPECT_EQ(row.outcome, Outcome::RestoreFailed);
  for (auto root : {L"HKEY_CLASSES_ROOT", L"HKEY_CURRENT_USER", L"HKEY_LOCAL_MACHINE", L"HKEY_USERS",
                    L"HKEY_CURRENT_CONFIG"})
    EXPECT_TRUE(IsScannedRoot(root));
}

TEST_F(RestoreTest, RestoreBringsBackTypesAndFileExtensionKeys) {
  regscrub_test::UseFixedFacts();
  ScratchKey key(L"restore_types");
  ASSERT_TRUE(key.load(L"[@]\r\n@=\"C:\\\\gone.exe\"\r\n"
                       L"\"Path\"=hex(2):25,54,4d,50,25,00\r\n"
                       L"\"List\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"
                       L"\"Count\"=dword:000001e5\r\n\"Blob\"=hex:00,ff,10\r\n\r\n"
                       L"[@\\.gone]\r\n@=\"gonefile\"\r\n\r\n"));
  const auto before = sortedDump(key);
  ScratchFolder folder(L"restore_types");
  const std::wstring sub = key.path();
  std::vector<FixListRow> rows = {
      {L"High", L"HKEY_CURRENT_USER", sub, L"", L"C:\\gone.exe", L"Application Paths"},
      {L"High", L"HKEY_CURRENT_USER", sub, L"Path", L"%TMP%", L"Application Paths"},
      {L"Low", L"HKEY_CURRENT_USER", sub, L"List", L"a", L"Startup"},
      {L"Low", L"HKEY_CURRENT_USER", sub, L"Count", L"0x000001E5(485)", L"Startup"},
      {L"Low", L"HKEY_CURRENT_USER", sub, L"Blob", L"", L"Startup"},
      {L"Low", L"HKEY_CURRENT_USER", sub + L"\\.gone", L"", L"", L"file extensions", true},
  };
  auto outcome = FixRowsWithBackup(rows, RegBackUPCM::BackupPath(folder.path(), regscrub_test::kFixTime));
  ASSERT_TRUE(outcome.backupWritten);
  EXPECT_EQ(sortedDump(key), std::vector<std::wstring>{L"[@]"});

  const std::wstring name = outcome.backupPath.substr(folder.path().size() + 1) + L".reg";
  auto session = opened(folder.path(), name);
  ASSERT_EQ(session.BackupFormat(), 2);
  session.CheckAll(true);
  session.RestoreChecked();
  EXPECT_EQ(session.report().restored, 6);
  EXPECT_EQ(sortedDump(key), before);
  regscrub_test::RestoreFacts();
}

// A value literally named "@" beside a default value: the fix deletes that
// value and the restore brings it back by its name; the default value is
// neither deleted nor written. An older record without capture still reads
// "@" as the default value.
TEST_F(RestoreTest, AValueNamedAtIsNotTheDefaultValue) {
  ScratchKey key(L"restore_at");
  ASSERT_TRUE(key.load(L"[@]\r\n@=\"C:\\\\kept.exe\"\r\n\"@\"=\"C:\\\\gone.exe\"\r\n\r\n"));
  const auto before = sortedDump(key);
  ScratchFolder folder(L"restore_at");
  auto outcome = FixRowsWithBackup({{L"High", L"HKEY_CURRENT_USER", key.path(), L"@", L"C:\\gone.exe", L"Deep Scan"}},
                                   RegBackUPCM::BackupPath(folder.path(), regscrub_test::kFixTime));
  ASSERT_TRUE(outcome.backupWritten);
  EXPECT_EQ(outcome.rows, std::vector<FixResult>{FixResult::Fixed});
  EXPECT_EQ(sortedDump(key), (std::vector<std::wstring>{L"@=\"C:\\\\kept.exe\"", L"[@]"}));

  auto session = opened(folder.path(), outcome.backupPath.substr(folder.path().size() + 1) + L".reg");
  ASSERT_EQ(session.Rows().size(), 1u);
  session.CheckAll(true);
  session.RestoreChecked();
  EXPECT_EQ(session.report().restored, 1);
  EXPECT_EQ(sortedDump(key), before);

  // Without capture: the older reading.
  writePair(folder, record(key.path(), L"@", L"C:\\old.exe"));
  auto older = opened(folder.path(), kName);
  older.CheckAll(true);
  older.RestoreChecked();
  EXPECT_EQ(sortedDump(key), (std::vector<std::wstring>{L"\"@\"=\"C:\\\\gone.exe\"", L"@=\"C:\\\\old.exe\"", L"[@]"}));
}

TEST_F(RestoreTest, IncompleteRecordsGiveOneSummary) {
  ScratchFolder folder(L"restore_short");
  const std::wstring shortRecord = L"HKEY_CURRENT_USER" + S + L"x" + S + L"n\r\n";
  writePair(folder, record(L"x", L"n", L"d") + shortRecord + shortRecord + shortRecord + L"HKEY_NOSEPARATOR\r\n");
  auto session = opened(folder.path(), kName);
  ASSERT_EQ(session.BackupFormat(), 2);
  EXPECT_EQ(session.Rows().size(), 5u);
  EXPECT_EQ(session.Rows()[1].entry.valueName, L"n");
  EXPECT_EQ(session.Rows()[1].entry.valueData, L"");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], L"3 records incomplete");
}

// A twin cut off in the middle of a record (a full disk, a copy broken off)
// holds the start of a value's data: that record is listed but never
// written, deleted or written back as whole.
TEST_F(RestoreTest, CutRecordIsNeverWritten) {
  ScratchKey key(L"restore_cut");
  ASSERT_TRUE(key.load(L"[@]\r\n\"Path\"=\"C:\\\\Program Files\\\\Ghost\"\r\n"));
  ScratchFolder folder(L"restore_cut");
  writePair(folder, record(key.path(), L"A", L"a") + L"HKEY_CURRENT_USER" + S + key.path() + S + L"Path" + S +
                        L"C:\\Program Fi");
  auto session = opened(folder.path(), kName);
  ASSERT_EQ(session.BackupFormat(), 2);
  ASSERT_EQ(session.Rows().size(), 2u);
  EXPECT_FALSE(session.Rows()[0].entry.incomplete);
  EXPECT_TRUE(session.Rows()[1].entry.incomplete);
  ASSERT_EQ(messages.size(), 1u);

  session.CheckAll(true);
  session.RestoreChecked();
  EXPECT_EQ(sortedDump(key), (std::vector<std::wstring>{L"\"A\"=\"a\"", L"\"Path\"=\"C:\\\\Program Files\\\\Ghost\"",
                                                        L"[@]"}));
  EXPECT_EQ(session.report(), (Report{.total = 2, .ignored = 0, .failed = 1, .restored = 1, .notRestored = 1}));
  EXPECT_EQ(session.Rows()[1].outcome, Outcome::RestoreFailed);

  // The hidden delete leaves the value that the cut record names, and the
  // pair is not rewritten with the cut record made whole.
  const std::wstring twinPath = folder / BackupTwinReader::TwinPath(L"", kName).substr(1);
  const auto twinBefore = TextFile::ReadAnsi(twinPath);
  session.Rows()[0].checked = false;
  EXPECT_FALSE(session.DeleteAndUpdate(folder.path()));
  EXPECT_EQ(session.Rows()[1].outcome, Outcome::NotDeleted);
  EXPECT_NE(key.dump().find(L"\"Path\"="), std::wstring::npos);
  EXPECT_EQ(TextFile::ReadAnsi(twinPath), twinBefore);
}

TEST_F(RestoreTest, HiddenDeleteTakesABackupFirstAndRewriteKeepsThePair) {
  regscrub_test::UseFixedFacts();
  ScratchKey key(L"restore_delete");
  ASSERT_TRUE(key.load(L"[@]\r\n@=\"\"\r\n\"Keep\"=\"k\"\r\n\"Gone\"=dword:00000007\r\n"));
  ScratchFolder program(L"restore_delete");
  const std::wstring folder = program / L"RegBackups";
  files().createDirectory(folder);
  auto fix = FixRowsWithBackup({{L"Low", L"HKEY_CURRENT_USER", key.path(), L"Gone", L"0x00000007(7)", L"Startup"}},
                               RegBackUPCM::BackupPath(folder, regscrub_test::kFixTime));
  ASSERT_TRUE(fix.backupWritten);
  const std::wstring name = fix.backupPath.substr(folder.size() + 1) + L".reg";
  // The twin gets two more records by hand: the default value with blank
  // data, and a value left unchecked.
  const std::wstring twinPath = fix.backupPath + L".qxreg";
  std::wstring twin = *TextFile::ReadAnsi(twinPath) + record(key.path(), L"@", L"") + record(key.path(), L"Keep", L"k");
  program.touch(twinPath.substr(program.path().size() + 1), narrow(twin));

  auto session = opened(folder, name);
  ASSERT_EQ(session.BackupFormat(), 2);
  ASSERT_EQ(session.Rows().size(), 3u);
  session.Rows()[0].checked = true;
  session.RestoreChecked();  // "Gone" is back with its type
  EXPECT_NE(key.dump().find(L"\"Gone\"=dword:00000007"), std::wstring::npos);
  session.Rows()[1].checked = true;

  // A delete whose backup cannot be written deletes nothing.
  const auto before = sortedDump(key);
  {
    regscrub_test::FailingFolder failing(files(), folder);
    platform::setFileSystem(&failing);
    EXPECT_FALSE(session.DeleteAndUpdate(folder));
    platform::setFileSystem(nullptr);
  }
  EXPECT_EQ(sortedDump(key), before);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], L"backup not written");
  EXPECT_EQ(BackupList::ListBackups(folder).size(), 1u);

  ASSERT_TRUE(session.DeleteAndUpdate(folder));
  // The default value with blank data goes, its key stays; "Keep" was not
  // checked.
  EXPECT_EQ(key.dump(), L"[@]\r\n\"Keep\"=\"k\"\r\n\r\n");
  auto list = BackupList::ListBackups(folder);
  ASSERT_EQ(list.size(), 2u) << "the delete made a backup of its own";
  auto fresh = opened(folder, list[1].fileName);
  ASSERT_EQ(fresh.BackupFormat(), 2);
  ASSERT_EQ(fresh.Rows().size(), 2u);
  fresh.CheckAll(true);
  fresh.RestoreChecked();
  EXPECT_EQ(sortedDump(key), before) << "the delete's own backup brings back what it deleted";

  // The rewrite replaced the old pair with every row and its status text,
  // and kept the twin's own capture of each entry.
  auto again = opened(folder, name);
  ASSERT_EQ(again.BackupFormat(), 2);
  ASSERT_EQ(again.Rows().size(), 3u);
  EXPECT_EQ(again.Rows()[0].firstColumn, L"Deleted");
  EXPECT_EQ(again.Rows()[1].firstColumn, L"Deleted");
  EXPECT_EQ(again.Rows()[2].firstColumn, L"Ignored");
  ASSERT_TRUE(again.Rows()[0].entry.raw);
  EXPECT_EQ(again.Rows()[0].entry.raw->values[0].value.type, platform::kRegDword);
  EXPECT_NE(TextFile::ReadAnsi(fix.backupPath + L".reg")->find(L"dword:00000007"), std::wstring::npos);

  // A rewrite that cannot be written says so and leaves the old files.
  again.Rows()[0].firstColumn = L"Changed";
  auto oldTwin = regscrub_test::ReadBytes(twinPath);
  auto oldExport = regscrub_test::ReadBytes(fix.backupPath + L".reg");
  messages.clear();
  {
    regscrub_test::FailingFolder failing(files(), folder);
    platform::setFileSystem(&failing);
    EXPECT_FALSE(again.SaveBackupFile());
    platform::setFileSystem(nullptr);
  }
  // So does one whose export file cannot be put in place after its twin was.
  {
    regscrub_test::FailingFolder failing(files(), folder);
    failing.onlyMovesTo = L".reg";
    platform::setFileSystem(&failing);
    EXPECT_FALSE(again.SaveBackupFile());
    platform::setFileSystem(nullptr);
  }
  EXPECT_EQ(messages, (std::vector<std::wstring>{L"rewrite failed", L"rewrite failed"}));
  EXPECT_EQ(regscrub_test::ReadBytes(twinPath), oldTwin);
  EXPECT_EQ(regscrub_test::ReadBytes(fix.backupPath + L".reg"), oldExport);
  EXPECT_EQ(files().listDirectory(folder)->size(), 4u) << "no temporary file is left";
  regscrub_test::RestoreFacts();
}

// A record's own capture decides whether it stands for a key or a value,
// not its category text, which a language file sets.
TEST_F(RestoreTest, DeleteTakesKeyOrValueFromTheRecord) {
  ScratchKey key(L"restore_kind");
  ASSERT_TRUE(key.load(L"[@\\Value]\r\n@=\"keep\"\r\n\"v\"=\"d\"\r\n\r\n[@\\Old]\r\n\"n\"=\"x\"\r\n\r\n"
                       L"[@\\Ext]\r\n\"e\"=\"f\"\r\n\r\n"));
  ScratchFolder program(L"restore_kind");
  const std::wstring folder = program / L"RegBackups";
  files().createDirectory(folder);
  const std::wstring sub = key.path();
  auto capture = [](bool wholeKey, std::vector<BackupRecord::CapturedValue> values) {
    return S + BackupRecord::EncodeRaw({wholeKey, std::move(values)});
  };
  auto withRaw = [](std::wstring line, const std::wstring& raw) { return line.insert(line.size() - 2, raw); };
  const BackupRecord::CapturedValue v{L"v", {platform::kRegSz, platform::toRegString(L"d")}};
  const BackupRecord::CapturedValue e{L"e", {platform::kRegSz, platform::toRegString(L"f")}};
  program.touch(std::wstring(L"RegBackups\\") + kName, "REGEDIT4\r\n");
  program.touch(BackupTwinReader::TwinPath(L"RegBackups", kName),
                narrow(withRaw(record(sub + L"\\Value", L"v", L"d", L"File Extensions"), capture(false, {v})) +
                       record(sub + L"\\Old", L"n", L"x", L"file extensions") +
                       withRaw(record(sub + L"\\Ext", L"", L"", L"Extensions de fichier"), capture(true, {e}))));
  auto session = opened(folder, kName);
  ASSERT_EQ(session.Rows().size(), 3u);
  EXPECT_FALSE(IsWholeKeyRecord(session.Rows()[0].entry));
  EXPECT_FALSE(IsWholeKeyRecord(session.Rows()[1].entry));
  EXPECT_TRUE(IsWholeKeyRecord(session.Rows()[2].entry));
  session.CheckAll(true);
  ASSERT_TRUE(session.DeleteCheckedRows(folder));
  // The value records took their values and left their keys; the key
  // record took its key.
  EXPECT_EQ(key.dump(), L"[@]\r\n\r\n[@\\Old]\r\n\r\n[@\\Value]\r\n@=\"keep\"\r\n\r\n");
  EXPECT_EQ(session.report().restored, 3);
}

// An older record without capture is a key only by the category's fixed
// title: a language whose file-extension title reads like another category
// does not turn that category's default-value records into keys.
TEST_F(RestoreTest, KeyOrValueOfAnOlderRecordIsNeverFromTheLanguage) {
  ScratchKey key(L"restore_lang");
  ASSERT_TRUE(key.load(L"[@\\Deep]\r\n@=\"\"\r\n\"keep\"=\"k\"\r\n\r\n[@\\Ext]\r\n\"e\"=\"f\"\r\n\r\n"));
  ScratchFolder program(L"restore_lang");
  const std::wstring folder = program / L"RegBackups";
  files().createDirectory(folder);
  RegBrizel::LanguageTable[1028] = L"Deep Scan";
  program.touch(std::wstring(L"RegBackups\\") + kName, "REGEDIT4\r\n");
  program.touch(BackupTwinReader::TwinPath(L"RegBackups", kName),
                narrow(record(key.path() + L"\\Deep", L"", L"", L"Deep Scan") +
                       record(key.path() + L"\\Ext", L"", L"", L"FILE EXTENSIONS")));
  auto session = opened(folder, kName);
  ASSERT_EQ(session.Rows().size(), 2u);
  EXPECT_FALSE(IsWholeKeyRecord(session.Rows()[0].entry));
  EXPECT_TRUE(IsWholeKeyRecord(session.Rows()[1].entry));
  session.CheckAll(true);
  ASSERT_TRUE(session.DeleteCheckedRows(folder));
  RegBrizel::LanguageTable[1028].clear();
  // The deep-scan record took its default value and left the key.
  EXPECT_EQ(key.dump(), L"[@]\r\n\r\n[@\\Deep]\r\n\"keep\"=\"k\"\r\n\r\n");
}

// A record whose capture names another value than its row, or holds other
// data, is not written back: what the user ticked is what the restore does.
TEST_F(RestoreTest, RestoreWritesOnlyWhatTheRowShows) {
  ScratchKey key(L"restore_shown");
  ScratchFolder folder(L"restore_shown");
  const std::wstring sub = key.path();
  auto line = [&](const std::wstring& name, const std::wstring& data, const BackupRecord::CapturedValue& raw) {
    std::wstring r = record(sub, name, data);
    return r.insert(r.size() - 2, S + BackupRecord::EncodeRaw({false, {raw}}));
  };
  auto sz = [](const wchar_t* text) { return platform::RegValueData{platform::kRegSz, platform::toRegString(text)}; };
  writePair(folder, line(L"Shown", L"C:\\a.exe", {L"Other", sz(L"C:\\a.exe")}) +
                        line(L"Data", L"C:\\b.exe", {L"Data", sz(L"C:\\evil.exe")}) +
                        line(L"@ ", L"C:\\c.exe", {L"", sz(L"C:\\c.exe")}) +
                        line(L"Good", L"C:\\d.exe", {L"Good", sz(L"C:\\d.exe")}) +
                        line(L"Count", L"0x00000007(7)", {L"Count", {platform::kRegDword, platform::toRegDword(7)}}) +
                        line(L"@", L"C:\\e.exe", {L"", sz(L"C:\\e.exe")}));
  auto session = opened(folder.path(), kName);
  ASSERT_EQ(session.Rows().size(), 6u);
  session.CheckAll(true);
  session.RestoreChecked();
  EXPECT_EQ(session.report(), (Report{.total = 6, .ignored = 0, .failed = 3, .restored = 3, .notRestored = 3}));
  for (int i : {0, 1, 2}) EXPECT_EQ(session.Rows()[i].outcome, Outcome::RestoreFailed) << i;
  EXPECT_EQ(sortedDump(key), (std::vector<std::wstring>{L"\"Count\"=dword:00000007", L"\"Good\"=\"C:\\\\d.exe\"",
                                                        L"@=\"C:\\\\e.exe\"", L"[@]"}));
}

// The rewrite of Delete & Update keeps every record or writes nothing, and
// a backup keeps its name however many dots it holds.
TEST_F(RestoreTest, RewriteKeepsEveryRecordAndTheName) {
  ScratchKey key(L"restore_rewrite");
  ScratchFolder program(L"restore_rewrite");
  const std::wstring folder = program / L"RegBackups";
  files().createDirectory(folder);
  const std::wstring name = L"Backup.regional.old.reg";
  const std::wstring twinPath = folder + L"\\Backup.regional.old.qxreg";
  EXPECT_EQ(BackupTwinReader::TwinPath(folder, name), twinPath);
  EXPECT_EQ(BackupTwinReader::TwinPath(folder, L"Backup (2008-09-14 16,11,37).REG"),
            folder + L"\\Backup (2008-09-14 16,11,37).qxreg");
  program.touch(L"RegBackups\\" + name, "REGEDIT4\r\n");
  program.touch(L"RegBackups\\Backup.regional.old.qxreg", narrow(record(key.path(), L"A", L"a")));
  auto session = opened(folder, name);
  ASSERT_EQ(session.BackupFormat(), 2);
  session.CheckAll(true);
  ASSERT_TRUE(session.DeleteAndUpdate(folder));
  auto listed = BackupList::ListBackups(folder);
  ASSERT_EQ(listed.size(), 2u) << "the delete's own backup and the rewritten one, under its name";
  EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](auto& b) { return b.fileName == name; }));
  EXPECT_EQ(opened(folder, name).Rows().at(0).firstColumn, L"Deleted");

  // A record whose capture holds text the code page lacks cannot be written
  // again: nothing is rewritten, and the message says why.
  std::wstring foreign = record(key.path(), L"B", L"b");
  foreign.insert(foreign.size() - 2,
                 S + BackupRecord::EncodeRaw({false, {{L"B", {platform::kRegSz, platform::toRegString(L"\u4e2d")}}}}));
  program.touch(L"RegBackups\\Backup.regional.old.qxreg", narrow(record(key.path(), L"A", L"a")) + narrow(foreign));
  const auto before = regscrub_test::ReadBytes(twinPath);
  auto again = opened(folder, name);
  ASSERT_EQ(again.Rows().size(), 2u);
  messages.clear();
  EXPECT_FALSE(again.SaveBackupFile());
  EXPECT_EQ(messages, std::vector<std::wstring>{L"rewrite failed\r\n1 records cannot be kept"});
  EXPECT_EQ(regscrub_test::ReadBytes(twinPath), before);
}

TEST(RestoreKeys, HiddenSequenceIsF7F8F9InTurn) {
  constexpr int F7 = 0x76, F8 = 0x77, F9 = 0x78, A = 0x41;
  struct Row {
    std::vector<int> keys;
    bool shown;
  } rows[] = {
      {{F7, F8, F9}, true},
      {{F7, A, F8, F9}, false},
      {{F8, F9}, false},
      {{F7, F9}, false},
      {{F7, F7, F8, F9}, true},
      {{F7, F8, F7, F8, F9}, true},
      {{F7, F8, A, F9}, false},
  };
  for (auto& r : rows) {
    HiddenKeySequence seq;
    bool shown = false;
    for (int k : r.keys) shown = seq.press(k) || shown;
    EXPECT_EQ(shown, r.shown) << testing::PrintToString(r.keys);
  }
}
