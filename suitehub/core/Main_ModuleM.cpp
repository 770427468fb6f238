/*
 * Holds the product texts, the program folder and the language table that the windows read, and
 * loads language files into that table. SetProductConstants must run before either loader, since
 * both build their paths from ProgramFolder.
 */
#include "suitehub/core/Main_ModuleM.h"

#include "common/LanguageChoice.h"
#include "common/modLanguage.h"
#include "platform/system.h"
#include "platform/ui.h"

namespace Main_ModuleM {

std::wstring ProductTitle, ProductVersion, ProductBuild, SiteAddress, ProductPageAddress, SupportAddress;
std::wstring RightsFirstYear, RightsLastYear, MakerName, ProgramFolder;
// Valid indexes are 0 to 999; the language window uses the last three.
std::vector<std::wstring> LanguageTable(1000);

void SetProductConstants() {
  ProductTitle = L"Zentravio PC Brizel 2009";
  ProductVersion = L"4.0";
  ProductBuild = L"150908";
  SiteAddress = L"http://www.zentravio.example";
  ProductPageAddress = L"http://www.zentravio.example/pcbrizel";
  SupportAddress = L"support@zentravio.example";
  RightsFirstYear = L"2003";
  RightsLastYear = L"2008";
  MakerName = L"Zentravio";
  ProgramFolder = platform::system().folder(platform::Folder::ProgramFolder);
  platform::setDefaultMessageTitle(ProductTitle);
}

std::wstring RightsNotice() {
  return L"Copyright (C) " + RightsFirstYear + L"-" + RightsLastYear + L" " + MakerName + L". All rights reserved.";
}

int LoadLanguage(const std::wstring& name, const std::function<void()>& apply) {
  return modLanguage::LoadLanguageFile(LanguageChoice::LanguageFilePath(ProgramFolder, name), LanguageTable, apply);
}

int LoadStartupLanguage(const std::function<void()>& apply) {
  const std::wstring fallback = LanguageChoice::LanguageFilePath(ProgramFolder, LanguageChoice::kDefaultFile);
  // The failure text is looked up when it is asked for, so it can come from the fallback's
  // entries.
  return LanguageChoice::LoadStartupLanguage(
      ProgramFolder,
      [&](std::wstring_view path) {
        int result = modLanguage::LoadLanguageFile(path, LanguageTable, apply);
        // A chosen file that is missing or damaged would leave every text
        // empty, the failure message too: the shipped English texts stand
        // in for it, and the failure is still reported.
        if (result != 0 && path != fallback) modLanguage::LoadLanguageFile(fallback, LanguageTable, apply);
        // The first result is returned even when the fallback has loaded. The path comparison
        // above keeps a failed default file from being loaded a second time.
        return result;
      },
      [] { return LanguageChoice::FailureText(LanguageTable); });
}

}  // namespace Main_ModuleM
