// The INI file, the snapshot with its awkward names, the options and the
// refresh comparison.

#include <gtest/gtest.h>

#include "common/TextFile.h"
#include "platform/files.h"
#include "startmgr/core/IniFile.h"
#include "startmgr/core/ListSync.h"
#include "startmgr/core/Options.h"
#include "startmgr/core/Snapshot.h"
#include "startmgr/core/StartupCheck.h"
#include "support/scratch.h"

using testing_support::ScratchFolder;
using RunKeys::RunEntry;

namespace {

// Stores each char as one byte without conversion. Text is taken by its length, so byte order
// marks, odd line ends and NUL bytes reach the file as written in the test.
void write(const std::wstring& path, std::string_view text) {
  std::vector<std::byte> bytes(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = static_cast<std::byte>(text[i]);
  platform::files().writeFile(path, bytes);
}

// Counts what goes through the file system and refuses to read one file,
// as a file that another program holds locked.
class WatchedFiles : public platform::FileSystem {
 public:
  // The current file system is bound to inner_ before this object takes its place. In the other
  // order inner_ would refer to this object and each call would forward to itself without end.
  WatchedFiles() : inner_(platform::files()) { platform::setFileSystem(this); }
  // Takes this object out before it is destroyed, so no later file access goes through a dead
  // object. The tests keep each instance in a block or loop body of its own for this reason.
  ~WatchedFiles() override { platform::setFileSystem(nullptr); }
  std::uint32_t attributes(std::wstring_view p) override { return inner_.attributes(p); }
  bool setAttributes(std::wstring_view p, std::uint32_t a) override { return inner_.setAttributes(p, a); }
  bool createDirectory(std::wstring_view p) override { return inner_.createDirectory(p); }
  bool removeDirectory(std::wstring_view p) override { return inner_.removeDirectory(p); }
  bool deleteFile(std::wstring_view p) override { return inner_.deleteFile(p); }
  std::optional<std::vector<std::byte>> readFile(std::wstring_view p) override {
    // A refused read counts as well, as the counter goes up before the check.
    ++reads;
    if (p == unreadable) return std::nullopt;
    return inner_.readFile(p);
  }
  bool writeFile(std::wstring_view p, std::span<const std::byte> d) override {
    // Noted before the call, so an attempt shows up even if the write then fails.
    written.emplace_back(p);
    return inner_.writeFile(p, d);
  }
  bool moveFile(std::wstring_view f, std::wstring_view t, bool r) override {
    // Only the target is kept, since the tests ask which file was replaced.
    movedTo.emplace_back(t);
    return inner_.moveFile(f, t, r);
  }
  std::optional<std::vector<platform::DirEntry>> listDirectory(std::wstring_view f) override {
    return inner_.listDirectory(f);
  }
  platform::DriveType driveType(wchar_t l) override { return inner_.driveType(l); }
  bool driveReady(wchar_t l) override { return inner_.driveReady(l); }

  int reads = 0;
  std::wstring unreadable;
  std::vector<std::wstring> written, movedTo;

 private:
  platform::FileSystem& inner_;
};

}  // namespace

// Each operation reads the file once, a write takes the file's place by a
// rename, and a file that is too large or cannot be read is never taken
// as empty: no write replaces it, and the refusal names it.
TEST(IniFile, ReadOncePerOperationAndNeverReplaceWhatCannotBeRead) {
  ScratchFolder folder(L"ini-once");
  IniFile ini(folder / L"startmgr.ini");
  std::string text = "[Other]\r\nRunBefore=YES\r\nSpeed=2000\r\n[CurrentUser]\r\n";
  // Tool0 to Tool49 are known to the file. The 60 entries built below run to Tool59, which leaves
  // exactly 10 new ones.
  for (int i = 0; i < 50; ++i) text += "Tool" + std::to_string(i) + "=t.exe\r\n";
  write(ini.path(), text);
  {
    WatchedFiles files;
    EXPECT_EQ(Options::Read(ini).Speed, L"2000");
    EXPECT_EQ(files.reads, 1);
    files.reads = 0;
    std::vector<RunEntry> entries;
    for (int i = 0; i < 60; ++i) entries.push_back({L"Tool" + std::to_wstring(i), L"t.exe"});
    EXPECT_EQ(Snapshot::NewEntries(ini, Snapshot::kCurrentUser, entries).size(), 10u);
    EXPECT_EQ(files.reads, 1);
    files.reads = 0;
    StartupCheck::NewEntries(ini);
    EXPECT_EQ(files.reads, 1);
    files.reads = 0;
    ASSERT_TRUE(Options::Write(ini, Options::Values{}));
    EXPECT_EQ(files.reads, 1);
    ASSERT_EQ(files.written.size(), 1u) << "one rewrite for all four sections";
    // The new text goes to another file, which is then moved over the INI file. A write that
    // breaks off halfway therefore leaves the old file whole.
    EXPECT_NE(files.written[0], ini.path()) << "the file itself is never truncated";
    EXPECT_EQ(files.movedTo, std::vector<std::wstring>{ini.path()});
  }
  // The last key of a section that Options does not write has come through the rewrite.
  EXPECT_EQ(ini.ReadValue(L"CurrentUser", L"Tool49", L""), L"t.exe");
  // The move has used up the file written beside the INI file, so nothing is left in the folder.
  EXPECT_FALSE(platform::files().exists(ini.path() + L".new"));

  struct Case {
    const char* name;
    std::size_t bytes;  // of the file; 0 keeps the small one
    bool locked;
    IniContents::State state;
  } cases[] = {{"over 1 MB", IniFile::kMaxBytes + 1, false, IniContents::State::TooLarge},
               {"held by another program", 0, true, IniContents::State::Unreadable}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string big = text;
    if (c.bytes) {
      // Padding goes into a section of its own in lines of 104 bytes, until the file is at least
      // one byte over the limit.
      big += "[Pad]\r\n";
      while (big.size() < c.bytes) big += "k=" + std::string(100, 'x') + "\r\n";
    }
    // Written before the watcher is installed, so that this write does not appear in the list that
    // must stay empty.
    write(ini.path(), big);
    WatchedFiles files;
    if (c.locked) files.unreadable = ini.path();
    IniContents contents = ini.Read();
    EXPECT_EQ(contents.state, c.state);
    EXPECT_FALSE(contents.Usable());
    EXPECT_NE(ini.Refusal(contents).find(ini.path()), std::wstring::npos) << "the message names the file";
    // The caller's default comes back, not the 2000 that stands in the file: a file that cannot be
    // used gives no values.
    EXPECT_EQ(ini.ReadValue(L"Other", L"Speed", L"5000"), L"5000");
    // A write has to read first to keep the other keys, so without usable contents it must fail
    // before anything is written.
    EXPECT_FALSE(ini.WriteValue(L"Other", L"Alert", L"0"));
    EXPECT_FALSE(Options::Write(ini, Options::Values{}));
    EXPECT_TRUE(files.written.empty());
    // The check below reads through the same watcher, which would otherwise refuse the file again.
    files.unreadable.clear();
    auto bytes = platform::files().readFile(ini.path());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), big.size()) << "the file keeps every byte";
  }
  // Contents in their default state are no refusal, so there is no message.
  EXPECT_TRUE(ini.Refusal(IniContents{}).empty());
}

