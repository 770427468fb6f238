#pragma once
// One scan of diskscrub: the walks that one press of the start button asks
// for, one after the other (never one inside another): one walk over the
// drives in drive mode, else one walk per start path (the queued drives, or
// the folder of a custom scan). Every file the walker reports passes the
// hit filter; the statistics are written once at the end of each walk with
// that walk's own hits.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "diskscrub/core/Deletion.h"
#include "diskscrub/core/DiskStatistics.h"
#include "diskscrub/core/cScanDirectories.h"

class DiskScanRun {
 public:
  struct Setup {
    bool driveMode = false;
    std::int32_t driveTypes = 2;          // bits of the drive kinds walked in drive mode
    std::vector<std::wstring> startPaths;  // folder mode: walked in this order
    std::wstring filter;                  // patterns joined with "|"
    bool subFolders = true;
    std::int16_t depth = 0;               // 0: no limit
    bool custom = false;                  // a special folder instead of the start paths
    std::int32_t customId = 0;
    std::vector<std::wstring> exceptions;
  };

  DiskScanRun();

  // Runs the walks; returns when they are over or cancelled.
  void Run(const Setup& setup);
  void Pause() { walker_.PauseScanning(); }
  void Resume() { walker_.ResumeScanning(); }
  // Ends the walk under way and the walks still to come.
  void Cancel();
  bool Running() const { return running_; }
  bool Paused() const { return walker_.Paused(); }

  const cScanDirectories& walker() const { return walker_; }
  // Folders entered by all walks of the run so far.
  std::int32_t FoldersOfRun() const { return foldersOfRun_; }
  // Hits kept by all walks of the run so far.
  std::int64_t HitsOfRun() const { return hitsOfRun_; }
  // Walks ended (each one counted in the statistics).
  int WalksEnded() const { return walksEnded_; }
  // The walker's error number (17: the drive list could not be read) when a
  // walk of this run failed; 0 when none did.
  int WalkErrorNumber() const { return walkError_; }
  // The folders that lay too deep to be walked, in all walks of the run.
  const std::vector<std::wstring>& FoldersNotWalked() const { return notWalked_; }

  std::function<void(const Deletion::Row& hit)> onHit;
  std::function<void(const std::wstring& folder)> onFolder;
  std::function<void(const std::wstring& startPath)> onWalkStart;
  std::function<void(const DiskStatistics::Values& now)> onWalkEnd;

 private:
  void walk(const std::wstring& startPath);

  cScanDirectories walker_;
  std::vector<std::wstring> exceptions_;
  bool running_ = false, cancelled_ = false;
  std::int32_t foldersOfRun_ = 0;
  std::int64_t hitsOfRun_ = 0, hitsOfWalk_ = 0;
  int walksEnded_ = 0;
  int walkError_ = 0;
  std::vector<std::wstring> notWalked_;
};
