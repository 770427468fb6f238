#pragma once
// regscrub's start: product constants, the first run, statistics, sounds,
// language and backup folder. The single-copy test and the splash window
// belong to the Windows entry point.

namespace RegBrizel_Main_ModuleM {

void SetProductConstants();
void CheckFirstRun();
void CreateProgramKeys();
void LoadStartupLanguage();
void ApplyFirstRunDefaults();
void SetAllScanFlags();
void SetFirstRunMarker();

// Everything the start does between the single-copy test and the splash
// window, in order; each step that fails is skipped.
void Start();

}  // namespace RegBrizel_Main_ModuleM
