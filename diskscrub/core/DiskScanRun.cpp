/*
 * Turns one Setup into a sequence of walks by a single walker and passes the walker's events on
 * through the on... callbacks. The constructor wires the events, Run resets the counters and
 * copies the settings into the walker, and walk performs one BeginScanning. Hits pass HitFilter
 * and leave as Deletion::Row records.
 */
#include "diskscrub/core/DiskScanRun.h"

#include "diskscrub/core/HitFilter.h"

DiskScanRun::DiskScanRun() {
  // The handlers hold this, so the object must stay at its address once built.
  walker_.CurrentFile = [this](const std::wstring& file, const std::wstring& path, bool&) {
    std::wstring full = path + L"\\" + file;
    if (!HitFilter::Keep(full, exceptions_)) return;
    ++hitsOfWalk_;
    ++hitsOfRun_;
    // Size and write time are kept because Deletion compares them with the file again before it
    // deletes.
    Deletion::Row hit{file, path, static_cast<std::uint64_t>(walker_.CurrentFileSize()),
                      walker_.CurrentFileWriteTime(), walker_.CurrentRoot()};
    if (onHit) onHit(hit);
  };
  walker_.CurrentFolder = [this](const std::wstring& path, bool&, bool&) {
    ++foldersOfRun_;
    if (onFolder) onFolder(path);
  };
  walker_.DoneScanning = [this](std::int32_t, std::int32_t) {
    ++walksEnded_;
    // The walk's own hits, not the run's: after walks with 3 and 5 hits the statistics grow by 8,
    // where run totals would add 3 and then 8.
    auto now = DiskStatistics::RecordWalk(hitsOfWalk_);
    if (onWalkEnd) onWalkEnd(now);
  };
}

void DiskScanRun::Cancel() {
  cancelled_ = true;
  walker_.CancelScanning();
}

void DiskScanRun::Run(const Setup& setup) {
  // A call made from a callback returns here, before it can reset the counters of the run under
  // way.
  if (running_) return;
  running_ = true;
  cancelled_ = false;
  foldersOfRun_ = 0;
  hitsOfRun_ = 0;
  walksEnded_ = 0;
  walkError_ = 0;
  notWalked_.clear();
  exceptions_ = setup.exceptions;
  walker_.setFilter(setup.filter);
  walker_.setSubDirectories(setup.subFolders);
  walker_.setScanDeep(setup.depth);
  walker_.setCustomScan(setup.custom);
  walker_.setCustomScanPath(setup.customId);
  walker_.setScanDriveType(setup.driveTypes);
  walker_.setScanDrives(setup.driveMode);
  if (setup.driveMode || setup.custom) {
    walk(L"");
  } else {
    for (auto& start : setup.startPaths) {
      if (cancelled_) break;
      walk(start);
    }
  }
  running_ = false;
}

void DiskScanRun::walk(const std::wstring& startPath) {
  hitsOfWalk_ = 0;
  walker_.setStartPath(startPath);
  if (onWalkStart) onWalkStart(startPath);
  try {
    walker_.BeginScanning();
  } catch (const WalkError& e) {
    // A drive list that cannot be read ends this walk; nothing was counted,
    // and the window says that the scan failed.
    walkError_ = e.Number;
  }
  auto& deep = walker_.FoldersNotWalked();
  notWalked_.insert(notWalked_.end(), deep.begin(), deep.end());
}
