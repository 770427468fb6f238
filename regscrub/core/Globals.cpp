/*
 * Holds the storage for the program-wide settings, texts and statistics, and offers two helpers
 * that read the product names afresh at each call, so those names must be set before either helper
 * is used.
 */
#include "regscrub/core/Globals.h"

#include "platform/ui.h"

namespace RegBrizel {

std::wstring MakerName;
std::wstring ProductName;
std::wstring ProductTitle;
std::wstring ProductVersion;
std::wstring ProductBuild;
std::wstring ScanEngineVersion;
std::wstring SiteAddress;
std::wstring ProductPageAddress;
std::wstring SupportAddress;
std::wstring RightsFirstYear;
std::wstring RightsLastYear;
std::wstring ProgramFolder;
std::wstring BackupFolder;
std::wstring SelectedBackupName;
bool FirstRun = false;

std::array<bool, kScanFlagCount> ScanCategoryFlags{};
std::wstring LastScanText;
std::int16_t LastErrorCount = 0;
std::int16_t TotalErrorCount = 0;

std::wstring HighRiskText;
std::wstring MediumRiskText;
std::wstring LowRiskText;

// Sized in full from the start, so entries 0 to 1200 can be indexed before a language is loaded
// and then read as empty text.
std::vector<std::wstring> LanguageTable(kLanguageTableSize);

int ShowMessage(std::wstring_view text, unsigned style) { return platform::messageBox(text, ProductTitle, style); }

std::wstring ProgramKey() { return L"HKEY_CURRENT_USER\\Software\\" + MakerName + L"\\" + ProductName; }

}  // namespace RegBrizel
