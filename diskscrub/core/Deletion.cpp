#include "diskscrub/core/Deletion.h"

#include "diskscrub/core/DiskStatistics.h"
#include "diskscrub/core/DrivePath.h"
#include "diskscrub/core/FixedTexts.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/overwrite.h"
#include "platform/shell.h"
#include "platform/textcase.h"
#include "platform/ui.h"

namespace Deletion {

unsigned ShellFlags(bool recycle, bool confirm, bool showProgress) {
  unsigned flags = platform::kFofNoErrorUi;
  if (recycle) flags |= platform::kFofAllowUndo;
  if (!confirm) flags |= platform::kFofNoConfirmation;
  if (showProgress)
    flags |= platform::kFofSimpleProgress;
  else if (!recycle && confirm)
    flags |= platform::kFofSilent;
  return flags;
}

std::wstring OutcomeText(Outcome outcome) {
  switch (outcome) {
    case Outcome::Deleted:
      return L"deleted";
    case Outcome::Recycled:
      return L"moved to the recycle bin";
    case Outcome::DeletedForGood:
      return L"deleted for good (no recycle bin)";
    case Outcome::Failed:
      return L"not removed (in use or access denied)";
    case Outcome::Refused:
      return L"not removed (declined)";
    case Outcome::Changed:
      return L"not removed (changed since the scan)";
    case Outcome::Missing:
      return L"not removed (no longer there)";
    case Outcome::Unsafe:
      return L"not removed (unsafe path)";
  }
  return {};
}

bool Removed(Outcome outcome) {
  return outcome == Outcome::Deleted || outcome == Outcome::Recycled || outcome == Outcome::DeletedForGood;
}

namespace {

bool appendLine(std::wstring_view logPath, std::wstring_view line) {
  // A log line whose name the code page cannot hold is still worth keeping.
  std::string bytes = platform::wideToAnsiLossy(line) + "\r\n";
  return platform::files().appendFile(logPath, std::as_bytes(std::span(bytes.data(), bytes.size())));
}

// True while every folder from the row's own up to its walk's start is
// still a real folder: one swapped for a link or junction since the scan
// would send the delete to files elsewhere that merely look the same.
bool stillInScannedFolder(const Row& row) {
  std::wstring folder = row.folder;
  auto& ow = platform::overwriter();
  while (folder.size() > 3) {
    if (ow.isLink(folder)) return false;
    if (!row.root.empty() && platform::equalsNoCase(folder, row.root)) return true;
    auto slash = folder.rfind(L'\\');
    if (slash == std::wstring::npos || slash < 2) break;
    folder.resize(slash);
  }
  return true;
}

Outcome deleteFile(const Row& row, const Options& options) {
  const std::wstring path = row.path();
  if (!DrivePath::OnDriveLetter(path) || DrivePath::HasWildcard(path) || row.file.empty() ||
      row.file.find(L'\\') != std::wstring::npos || row.file == L"." || row.file == L"..")
    return Outcome::Unsafe;
  // A link is never deleted: its target lies elsewhere, and some systems
  // (Wine) remove the target when they are asked to delete the link.
  if (platform::overwriter().isLink(path)) return Outcome::Unsafe;
  if (!stillInScannedFolder(row)) return Outcome::Changed;
  auto now = platform::files().entryInfo(path);
  if (!now) return Outcome::Missing;
  if ((now->attributes & (platform::kFileAttributeDirectory | platform::kFileAttributeReparsePoint)) ||
      now->size != row.size || now->lastWrite != row.lastWrite)
    return Outcome::Changed;
  platform::pump();
  auto r = platform::shell().deleteFile(path, ShellFlags(options.recycle, options.confirm, true));
  platform::pump();
  if (r.aborted) return Outcome::Refused;
  // What counts is whether the file is gone, whatever the shell said.
  if (platform::files().entryInfo(path)) return Outcome::Failed;
  if (!options.recycle) return Outcome::Deleted;
  return r.intoRecycleBin == false ? Outcome::DeletedForGood : Outcome::Recycled;
}

}  // namespace

bool AppendHeader(std::wstring_view logPath) { return appendLine(logPath, FixedTexts::LogHeader); }

Outcome DeleteRow(const Row& row, const Options& options, std::wstring_view logPath) {
  Outcome outcome = deleteFile(row, options);
  appendLine(logPath, L"[X] " + row.file + L"  " + row.folder + L"  " + DiskStatistics::NowText() + L"  " +
                          OutcomeText(outcome));
  return outcome;
}

std::vector<Handled> Run(const std::vector<Row>& rows, const std::vector<bool>& checked, const Options& options,
                         std::wstring_view logPath, const std::function<void(const Handled&)>& progress) {
  std::vector<Handled> handled;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i >= checked.size() || !checked[i]) continue;
    handled.push_back({i, DeleteRow(rows[i], options, logPath)});
    if (progress) progress(handled.back());
  }
  return handled;
}

std::wstring Question(std::wstring_view entry, const std::vector<Row>& rows, const std::vector<bool>& checked) {
  std::wstring text = entry.empty() ? std::wstring(L"Remove the checked files now?") : std::wstring(entry);
  std::size_t count = 0;
  std::wstring names;
  for (std::size_t i = 0; i < checked.size() && i < rows.size(); ++i) {
    if (!checked[i]) continue;
    if (++count <= 10) names += L"\n" + rows[i].path();
  }
  text += L"\n\n" + std::to_wstring(count) + L" file(s):" + names;
  if (count > 10) text += L"\n... and " + std::to_wstring(count - 10) + L" more";
  return text;
}

std::wstring NotRemovedMessage(int count) {
  // The number as the old number-to-text conversion wrote it: a blank
  // before a number that is not negative.
  std::wstring number = count >= 0 ? L" " + std::to_wstring(count) : std::to_wstring(count);
  return L"[" + number + std::wstring(FixedTexts::NotRemovedTail);
}

}  // namespace Deletion
