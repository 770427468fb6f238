#pragma once
// regscrub's program-wide data: the product constants and folders that the
// start procedure sets, the scan settings and statistics, the text table and
// the state that its windows share.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "regscrub/engine/ScanState.h"

namespace RegBrizel {

extern std::wstring MakerName;
extern std::wstring ProductName;
extern std::wstring ProductTitle;
extern std::wstring ProductVersion;
extern std::wstring ProductBuild;
extern std::wstring ScanEngineVersion;
// The web address the about window shows and backups name as the maker's
// site, the product's own page that its web link opens, and the support
// mail address.
extern std::wstring SiteAddress;
extern std::wstring ProductPageAddress;
extern std::wstring SupportAddress;
extern std::wstring RightsFirstYear;
extern std::wstring RightsLastYear;
extern std::wstring ProgramFolder;  // folder of the program, no trailing backslash
extern std::wstring BackupFolder;   // ProgramFolder + "\RegBackups"
// The export file's name (with ".reg", without folder) of the backup that
// the restore manager reads next; the backup list sets it.
extern std::wstring SelectedBackupName;
extern bool FirstRun;

// The 18 flags of "Custom Scan Settings", in their table order.
inline constexpr std::size_t kScanFlagCount = 18;
extern std::array<bool, kScanFlagCount> ScanCategoryFlags;
extern std::wstring LastScanText;
extern std::int16_t LastErrorCount;
extern std::int16_t TotalErrorCount;

// The scan category that runs and the kind of scan last started: the one
// program-wide scan state, which the engine reads.
using ::CurrentScanCategory;
using ::ScanKind;

// Copies of entries 196, 197 and 198 that the main window takes when it
// applies a language; the result rows carry them.
extern std::wstring HighRiskText;
extern std::wstring MediumRiskText;
extern std::wstring LowRiskText;

// Entries 0 to 1200.
inline constexpr std::size_t kLanguageTableSize = 1201;
extern std::vector<std::wstring> LanguageTable;

// "HKEY_CURRENT_USER\Software\" + MakerName + "\" + ProductName.
std::wstring ProgramKey();

// A message box titled ProductTitle; returns the button pressed.
int ShowMessage(std::wstring_view text, unsigned style);

}  // namespace RegBrizel
