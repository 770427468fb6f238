/*
 * Supplies the windows with language texts, fonts, pictures and a shared set of check commands.
 * Pictures are looked up below the program folder, graphic adding the Graphics subfolder before it
 * hands over to programPicture. The check commands are wired once by addTo with blank captions,
 * which applyLanguage fills in afterwards.
 */
#include "regscrub/WindowHelpers_win32.h"

#include "forms/CommonControls.h"
#include "forms/Menu.h"
#include "suitehub/imaging/PictureFile.h"
#include "regscrub/core/Globals.h"

namespace WindowHelpers {

const std::wstring& L(int entry) { return RegBrizel::LanguageTable[entry]; }

FontSpec sans(double size, bool bold, bool underline) {
  return {.name = L"MS Sans Serif", .size = size, .bold = bold, .underline = underline};
}

::Picture graphic(const wchar_t* name) { return programPicture((std::wstring(L"Graphics\\") + name).c_str()); }

::Picture programPicture(const wchar_t* name) { return PictureFile::Load(RegBrizel::ProgramFolder + L"\\" + name); }

const std::wstring& riskText(scan::Risk risk) {
  switch (risk) {
    case scan::Risk::Low: return RegBrizel::LowRiskText;
    case scan::Risk::Medium: return RegBrizel::MediumRiskText;
    // Any value other than Low and Medium, not just High, gets the high risk text.
    default: return RegBrizel::HighRiskText;
  }
}

int riskPicture(const std::wstring& text) {
  if (text == RegBrizel::LowRiskText) return 0;
  if (text == RegBrizel::MediumRiskText) return 1;
  if (text == RegBrizel::HighRiskText) return 2;
  return -1;
}

// The handlers hold a reference to the list and nothing of this object, so a temporary
// CheckCommands will do, but the list must outlive the menu items' handlers.
void CheckCommands::addTo(forms::Menu& menu, forms::ListView& list) const {
  menu.add(checkItem, L"");
  menu.add(uncheckItem, L"");
  menu.addSeparator();
  menu.add(checkAll, L"");
  menu.add(uncheckAll, L"");
  menu.addSeparator();
  auto checkSelected = [&list](bool on) {
    int i = list.selectedIndex();
    // Without a selected row the index is negative and the command does nothing.
    if (list.count() > 0 && i >= 0) list.setChecked(i, on);
  };
  auto checkEvery = [&list](bool on) {
    for (int i = 0; i < list.count(); ++i) list.setChecked(i, on);
  };
  checkItem.onClick = [checkSelected] { checkSelected(true); };
  uncheckItem.onClick = [checkSelected] { checkSelected(false); };
  checkAll.onClick = [checkEvery] { checkEvery(true); };
  uncheckAll.onClick = [checkEvery] { checkEvery(false); };
}

void CheckCommands::applyLanguage() const {
  checkItem.setCaption(L(158));
  uncheckItem.setCaption(L(159));
  checkAll.setCaption(L(71));
  uncheckAll.setCaption(L(73));
}

}  // namespace WindowHelpers