TEST(IniFile, ReadsAndWritesAsTheProfileFunctions) {
  ScratchFolder folder(L"ini");
  IniFile ini(folder / L"startmgr.ini");
  EXPECT_EQ(ini.ReadValue(L"Other", L"Speed", L"5000"), L"5000");  // no file yet
  EXPECT_TRUE(ini.WriteValue(L"Other", L"Speed", L"2000"));
  // Section and key are matched without regard to case. A new key keeps the spelling it was
  // written with, so ALERT stands in the file under the existing [Other].
  EXPECT_TRUE(ini.WriteValue(L"other", L"ALERT", L"0"));
  EXPECT_TRUE(ini.WriteValue(L"ListView", L"BorderStyle", L"None"));
  // Replaces the value in place: the file keeps the first spelling, Speed, and its position before
  // ALERT.
  EXPECT_TRUE(ini.WriteValue(L"Other", L"speed", L"3000"));
  EXPECT_EQ(ini.ReadValue(L"OTHER", L"Speed", L""), L"3000");
  EXPECT_EQ(ini.ReadValue(L"Other", L"Alert", L""), L"0");
  EXPECT_EQ(*TextFile::ReadAnsi(ini.path()),
            L"[Other]\r\nSpeed=3000\r\nALERT=0\r\n\r\n[ListView]\r\nBorderStyle=None\r\n");
  // Blanks around key and value are dropped, then the pair of quotes. The same key in [B] is a
  // separate one.
  write(ini.path(), "[A]\r\n  key  =  \"quoted value\"  \r\n; note\r\n[B]\r\nkey=b\r\n");
  EXPECT_EQ(ini.ReadValue(L"A", L"key", L""), L"quoted value");
  EXPECT_EQ(ini.ReadValue(L"B", L"KEY", L""), L"b");
  EXPECT_EQ(ini.ReadValue(L"C", L"key", L"dflt"), L"dflt");
}

