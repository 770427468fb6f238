/*
 * Wipes one file or a whole folder tree and records in a WipeReport what was shredded, which links
 * were removed and what stayed. folderShred goes down into the subfolders first, then sends the
 * folder's own files to FileShred, and removes the folder last, since it has to be empty by then.
 * Both check each path with SafePaths and work on the path it returns, so a refused item deep in
 * the tree is left alone and listed. Links are removed as links, not followed. The return values
 * add up the bytes of the files shredded.
 */
#include "fileshred/core/Shredder.h"

#include <cmath>

#include "common/SafePaths.h"
#include "common/TextRoutines.h"
#include "platform/files.h"
#include "platform/overwrite.h"
#include "platform/system.h"
#include "platform/textcase.h"
#include "platform/ui.h"

namespace {

std::wstring withoutTrailingSlash(std::wstring path) {
  while (path.size() > 3 && path.back() == L'\\') path.pop_back();
  return path;
}

}  // namespace

std::optional<std::wstring> WipeRefusal(std::wstring_view given) {
  auto checked = SafePaths::ForShredding(given);
  if (checked.refused()) return checked.why;
  return std::nullopt;
}

// Works in ten-thousandths of a KB, so up to four decimals remain. 1536 bytes give 15000, hence
// 1.5; 512 bytes give .5, with no zero in front. Adding 10000 and dropping the first digit keeps
// the leading zeros of the fraction: 1 byte gives 10, then 0010, and ends as .001.
std::wstring FormatKilobytes(std::uint64_t bytes) {
  const auto tenThousandths = static_cast<std::uint64_t>(TextRoutines::RoundHalfEven(static_cast<double>(bytes) * 10000.0 / 1024.0));
  const std::uint64_t whole = tenThousandths / 10000;
  std::wstring fraction = std::to_wstring(tenThousandths % 10000 + 10000).substr(1);
  while (!fraction.empty() && fraction.back() == L'0') fraction.pop_back();
  return (whole ? std::to_wstring(whole) : std::wstring()) + L"." + fraction;
}

std::uint64_t Shredder::FileShred(const std::wstring& given, WipeReport& report) {
  auto checked = SafePaths::ForShredding(given);
  if (!checked.allowed()) {
    report.failed.push_back({given, checked.refused() ? checked.why : OutcomeText(ShredOutcome::Missing)});
    return 0;
  }
  const std::wstring& file = checked.path;
  auto& ow = platform::overwriter();
  if (ow.isLink(file)) {
    if (ow.removeLink(file)) ++report.linksRemoved;
    else report.failed.push_back({file, L"a link, kept (or not to be checked for one): what it points to was left alone"});
    return 0;
  }
  // Read before the shred, because the file is gone afterwards.
  const std::uint64_t length = ow.fileLength(file).value_or(0);
  clsShredder engine;
  engine.p_SourceFile = file;
  engine.p_Passes = passes;
  engine.p_Scattered = scattered;
  engine.p_Attributes = resetAttributes;
  engine.stopRequested = cancelled;
  ShredOutcome outcome = engine.File_Shred();
  if (outcome == ShredOutcome::Shredded || outcome == ShredOutcome::DeleteScheduled) {
    ++report.shredded;
    report.bytes += length;
    // Such a file counts as shredded, bytes included, and is also listed under failed, so that the
    // user hears about it.
    if (outcome == ShredOutcome::DeleteScheduled) report.failed.push_back({file, OutcomeText(outcome)});
    return length;
  }
  report.failed.push_back({file, OutcomeText(outcome)});
  return 0;
}

std::uint64_t Shredder::FolderShred(const std::wstring& given, bool DeleteContentsOnly, std::wstring_view File_Extension,
                                    bool SubDirectoriesIncluded, WipeReport& report) {
  return folderShred(given, DeleteContentsOnly, File_Extension, SubDirectoriesIncluded, report, 0);
}

std::uint64_t Shredder::folderShred(const std::wstring& given, bool DeleteContentsOnly, std::wstring_view File_Extension,
                                    bool SubDirectoriesIncluded, WipeReport& report, int depth) {
  platform::pump();
  auto checked = SafePaths::ForShredding(given);
  if (!checked.allowed()) {
    report.failed.push_back({given, checked.refused() ? checked.why : L"the folder is not there"});
    return 0;
  }
  const std::wstring fname = withoutTrailingSlash(checked.path);
  auto& ow = platform::overwriter();
  auto& fs = platform::files();
  if (ow.isLink(fname)) {
    // A link to a folder goes as a link; what it names is not entered.
    if (ow.removeLink(fname)) ++report.linksRemoved;
    else report.failed.push_back({fname, L"a link, kept (or not to be checked for one): what it points to was left alone"});
    return 0;
  }
  auto entries = fs.listDirectory(fname);
  if (!entries) {
    report.failed.push_back({fname, L"the folder could not be read"});
    return 0;
  }
  std::uint64_t total = 0;
  const std::wstring prefix = fname.back() == L'\\' ? fname : fname + L'\\';
  if (SubDirectoriesIncluded) {
    for (auto& e : *entries) {
      if (!(e.attributes & platform::kFileAttributeDirectory)) continue;
      // cancelled may be empty, hence the double test. Returning here also skips the removal of
      // this folder further down.
      if (cancelled && cancelled()) return total;
      if (depth >= kMaxDepth) {
        report.failed.push_back({prefix + e.name, L"nested too deep: not wiped"});
        continue;
      }
      total += folderShred(prefix + e.name, DeleteContentsOnly, File_Extension, true, report, depth + 1);
    }
  }
  for (auto& e : *entries) {
    if (e.attributes & platform::kFileAttributeDirectory) continue;
    auto dot = e.name.find_last_of(L'.');
    // Report.TXT gives txt; a name without a dot, such as README, is compared whole.
    std::wstring extension = platform::toLower(dot == std::wstring::npos ? e.name : e.name.substr(dot + 1));
    if (File_Extension != L"*" && !platform::equalsNoCase(File_Extension, extension)) continue;
    if (cancelled && cancelled()) return total;
    total += FileShred(prefix + e.name, report);
  }
  if (!DeleteContentsOnly) {
    if (resetAttributes) fs.setAttributes(fname, platform::kFileAttributeNormal);
    if (!fs.removeDirectory(fname)) report.failed.push_back({fname, L"the folder could not be removed"});
  }
  return total;
}
