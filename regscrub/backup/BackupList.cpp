/*
 * Lists the .reg files of a backup folder as numbered entries and deletes a backup together with
 * its twin. The date shown for an entry is taken from its file name, not from the file's time
 * stamp.
 */
#include "regscrub/backup/BackupList.h"

#include <algorithm>

#include "common/QString.h"
#include "platform/files.h"
#include "platform/textcase.h"
#include "regscrub/backup/BackupTwinReader.h"
#include "regscrub/core/FileString.h"

using namespace platform;

namespace BackupList {

std::wstring DateText(std::wstring_view fileName) {
  // The name less ")" and ".reg", then what follows the first "(" up to a
  // further one.
  if (fileName.size() < 5) return L"";
  // Five characters are the closing bracket and the extension. For example, "X(19-09-2008
  // 05,05,09).reg" yields "19/09/2008 05:05:09", and a name without an opening bracket yields an
  // empty text.
  std::wstring_view stem = fileName.substr(0, fileName.size() - 5);
  auto open = stem.find(L'(');
  if (open == std::wstring_view::npos) return L"";
  std::wstring_view inner = stem.substr(open + 1);
  inner = inner.substr(0, inner.find(L'('));
  std::wstring text(inner);
  std::replace(text.begin(), text.end(), L'-', L'/');
  std::replace(text.begin(), text.end(), L',', L':');
  return text;
}

std::vector<Entry> ListBackups(std::wstring_view folder) {
  auto& fs = files();
  if (!fs.exists(folder)) fs.createDirectories(folder);
  std::vector<Entry> entries;
  auto listed = fs.listDirectory(folder);
  if (!listed) return entries;
  // The sizes come with the listing: no backup is read to be listed.
  std::vector<const DirEntry*> files;
  for (auto& e : *listed) {
    if (e.attributes & kFileAttributeDirectory) continue;
    // The length test comes first because size() - 4 would wrap around for a shorter name.
    if (e.name.size() < 4 || !equalsNoCase(std::wstring_view(e.name).substr(e.name.size() - 4), L".reg")) continue;
    files.push_back(&e);
  }
  std::sort(files.begin(), files.end(), [](const DirEntry* a, const DirEntry* b) {
    int c = compareNoCase(a->name, b->name);
    // Names that differ only in case are ordered by exact comparison, which keeps the numbering
    // independent of the listing order.
    return c != 0 ? c < 0 : a->name < b->name;
  });
  int number = 0;
  for (const DirEntry* file : files) {
    Entry e;
    // Numbers follow the sorted position from 1, so they can shift after a deletion; the file name
    // is what identifies a backup.
    e.number = ++number;
    e.fileName = file->name;
    e.dateText = DateText(file->name);
    e.sizeText = FileString::SizeText(file->size);
    entries.push_back(std::move(e));
  }
  return entries;
}

bool DeleteBackup(std::wstring_view folder, std::wstring_view fileName) {
  auto& fs = files();
  const std::wstring exportPath = std::wstring(folder) + L"\\" + std::wstring(fileName);
  const std::wstring twinPath = BackupTwinReader::TwinPath(folder, fileName);
  if (fs.exists(exportPath)) fs.deleteFile(exportPath);
  if (fs.exists(twinPath)) fs.deleteFile(twinPath);
  // Success is judged by what is left on disk, so files that were already gone count as deleted,
  // while one surviving file of the pair means false.
  return !fs.exists(exportPath) && !fs.exists(twinPath);
}

}  // namespace BackupList
