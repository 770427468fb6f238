#pragma once
// The backups in the backup folder as the backup list shows them: one entry
// per registry export file (".reg"), oldest first, and the deletion of a
// backup's two files.

#include <string>
#include <string_view>
#include <vector>

namespace BackupList {

struct Entry {
  int number = 0;          // position when the list was filled, from 1; never renumbered
  std::wstring fileName;   // the export file's name, without folder
  std::wstring dateText;   // "2008/09/14 16:11:37", empty for a name without "("
  std::wstring sizeText;   // empty when the size cannot be read
};

// "Backup (2008-09-14 16,11,37).reg" gives "2008/09/14 16:11:37".
std::wstring DateText(std::wstring_view fileName);

// The folder's "*.reg" files sorted by name, as the system's file list
// sorts them (without regard to case). The folder is created when missing.
std::vector<Entry> ListBackups(std::wstring_view folder);

// Deletes the export file and, when it is there, its twin. True when
// neither file is left; a backup that could not be deleted stays whole or
// in part, and the caller keeps showing it.
bool DeleteBackup(std::wstring_view folder, std::wstring_view fileName);

}  // namespace BackupList
