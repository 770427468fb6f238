#pragma once
// diskscrub's folder walker. It walks one start folder, a special folder or
// the roots of a set of drives, depth first, tests each file name against
// its patterns and reports every hit, every folder entered and the end of
// the walk through its event slots. It runs on the caller's thread and lets
// pending window messages run between entries, so that handlers can pause,
// resume or cancel it.
//
// It never leaves a drive letter: a start path that is not on one starts no
// walk, and junctions and symbolic links are not entered (a link that
// points back up the tree would otherwise never end).

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "diskscrub/core/Wildcard.h"
#include "platform/files.h"
#include "platform/system.h"

// A failure that the walker reports only with ErrorOnFail set (76: a start
// folder or drive is not there) or always (17: the drive list is unreadable).
class WalkError : public std::runtime_error {
 public:
  explicit WalkError(int number) : std::runtime_error("walk failed"), Number(number) {}
  int Number;
};

class cScanDirectories {
 public:
  cScanDirectories();
  ~cScanDirectories();
  cScanDirectories(const cScanDirectories&) = delete;
  cScanDirectories& operator=(const cScanDirectories&) = delete;

  // Settings, read when a walk starts.
  std::int32_t Attributes() const { return attributes_; }
  void setAttributes(std::int32_t mask) { attributes_ = mask; }
  bool CustomScan() const { return custom_; }
  void setCustomScan(bool on) { custom_ = on; }
  std::int32_t CustomScanPath() const { return customId_; }
  void setCustomScanPath(std::int32_t id) { customId_ = id; }
  bool ErrorOnFail() const { return errorOnFail_; }
  void setErrorOnFail(bool on) { errorOnFail_ = on; }
  // The patterns joined with "|"; an empty text is "*", which reports every
  // file without a test.
  std::wstring Filter() const;
  void setFilter(std::wstring_view filter);
  std::int16_t ScanDeep() const { return depthLimit_; }
  void setScanDeep(std::int16_t levels) { depthLimit_ = levels; }
  bool ScanDrives() const { return driveMode_; }
  // Drive mode; `driveLetters` ("CD") walks those drives whatever their
  // type, empty walks every drive whose kind is in ScanDriveType.
  void setScanDrives(bool on, std::wstring_view driveLetters = {});
  std::int32_t ScanDriveType() const { return driveTypes_; }
  void setScanDriveType(std::int32_t mask) { driveTypes_ = mask; }
  const std::wstring& StartPath() const { return startPath_; }
  void setStartPath(std::wstring_view path) { startPath_ = path; }
  bool SubDirectories() const { return subFolders_; }
  void setSubDirectories(bool on) { subFolders_ = on; }

  // State.
  bool Scanning() const { return scanning_; }
  bool Paused() const { return paused_; }
  bool FileDeleted() const { return fileDeleted_; }
  bool FolderDeleted() const { return folderDeleted_; }
  std::int32_t TotalFiles() const { return totalFiles_; }
  std::int32_t TotalFolders() const { return totalFolders_; }
  const std::wstring& CurrentFolderScanned() const { return currentFolder_; }
  // Walks go at most this many folder levels below their start, whatever
  // ScanDeep says: a deeper tree (or one that loops) ends there rather than
  // filling the stack.
  static constexpr int kMaxDepth = 64;
  // The folders that lie deeper and were not walked, since the last start.
  const std::vector<std::wstring>& FoldersNotWalked() const { return notWalked_; }
  // The folder or drive ("C:") that the walk under way started at.
  const std::wstring& CurrentRoot() const { return root_; }
  // The entry read last.
  const std::wstring& CurrentFileScanned() const { return current_.name; }
  std::uint32_t CurrentFileAttribute() const { return current_.attributes; }
  std::int64_t CurrentFileSize() const { return static_cast<std::int64_t>(current_.size); }
  // Seconds since 1970 (UTC) of the last write.
  std::int64_t CurrentFileWriteTime() const { return current_.lastWrite; }
  // One of the entry's times on the local clock, by Mode: 0 the last write,
  // 1 the creation, 2 the last access. The date holds year, month, day and
  // weekday (the time of day 0); the time holds hour, minute and second
  // (the date 0). Any other Mode gives all 0.
  platform::LocalTime CurrentFileDate(std::int32_t Mode) const;
  platform::LocalTime CurrentFileTime(std::int32_t Mode) const;

  // Starts a walk, or resumes a paused one. Returns when the walk is over.
  // Throws WalkError 17 when drive mode cannot read the system's drive list,
  // and with ErrorOnFail 76 for a start folder or drive that is not there.
  void BeginScanning(std::optional<std::wstring> startPath = std::nullopt,
                     std::optional<std::wstring> filter = std::nullopt);
  void CancelScanning();
  void PauseScanning();
  void ResumeScanning();

  // The path of a special folder by its shell id (255: the temporary
  // folder); empty when there is none.
  static std::wstring SpecialFolderPath(std::int32_t id);

  // Events. A handler may set `Delete` (the walker then deletes the file, or
  // the empty folder) and, for folders, `Cancel`.
  std::function<void(const std::wstring& File, const std::wstring& Path, bool& Delete)> CurrentFile;
  std::function<void(const std::wstring& Path, bool& Cancel, bool& Delete)> CurrentFolder;
  std::function<void(std::int32_t TotalFolders, std::int32_t TotalFiles)> DoneScanning;

 private:
  void walkFrom(const std::wstring& start);
  void listFolder(const std::wstring& folder);
  bool reported(const std::wstring& name) const;
  void waitWhilePaused();
  static bool folderExists(const std::wstring& path);
  std::optional<platform::LocalTime> currentTime(std::int32_t mode) const;

  std::int32_t attributes_ = 39;
  bool custom_ = false;
  std::int32_t customId_ = 0;
  bool errorOnFail_ = false;
  std::vector<std::wstring> patternTexts_{L"*"};
  std::vector<Wildcard::Pattern> patterns_;
  bool filterOn_ = false;
  std::int16_t depthLimit_ = 0;
  bool driveMode_ = false;
  std::wstring driveLetters_;
  std::int32_t driveTypes_ = 6;
  std::wstring startPath_;  // the process's current directory until set
  bool subFolders_ = true;

  bool scanning_ = false, paused_ = false, cancel_ = false;
  bool fileDeleted_ = false, folderDeleted_ = false;
  std::int32_t totalFiles_ = 0, totalFolders_ = 0;
  std::wstring currentFolder_, root_;
  std::vector<std::wstring> notWalked_;
  int startDepth_ = 0;
  platform::DirEntry current_;
};