// Files that an editor saved with other line ends or as Unicode read as the
// profile functions read them, and a write keeps every other section.
TEST(IniFile, ReadsFilesThatEditorsSavedOtherwise) {
  ScratchFolder folder(L"ini-edited");
  IniFile ini(folder / L"startmgr.ini");
  using namespace std::string_literals;
  // The Unicode text needs the s suffix, since a plain literal would end at its first NUL. Each 0
  // digit after a NUL is written \x30, and the literal is split before the 2, because a digit
  // right after \0 would be read as part of the octal escape. The CR and Unicode texts also end
  // without a line end.
  const std::pair<const char*, std::string> files[] = {
      {"LF line ends", "[Other]\nAlert=0\nSpeed=2000\n\n[CurrentUser]\nTool=C:\\t.exe\n"},
      {"CR line ends", "[Other]\rAlert=0\rSpeed=2000\r[CurrentUser]\rTool=C:\\t.exe"},
      {"UTF-8 mark", "\xEF\xBB\xBF[Other]\r\nAlert=0\r\nSpeed=2000\r\n[CurrentUser]\r\nTool=C:\\t.exe\r\n"},
      {"Unicode", "\xFF\xFE[\0O\0t\0h\0e\0r\0]\0\r\0\n\0A\0l\0e\0r\0t\0=\0\x30\0\r\0\n\0S\0p\0e\0e\0d\0=\0"
                  "2\0\x30\0\x30\0\x30\0\r\0\n\0[\0C\0u\0r\0r\0e\0n\0t\0U\0s\0e\0r\0]\0\n\0T\0o\0o\0l\0=\0C\0:\0\\\0t\0.\0e\0x\0e\0"s},
  };
  for (auto& [name, text] : files) {
    SCOPED_TRACE(name);
    write(ini.path(), text);
    EXPECT_EQ(ini.ReadValue(L"Other", L"Alert", L"1"), L"0");
    EXPECT_EQ(ini.ReadValue(L"Other", L"Speed", L""), L"2000");
    EXPECT_EQ(ini.ReadValue(L"CurrentUser", L"Tool", L""), L"C:\\t.exe");
    EXPECT_TRUE(ini.WriteValue(L"Other", L"RunBefore", L"YES"));
    // Read again after the write, so the rewritten file must be readable too, whatever form it had
    // before.
    EXPECT_EQ(ini.ReadValue(L"Other", L"Alert", L"1"), L"0");
    EXPECT_EQ(ini.ReadValue(L"CurrentUser", L"Tool", L""), L"C:\\t.exe");
    // Keys come in file order, and a new key goes to the end of its own section, not to the end of
    // the file.
    EXPECT_EQ(ini.Keys(L"Other"), (std::vector<std::wstring>{L"Alert", L"Speed", L"RunBefore"}));
  }
}

TEST(Snapshot, AwkwardNamesRoundTripAndAreNotNewAgain) {
  ScratchFolder folder(L"snap");
  IniFile ini(folder / L"startmgr.ini");
  // Each of these would be lost or misread as a plain INI key: an equals sign, blanks at the ends,
  // a comment or section mark, an empty name, line ends, letters outside ASCII, or the % that
  // marks an encoded name.
  const std::vector<RunEntry> entries = {
      {L"Plain", L"p.exe"},       {L"a=b", L"eq.exe"},          {L" lead", L"l.exe"},
      {L"trail ", L"t.exe"},      {L";semi", L"s.exe"},          {L"[br", L"b.exe"},
      {L"", L"default.exe"},      {L"%pct", L"pc.exe"},          {L"caf\u00E9", L"c.exe"},
      {L"\u65E5\u672C", L"j.exe"}, {L"two\r\nlines", L"x.exe"},
  };
  for (auto& e : entries)
    EXPECT_EQ(Snapshot::DecodeName(Snapshot::EncodeName(e.Name)), e.Name) << testing::PrintToString(e.Name);
  EXPECT_EQ(Snapshot::EncodeName(L"Plain"), L"Plain");
  // A leading % marks the name as encoded, and each awkward character then becomes % and its hex
  // code: "a=b" gives "%", "a", "%3D", "b". An empty name is the mark alone.
  EXPECT_EQ(Snapshot::EncodeName(L"a=b"), L"%a%3Db");
  EXPECT_EQ(Snapshot::EncodeName(L""), L"%");

  EXPECT_EQ(Snapshot::NewEntries(ini, Snapshot::kCurrentUser, entries).size(), entries.size());
  ASSERT_TRUE(Snapshot::Save(ini, Snapshot::kCurrentUser, entries));
  EXPECT_TRUE(Snapshot::NewEntries(ini, Snapshot::kCurrentUser, entries).empty());
  // Names are looked up as INI keys are: case aside; a changed command is
  // not new; the other section knows nothing of them.
  EXPECT_TRUE(Snapshot::NewEntries(ini, Snapshot::kCurrentUser, {{L"PLAIN", L"changed.exe"}, {L"A=B", L"x"}}).empty());
  EXPECT_EQ(Snapshot::NewEntries(ini, Snapshot::kAllUsers, {{L"Plain", L"p.exe"}}).size(), 1u);
  // Stored unencoded, "a=b" would have left a key "a" and " lead" a key "lead". Both must still
  // count as new.
  EXPECT_EQ(Snapshot::NewEntries(ini, Snapshot::kCurrentUser, {{L"a", L"x"}, {L"lead", L"x"}}).size(), 2u);
}

