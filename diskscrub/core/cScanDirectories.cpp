/*
 * Runs one walk at a time and keeps its state in members that event handlers can read back.
 * BeginScanning works out the start folder or the drives, walkFrom sets the root and the base for
 * depths, and listFolder recurses and raises the folder and file events. Flags steer a walk under
 * way: paused_ holds it in waitWhilePaused, and cancel_ makes each level of the recursion return.
 */
#include "diskscrub/core/cScanDirectories.h"

#include <chrono>
#include <thread>

#include "diskscrub/core/DrivePath.h"
#include "platform/overwrite.h"
#include "platform/system.h"
#include "platform/textcase.h"
#include "platform/ui.h"

using namespace platform;

namespace {

// The bit of each drive kind in the drive type mask; other kinds have none.
std::int32_t driveKindBit(DriveType type) {
  // One bit for each kind, so that kinds add up in the mask: the default 6 is 2 + 4, fixed and
  // removable drives.
  switch (type) {
    case DriveType::Fixed:
      return 2;
    case DriveType::Removable:
      return 4;
    case DriveType::CdRom:
      return 8;
    case DriveType::RamDisk:
      return 16;
    case DriveType::Remote:
      return 32;
    default:
      return 0;
  }
}

}  // namespace

cScanDirectories::cScanDirectories() : startPath_(platform::system().folder(Folder::CurrentDirectory)) {
  setFilter(L"*");
}

cScanDirectories::~cScanDirectories() {
  if (scanning_ || paused_) CancelScanning();
}

// Gives the patterns upper-cased, as setFilter keeps them: "*.tmp|*.bak" reads back as
// "*.TMP|*.BAK".
std::wstring cScanDirectories::Filter() const {
  std::wstring out;
  for (std::size_t i = 0; i < patternTexts_.size(); ++i) {
    if (i) out += L'|';
    out += patternTexts_[i];
  }
  return out;
}

void cScanDirectories::setFilter(std::wstring_view filter) {
  std::wstring text = filter.empty() ? std::wstring(L"*") : std::wstring(filter);
  // Just the lone "*" skips the test; "*|*.TMP" is still matched pattern by pattern.
  filterOn_ = text != L"*";
  text = toUpper(text);
  patternTexts_.clear();
  patterns_.clear();
  std::size_t start = 0;
  for (;;) {
    auto bar = text.find(L'|', start);
    patternTexts_.push_back(text.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start));
    patterns_.emplace_back(patternTexts_.back());
    if (bar == std::wstring::npos) break;
    start = bar + 1;
  }
}

void cScanDirectories::setScanDrives(bool on, std::wstring_view driveLetters) {
  driveMode_ = on;
  driveLetters_ = driveLetters;
}

void cScanDirectories::CancelScanning() {
  // Set before the pause is lifted, so that a walk held in waitWhilePaused finds it as soon as it
  // goes on. It stays set until a later BeginScanning starts a walk.
  cancel_ = true;
  ResumeScanning();
}

void cScanDirectories::PauseScanning() {
  if (scanning_) paused_ = true;
}

void cScanDirectories::ResumeScanning() { paused_ = false; }

bool cScanDirectories::folderExists(const std::wstring& path) {
  if (!DrivePath::OnDriveLetter(path)) return false;
  std::wstring p = path;
  // On Windows "C:" alone means the current folder of that drive; the backslash makes it the root.
  if (p.empty() || p.back() != L'\\') p += L'\\';
  return files().isDirectory(p);
}

std::wstring cScanDirectories::SpecialFolderPath(std::int32_t id) {
  struct Row {
    std::int32_t id;
    Folder folder;
  };
  static constexpr Row kFolders[] = {
      {25, Folder::CommonDesktop}, {22, Folder::CommonStartMenu}, {24, Folder::CommonStartup},
      {20, Folder::Fonts},         {38, Folder::ProgramFiles},    {37, Folder::System},
      {255, Folder::Temp},         {0, Folder::Desktop},          {5, Folder::Personal},
      {8, Folder::Recent},         {11, Folder::StartMenu},       {7, Folder::Startup},
      {36, Folder::Windows},
  };
  for (auto& row : kFolders) {
    if (row.id != id) continue;
    std::wstring path = platform::system().folder(row.folder);
    if (!path.empty() || id != 38) return path;
    // Program Files, when the system does not say: the environment, or the
    // Windows drive's own.
    auto env = platform::system().environment(L"ProgramFiles");
    if (env && !env->empty()) return *env;
    std::wstring windows = platform::system().folder(Folder::Windows);
    // The first three characters are the root of the drive: "C:\Windows" gives "C:\Program Files".
    return windows.size() >= 3 ? windows.substr(0, 3) + L"Program Files" : std::wstring();
  }
  return {};
}

