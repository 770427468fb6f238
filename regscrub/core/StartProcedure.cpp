/*
 * Brings the program to its starting state. Start fills the product globals first, since the later
 * steps build their paths from ProgramFolder and BackupFolder, then looks for the first-run
 * marker, and loads statistics, sounds and language. The FirstRun global carries the marker's
 * answer to the end of Start, where the default scan choices are saved and the marker is written.
 */
#include "common/AdvancedRegistryCM.h"
#include "common/CheckPathExistM.h"
#include "common/LanguageChoice.h"
#include "common/PlaySoundsM.h"
#include "common/SettingsStore.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "regscrub/core/FileString.h"
#include "regscrub/core/Globals.h"
#include "regscrub/core/RegBrizel_Main_ModuleM.h"
#include "regscrub/engine/RegBrizel_ScanEngineM.h"
#include "regscrub/engine/GetWinInfo.h"

namespace RegBrizel_Main_ModuleM {

using namespace RegBrizel;

namespace {
// CheckFirstRun reads the marker below this key and SetFirstRunMarker writes it there, so both
// must use the same name.
constexpr wchar_t kFirstRunKey[] = L"{QRV41-TMN82-SETTINGS}";
}

void SetProductConstants() {
  MakerName = L"Zentravio";
  ProductName = L"regscrub";
  ProductTitle = L"regscrub";
  ProductVersion = L"5.0";
  ProductBuild = L"190908";
  ScanEngineVersion = L"1.20";
  SiteAddress = L"http://www.zentravio.example/regscrub";
  ProductPageAddress = L"http://www.zentravio.example/regscrub/product.html";
  SupportAddress = L"support@zentravio.example";
  RightsFirstYear = L"2003";
  RightsLastYear = L"2008";
  ProgramFolder = platform::system().folder(platform::Folder::ProgramFolder);
  // Built from ProgramFolder, which therefore has to be read first.
  BackupFolder = ProgramFolder + L"\\RegBackups";
  platform::setDefaultMessageTitle(ProductTitle);
  GetWinInfo::LoadWinInfo();
}

void CheckFirstRun() {
  FirstRun = true;
  AdvancedRegistryCM reg;
  // A missing marker compares unequal to "1" just as a wrong one does, so both count as a first
  // run.
  if (reg.GetStringValue(ProgramKey() + L"\\" + kFirstRunKey, L"FIRSTRUN") == L"1")
    FirstRun = false;
  else
    CreateProgramKeys();
}

void CreateProgramKeys() {
  AdvancedRegistryCM reg;
  reg.CreateKey(L"HKEY_CURRENT_USER\\Software\\" + MakerName);
  reg.CreateKey(ProgramKey());
  reg.CreateKey(ProgramKey() + L"\\Scan Statics");
}

void LoadStartupLanguage() {
  std::wstring name =
      SettingsStore::GetSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, L"");
  // The setting is not written back: it stays as the user left it.
  if (name.empty() || name == L"Error") name = LanguageChoice::kDefaultFile;
  // Zero means the file was loaded. After any other result the message below is shown, even when
  // the English file then loads.
  if (FileString::LoadLanguageFile(LanguageChoice::LanguageFilePath(ProgramFolder, name)) == 0) return;
  // A chosen file that is missing or damaged would leave every text empty,
  // the failure message too: the shipped English texts stand in for it.
  if (name != LanguageChoice::kDefaultFile)
    FileString::LoadLanguageFile(LanguageChoice::LanguageFilePath(ProgramFolder, LanguageChoice::kDefaultFile));
  platform::messageBox(LanguageChoice::FailureText(LanguageTable), L"", platform::kMbOk | platform::kMbIconError);
}

void SetAllScanFlags() { ScanCategoryFlags.fill(true); }

// If the key cannot be created no marker is written, and the next start is treated as a first run
// again.
void SetFirstRunMarker() {
  AdvancedRegistryCM reg;
  const std::wstring key = ProgramKey() + L"\\" + kFirstRunKey;
  if (reg.CreateKey(key)) reg.SetStringValue(key, L"FIRSTRUN", L"1");
}

// The marker comes last, so a start cut short before it applies the defaults again next time.
void ApplyFirstRunDefaults() {
  SetAllScanFlags();
  RegBrizel_ScanEngineM::SaveCustomScanSettings();
  SetFirstRunMarker();
}

void Start() {
  SetProductConstants();
  CheckFirstRun();
  RegBrizel_ScanEngineM::LoadScanStatistics();
  PlaySoundsM::InitSoundPaths(ProgramFolder);
  LoadStartupLanguage();
  if (!CheckPathExistM::CheckPathExist(BackupFolder)) platform::files().createDirectory(BackupFolder);
  if (FirstRun) ApplyFirstRunDefaults();
}

}  // namespace RegBrizel_Main_ModuleM
