#pragma once
// Deleting the checked junk files: one shell delete per file, to the recycle
// bin or for good, each followed by its line in the deletion log
// ("Sweepvane.Log" beside the program) with the outcome.
//
// A file is handed to the shell only when its path lies on a drive letter,
// holds no wildcard (the shell's delete would expand one) and the file is
// still the one the scan found: same size, same last-write time, in the
// folder the scan found it in (no folder between it and the walk's start
// has since become a link or junction).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Deletion {

struct Row {
  std::wstring file;    // name
  std::wstring folder;  // without a trailing "\"
  std::uint64_t size = 0;
  std::int64_t lastWrite = 0;  // as the walk saw it
  // The folder the walk started at (without a trailing "\"); the folders
  // from `folder` up to it were real folders, not links, when it was walked.
  std::wstring root;
  std::wstring path() const { return folder + L"\\" + file; }
};

// DeletedForGood: the recycle bin was asked for, but the drive has none.
enum class Outcome { Deleted, Recycled, DeletedForGood, Failed, Refused, Changed, Missing, Unsafe };

struct Options {
  bool recycle = true;   // to the recycle bin
  bool confirm = false;  // the shell asks before each file
};

// The shell operation's flags. Its own error boxes are kept off: a file that
// cannot go stays in the list, marked, and the run's closing message counts
// it.
unsigned ShellFlags(bool recycle, bool confirm, bool showProgress);
// The outcome as the log and the list show it.
std::wstring OutcomeText(Outcome outcome);
bool Removed(Outcome outcome);

// Appends the header line that every press of the delete button writes.
bool AppendHeader(std::wstring_view logPath);
// Deletes one row's file and then logs it with its outcome.
Outcome DeleteRow(const Row& row, const Options& options, std::wstring_view logPath);

struct Handled {
  std::size_t index;
  Outcome outcome;
};
// Every checked row, in list order; `progress` runs after each.
std::vector<Handled> Run(const std::vector<Row>& rows, const std::vector<bool>& checked, const Options& options,
                         std::wstring_view logPath, const std::function<void(const Handled&)>& progress = {});
// The question before the checked rows' files are deleted: `entry` (the
// language file's text; a built-in one when it is empty), then the files
// it is about, the first ten by name.
std::wstring Question(std::wstring_view entry, const std::vector<Row>& rows, const std::vector<bool>& checked);
// "[ 3] Datei(en) nicht entfernt. ..."
std::wstring NotRemovedMessage(int count);

}  // namespace Deletion