void cScanDirectories::BeginScanning(std::optional<std::wstring> startPath, std::optional<std::wstring> filter) {
  // Resuming ignores both arguments: the walk that goes on keeps its own start and patterns.
  if (paused_) {
    ResumeScanning();
    return;
  }
  if (scanning_) return;
  totalFiles_ = totalFolders_ = 0;
  notWalked_.clear();

  if (!driveMode_) {
    if (filter) setFilter(*filter);
    if (startPath) setStartPath(*startPath);
    std::wstring start = custom_ ? SpecialFolderPath(customId_) : startPath_;
    // An empty path (a cancelled folder browser) starts nothing.
    if (!start.empty() && folderExists(start)) {
      cancel_ = false;
      walkFrom(start);
    } else if (errorOnFail_) {
      throw WalkError(76);
    }
    return;
  }

  std::vector<std::wstring> drives;
  if (!driveLetters_.empty()) {
    for (wchar_t c : driveLetters_) drives.push_back(std::wstring(1, c) + L":");
  } else {
    const std::wstring listed = files().logicalDrives();
    if (listed.empty()) throw WalkError(17);
    for (wchar_t c : listed)
      if (driveKindBit(files().driveType(c)) & driveTypes_) drives.push_back(std::wstring(1, c) + L":");
  }
  // Cleared once for the whole set: after a cancel the remaining drives still pass through
  // walkFrom, but listFolder returns at once for each.
  cancel_ = false;
  for (auto& drive : drives) {
    if (folderExists(drive))
      walkFrom(drive);
    else if (errorOnFail_)
      throw WalkError(76);
  }
  // Raised once for all drives, which is why walkFrom leaves it out in drive mode.
  if (DoneScanning) DoneScanning(totalFolders_, totalFiles_);
}

std::optional<LocalTime> cScanDirectories::currentTime(std::int32_t mode) const {
  switch (mode) {
    case 0:
      return platform::system().localTimeOf(current_.lastWrite);
    case 1:
      return platform::system().localTimeOf(current_.created);
    case 2:
      return platform::system().localTimeOf(current_.lastAccess);
    default:
      return std::nullopt;
  }
}

LocalTime cScanDirectories::CurrentFileDate(std::int32_t Mode) const {
  auto t = currentTime(Mode);
  if (!t) return {};
  return {.year = t->year, .month = t->month, .day = t->day, .dayOfWeek = t->dayOfWeek};
}

LocalTime cScanDirectories::CurrentFileTime(std::int32_t Mode) const {
  auto t = currentTime(Mode);
  if (!t) return {};
  return {.hour = t->hour, .minute = t->minute, .second = t->second};
}

void cScanDirectories::walkFrom(const std::wstring& start) {
  if (attributes_ & kFileAttributeDirectory) attributes_ -= kFileAttributeDirectory;
  startDepth_ = DrivePath::Depth(start);
  // Trailing backslashes go, but the first two characters stay: "C:\" becomes "C:".
  root_ = start;
  while (root_.size() > 2 && root_.back() == L'\\') root_.pop_back();
  scanning_ = true;
  // The properties describe the folder's first entry before the first event.
  if (auto first = files().listDirectory(start); first && !first->empty()) current_ = first->front();
  listFolder(start);
  scanning_ = false;
  if (!driveMode_ && DoneScanning) DoneScanning(totalFolders_, totalFiles_);
}

bool cScanDirectories::reported(const std::wstring& name) const {
  if (!filterOn_) return true;
  std::wstring upper = toUpper(name);
  for (auto& p : patterns_)
    if (p.matches(upper)) return true;
  return false;
}

void cScanDirectories::waitWhilePaused() {
  if (!paused_) return;
  // Scanning() is false while the walk waits. The pump lets the handlers run that end the pause,
  // and the short sleep keeps the loop from using up a processor core.
  scanning_ = false;
  while (paused_) {
    pump();
    if (paused_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  scanning_ = true;
}

void cScanDirectories::listFolder(const std::wstring& folder) {
  if (cancel_) return;
  // Counts levels below the start, which is 0 itself: with a limit of 1 the start's own subfolders
  // are listed and theirs are not. Folders cut off by depthLimit_ are not noted in notWalked_;
  // those past kMaxDepth are.
  const int depth = DrivePath::Depth(folder) - startDepth_;
  if (depthLimit_ != 0 && depth > depthLimit_) return;
  if (depth > kMaxDepth) {
    notWalked_.push_back(folder);
    return;
  }
  currentFolder_ = folder;
  ++totalFolders_;
  bool cancelAsked = cancel_, deleteFolder = false;
  if (CurrentFolder) CurrentFolder(folder, cancelAsked, deleteFolder);
  if (cancelAsked) cancel_ = true;
  if (deleteFolder) {
    // A folder that could not be removed is walked as if no removal had been asked for.
    folderDeleted_ = files().removeDirectory(folder);
    if (folderDeleted_) return;
  }
  auto entries = files().listDirectory(folder);
  // An unreadable folder is passed over without an error, though it is already in totalFolders_.
  if (!entries) return;
  for (auto& entry : *entries) {
    // The order matters: the pump may run a handler that pauses or cancels, a cancel also ends the
    // wait, and the test after both sees it before another entry is reported.
    pump();
    waitWhilePaused();
    if (cancel_) return;
    // Stored before the event, so that a CurrentFile handler reads the size and times of the very
    // entry it is told about.
    current_ = entry;
    if (entry.attributes & kFileAttributeDirectory) {
      // Junctions and links are not entered.
      if (subFolders_ && !(entry.attributes & kFileAttributeReparsePoint)) listFolder(folder + L"\\" + entry.name);
      continue;
    }
    if (!reported(entry.name)) continue;
    ++totalFiles_;
    bool deleteFile = false;
    if (CurrentFile) CurrentFile(entry.name, folder, deleteFile);
    if (deleteFile) {
      std::wstring path = folder + L"\\" + entry.name;
      // The tests stop at the first that fails, so deleteFile is not called for a path with a
      // wildcard or for a link. fileDeleted_ holds the outcome of the latest request only.
      fileDeleted_ = !DrivePath::HasWildcard(path) && !platform::overwriter().isLink(path) && files().deleteFile(path);
    }
  }
}
