#pragma once
// Module routines of the registry cleaner's engine: the candidate tests of
// the search, placeholder expansion and the path resolver; the scan
// settings and statistics in the program's own registry key (their code is
// in core/ScanSettings.cpp), and the restore and delete of one registry
// entry for the restore manager.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system.h"
#include "regscrub/backup/BackupRecord.h"

namespace RegBrizel_ScanEngineM {

// Whether a text holds one of the words whose entries are never reported
// ("svchost", "pagefile.sys", ...), ignoring case.
bool HasSkipWord(std::wstring_view Text);
// Whether a text holds one of the placeholder tokens ("%SystemRoot%", ...),
// ignoring case.
bool HasEnvToken(std::wstring_view Text);

// The skip-word and token tests of the search in one reading of a text:
// what HasSkipWord and HasEnvToken would answer, with the messages they let
// run counted rather than run.
struct Candidates {
  bool skipWord = false;
  bool envToken = false;  // not looked for when a skip word occurs
  int skipPumps = 0;
  int envPumps = 0;
};
inline constexpr unsigned kFindSkipWords = 1;  // when one occurs, nothing else is looked for
inline constexpr unsigned kFindEnvTokens = 2;
// Fills `found` in place: handed back by value, the small mixed record
// costs the search a stalled load for every text.
void FindCandidates(std::wstring_view Text, Candidates& found, unsigned what = kFindSkipWords | kFindEnvTokens);

// `Text` with each of the 17 known placeholders replaced by its folder.
std::wstring ExpandEnvPlaceholders(std::wstring_view Text);

// The scan's judgement of a path: true when the file or folder exists, and
// also when it cannot be looked at now (a drive that is not a ready, fixed,
// local drive: removable, CD, network, a letter that is not there). What
// cannot be looked at must not be judged missing.
// A path in the system's own namespace ("\??\C:\...") is judged by its
// Win32 form; one without a drive letter counts as existing.
bool ScanPathExists(std::wstring_view Path);
// Whether a text is a path in the system's own namespace ("\??\...").
bool IsNtPath(std::wstring_view Text);

// Reduces a registry string to the path of the one file it names: empty
// when nothing needs checking (it exists, or holds no single drive path).
std::wstring ResolveFilePath(std::wstring_view Text);
bool IsDrivePath(std::wstring_view Text);
// Trims `Text` in place; true when it names an existing .exe or .dll
// without its extension.
bool ExistsAsExeOrDll(std::wstring& Text);
std::wstring TakeLastDrivePath(std::wstring_view Text);
std::wstring CutAtInvalidChar(std::wstring_view Text);

// The cut flags of the resolver's table.
struct CutFlags {
  bool afterLastDot = false;
  bool afterLastBackslash = false;
  bool afterFirstDot = false;
};
bool PrefixExistsAtDelimiter(std::wstring_view Text, std::wstring_view Delimiter, CutFlags flags);
std::wstring CutAtDelimiter(std::wstring_view Text, std::wstring_view Delimiter, CutFlags flags);

// --- settings, statistics and single entries -------------------------------


struct ScanFlagRow {
  const wchar_t* valueName;
};

// The "Custom Scan Settings" values, in the order of ScanCategoryFlags.
inline constexpr ScanFlagRow kScanFlagRows[] = {
    {L"Check System Startup"}, {L"Check SharedDlls"}, {L"Check Installs"},   {L"Check Add/Remove"},
    {L"Check File Ext"},       {L"Check Fonts"},      {L"Check Help Files"}, {L"Check AppPath"},
    {L"Check AppEvents"},      {L"Check Shared Tools"}, {L"Check Shell Folders"}, {L"Check ActiveX"},
    {L"Check Deep Scan"},      {L"Check HKCR"},       {L"Check HKCU"},       {L"Check HKLM"},
    {L"Check HKCC"},           {L"Check HKU"},
};
inline constexpr int kDeepScanFlag = 12;       // index of "Check Deep Scan"
inline constexpr int kFirstHiveFlag = 13;      // "Check HKCR" to "Check HKU"

void LoadScanStatistics();
// Sets the last count to `lastErrors`, adds it to the total and writes both.
// A scan run calls it once, at its end.
void SaveScanStatistics(std::int16_t lastErrors);
// Writes the start time of a scan as "Last Scan Operation"; returns the
// text written ("dd/mm/yyyy hh:mm AM").
std::wstring WriteScanTimeStamp(const platform::LocalTime& t);
// Resets the three statistics; `noScanText` becomes the last scan's text.
void ResetScanStatistics(const std::wstring& noScanText);
void SaveCustomScanSettings();
void LoadCustomScanSettings();

// Writes one entry back. With the raw capture of a backup the value comes
// back with its own type and bytes, and its key is created when missing;
// without it (older backups) it is written as a string value, into its key
// created anew when it is missing.
bool RestoreRegistryEntry(std::wstring_view Root, std::wstring_view SubKey, std::wstring_view ValueName,
                          std::wstring_view ValueData, bool WholeKey,
                          const BackupRecord::RawCapture* Raw = nullptr);
// Deletes one key or value. The name is the value's own, as a scan or a
// capture gives it: empty for the key's default value, "@" for a value of
// that name. A value is deleted, never its key.
bool DeleteRegistryEntry(std::wstring_view Root, std::wstring_view SubKey, std::wstring_view ValueName,
                         std::wstring_view ValueData, bool WholeKey);

// Clears the program-wide texts and counters.
void ClearProgramData();
// Clears them and ends the process at once: no further window event or
// unload handler runs.
[[noreturn]] void ExitProgram();

}  // namespace RegBrizel_ScanEngineM
