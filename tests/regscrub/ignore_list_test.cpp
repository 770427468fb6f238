// The ignore list's file and the editor's rules, on a scratch program
// folder: the file is made when missing, read upper-cased without blank
// lines, and written only by Apply, whole or not at all.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "regscrub/core/IgnoreFile.h"
#include "regscrub/core/IgnoreList.h"
#include "support/scratch.h"

using testing_support::ScratchFolder;
using Result = IgnoreList::AddResult;

namespace {

std::string bytesOf(const std::wstring& path) {
  auto bytes = platform::files().readFile(path);
  if (!bytes) return "<missing>";
  return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

using Entries = std::vector<std::wstring>;

}  // namespace

// Whoever loads the list first, the editor or a scan, finds an empty file
// there afterwards.
TEST(IgnoreList, FirstLoadCreatesAnEmptyFile) {
  for (bool byScan : {false, true}) {
    ScratchFolder folder(L"ignore_first");
    const std::wstring file = folder / L"Ignore.txt";
    ASSERT_FALSE(platform::files().exists(file));
    Entries entries;
    if (byScan) {
      entries = IgnoreFile::Read(folder.path());
    } else {
      IgnoreList list(folder.path());
      list.Load();
      entries = list.Entries();
    }
    EXPECT_TRUE(entries.empty()) << (byScan ? "scan" : "editor");
    EXPECT_EQ(bytesOf(file), "") << (byScan ? "scan" : "editor");
  }
}

// Lines are upper-cased as they stand, in the system code page; blanks
// inside or around a line stay. What the editor refuses is left out: empty
// lines, one character (a lone blank would pass over every name with a
// blank in it) and second copies.
TEST(IgnoreList, LoadUpperCasesAndLeavesOutWhatTheEditorRefuses) {
  ScratchFolder folder(L"ignore_load");
  const std::string text = "abc\r\n\r\nxy\r\n  pad \r\n \r\nq\r\nABC\r\ncaf\xE9\r\n  \r\n";
  folder.touch(L"Ignore.txt", text);
  IgnoreList list(folder.path());
  list.Load();
  EXPECT_EQ(list.Entries(), (Entries{L"ABC", L"XY", L"  PAD ", L"CAF\u00C9", L"  "}));
  EXPECT_EQ(IgnoreFile::Read(folder.path()), list.Entries());
  // Loading changes nothing on disk: only Apply writes.
  EXPECT_EQ(bytesOf(folder / L"Ignore.txt"), text);
}

// The refusals come in their order (empty, one character, duplicate), each
// with the message entry the editor shows; a text that the file could not
// hold is refused last.
TEST(IgnoreList, AddRefusesInOrderAndUpperCases) {
  ScratchFolder folder(L"ignore_add");
  folder.touch(L"Ignore.txt", "TEMP\r\n");
  IgnoreList list(folder.path());
  list.Load();
  struct Case {
    const wchar_t* text;
    Result result;
    int entry;
  };
  const Case cases[] = {
      {L"", Result::Empty, 130},
      {L"x", Result::OneCharacter, 119},
      {L"\u0416", Result::OneCharacter, 119},  // one character outside the code page
      {L"temp", Result::Duplicate, 131},
      {L"TEMP", Result::Duplicate, 131},
      {L"\u0416\u0416", Result::NotInCodePage, IgnoreList::kNotInCodePageEntry},
      {L"update", Result::Added, 0},
      {L"Update", Result::Duplicate, 131},
      {L"  ", Result::Added, 0},  // blanks are an entry like any other
      {L"caf\u00e9", Result::Added, 0},
  };
  for (const Case& c : cases) {
    std::string name(c.text, c.text + wcslen(c.text));
    Result r = list.Add(c.text);
    EXPECT_EQ(r, c.result) << "'" << name << "'";
    EXPECT_EQ(IgnoreList::MessageEntry(r), c.entry) << "'" << name << "'";
  }
  EXPECT_EQ(list.Entries(), (Entries{L"TEMP", L"UPDATE", L"  ", L"CAF\u00C9"}));

  EXPECT_FALSE(list.Remove(4));
  EXPECT_FALSE(list.Remove(-1));
  EXPECT_TRUE(list.Remove(1));
  EXPECT_EQ(list.Entries(), (Entries{L"TEMP", L"  ", L"CAF\u00C9"}));
}

// Apply writes each entry with CR LF in the system code page and leaves no
// temporary file; an empty list is an empty file. Without Apply the file
// stays as it was.
TEST(IgnoreList, ApplyWritesTheListAndCloseDoesNot) {
  ScratchFolder folder(L"ignore_apply");
  const std::wstring file = folder / L"Ignore.txt";
  IgnoreList list(folder.path());
  list.Load();
  ASSERT_EQ(list.Add(L"temp"), Result::Added);
  ASSERT_TRUE(list.Apply());
  EXPECT_EQ(bytesOf(file), "TEMP\r\n");
  EXPECT_FALSE(platform::files().exists(file + L".tmp"));

  // Edited and closed without Apply: the next load shows the file's list.
  IgnoreList edited(folder.path());
  edited.Load();
  ASSERT_EQ(edited.Add(L"caf\u00e9s"), Result::Added);
  ASSERT_TRUE(edited.Remove(0));
  IgnoreList again(folder.path());
  again.Load();
  EXPECT_EQ(again.Entries(), (Entries{L"TEMP"}));
  EXPECT_EQ(bytesOf(file), "TEMP\r\n");

  ASSERT_TRUE(edited.Apply());
  EXPECT_EQ(bytesOf(file), "CAF\xC9S\r\n");
  ASSERT_TRUE(edited.Remove(0));
  ASSERT_TRUE(edited.Apply());
  EXPECT_EQ(bytesOf(file), "");
}

// A blank line read from the file is gone once the list is applied.
TEST(IgnoreList, ApplyDropsBlankLinesOfTheFile) {
  ScratchFolder folder(L"ignore_blank");
  folder.touch(L"Ignore.txt", "abc\r\n\r\nxy");
  IgnoreList list(folder.path());
  list.Load();
  ASSERT_TRUE(list.Apply());
  EXPECT_EQ(bytesOf(folder / L"Ignore.txt"), "ABC\r\nXY\r\n");
}

// A write that fails (here a folder stands where the new list is written
// first) leaves the old list whole.
TEST(IgnoreList, FailedApplyKeepsTheOldFile) {
  ScratchFolder folder(L"ignore_blocked");
  const std::wstring file = folder / L"Ignore.txt";
  folder.touch(L"Ignore.txt", "OLD\r\n");
  folder.mkdir(L"Ignore.txt.tmp");
  IgnoreList list(folder.path());
  list.Load();
  ASSERT_EQ(list.Add(L"new"), Result::Added);
  EXPECT_FALSE(list.Apply());
  EXPECT_EQ(bytesOf(file), "OLD\r\n");
  EXPECT_TRUE(platform::files().isDirectory(file + L".tmp"));
}