TEST(Snapshot, OlderFilesStillRead) {
  ScratchFolder folder(L"old");
  IniFile ini(folder / L"startmgr.ini");
  write(ini.path(), "[Other]\r\nRunBefore=YES\r\n[CurrentUser]\r\nOld Tool=C:\\old.exe\r\nctfmon=ctfmon.exe\r\n");
  // Names written without encoding are found as they stand, with a blank inside or in another
  // case.
  auto fresh = Snapshot::NewEntries(ini, Snapshot::kCurrentUser, {{L"Old Tool", L"C:\\old.exe"}, {L"CTFMON", L"c"},
                                                                   {L"Newcomer", L"n.exe"}});
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh[0], L"Newcomer");
  // Saving keeps the keys of entries that have gone.
  Snapshot::Save(ini, Snapshot::kCurrentUser, {{L"Newcomer", L"n.exe"}});
  // The old keys stay in front and the new one is appended, so an entry that goes and comes back
  // is not reported as new.
  EXPECT_EQ(ini.Keys(Snapshot::kCurrentUser), (std::vector<std::wstring>{L"Old Tool", L"ctfmon", L"Newcomer"}));
  EXPECT_TRUE(Options::RunBefore(ini));
}

TEST(Options, DefaultsWritingAndTheRefreshInterval) {
  ScratchFolder folder(L"opt");
  IniFile ini(folder / L"startmgr.ini");
  Options::Values v = Options::Read(ini);
  EXPECT_TRUE(v.Alert);
  EXPECT_EQ(v.Speed, L"5000");
  EXPECT_FALSE(Options::RunBefore(ini));
  ASSERT_TRUE(Options::Write(ini, v));
  // Write stores the defaults too: ten keys spread over the four sections.
  EXPECT_EQ(ini.Keys(L"Security").size() + ini.Keys(L"ListView").size() + ini.Keys(L"Other").size() +
                ini.Keys(L"TabStrip").size(),
            10u);
  v.Alert = false;
  v.Speed = L"NONE";
  Options::Write(ini, v);
  EXPECT_FALSE(Options::Read(ini).Alert);
  EXPECT_EQ(ini.ReadValue(L"Other", L"Alert", L""), L"0");
  // NONE gives no interval at all. A number from 500 up is used as milliseconds, and 32767 still
  // passes. Anything else falls back to 5000 and is not moved to the nearest limit: 499 gives
  // 5000, not 500.
  struct Case {
    const wchar_t* speed;
    std::optional<int> ms;
  } cases[] = {{L"NONE", std::nullopt}, {L"2000", 2000}, {L"32767", 32767}, {L"0", 5000},  {L"1", 5000},
               {L"499", 5000},           {L"500", 500},   {L"40000", 5000}, {L"abc", 5000}, {L"", 5000},
               {L"-5", 5000}};
  for (auto& c : cases) EXPECT_EQ(Options::RefreshInterval(c.speed), c.ms) << testing::PrintToString(std::wstring(c.speed));
}

TEST(ListSync, RemovesGoneRowsAndAddsNewEntriesByName) {
  auto plan = ListSync::Compare({L"Keep", L"Gone", L"alsokeep", L"Gone too"},
                                {{L"KEEP", L"k"}, {L"AlsoKeep", L"a"}, {L"Fresh", L"f"}});
  // Row numbers come highest first, so that removing row 3 does not shift row 1 before its turn.
  EXPECT_EQ(plan.RemoveRows, (std::vector<int>{3, 1}));
  ASSERT_EQ(plan.AddEntries.size(), 1u);
  EXPECT_EQ(plan.AddEntries[0].Name, L"Fresh");
  // Rows are compared by name without case, so a changed command alone is no change to the list.
  EXPECT_FALSE(ListSync::Compare({L"A"}, {{L"a", L"changed"}}).Changed());
  EXPECT_EQ(ListSync::Compare({L"A", L"B"}, {}).RemoveRows.size(), 2u);
}
