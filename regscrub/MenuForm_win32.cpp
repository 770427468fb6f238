/*
 * Builds a popup menu for a result list at the moment it is asked for and lets the chosen item act
 * on that list. The handlers look up the selected row when they run, and do nothing to the list
 * when no row is selected. The jump to the registry editor gets its key from the row's text, so it
 * depends on how QScanForm builds its rows.
 */
#include "regscrub/MenuForm_win32.h"

#include <map>
#include <string>

#include "common/QString.h"
#include "forms/Dialogs.h"
#include "forms/Window.h"
#include "regscrub/core/LanguageApply.h"
#include "regscrub/core/RegEditKeyM.h"

namespace MenuForm {

namespace {

using modLanguage::TextTarget;

// The captions of the holder's menus, taken once when it first loads.
const std::map<TextTarget, std::wstring>& captions() {
  // A static local is filled once, by the first call; later calls return the same table.
  static const auto table = [] {
    std::map<TextTarget, std::wstring> t;
    modLanguage::ApplyMenuFormTexts(
        [&](TextTarget target, const std::wstring& caption, const std::wstring&) { t[target] = caption; });
    return t;
  }();
  return table;
}

// Looks the target up without adding it: a target that the language code gave no text for has an
// empty caption.
std::wstring caption(TextTarget target) {
  auto it = captions().find(target);
  return it == captions().end() ? std::wstring() : it->second;
}

// Shows the key and brings the editor to the front even when the jump
// itself failed.
void jump(const std::wstring& key) {
  // An empty key stands for no selected row. The jump is then skipped, but an editor that is
  // already open still comes to the front.
  if (!key.empty()) RegEditKeyM::OpenKeyInRegEdit(key, L"");
  forms::bringToFront(L"Registry Editor");
}

}  // namespace

void PopupOptions(forms::Form& owner, forms::ListView& FixLV) {
  forms::PopupMenu menu;
  menu.addItem(caption(TextTarget::CheckKeyMC), [&] {
    if (int i = FixLV.selectedIndex(); i >= 0) FixLV.setChecked(i, true);
  });
  menu.addItem(caption(TextTarget::UnCheckKeyMC), [&] {
    if (int i = FixLV.selectedIndex(); i >= 0) FixLV.setChecked(i, false);
  });
  menu.addSeparator();
  menu.addItem(caption(TextTarget::CheckAllMC), [&] {
    for (int i = 0; i < FixLV.count(); ++i) FixLV.setChecked(i, true);
  });
  menu.addItem(caption(TextTarget::UnCheckAllMC), [&] {
    for (int i = 0; i < FixLV.count(); ++i) FixLV.setChecked(i, false);
  });
  menu.addSeparator();
  menu.addItem(caption(TextTarget::RegEditKeyMC), [&] {
    int i = FixLV.selectedIndex();
    // Columns 1 and 2 are the root and the key, as QScanForm::fixListText numbers them.
    // HKEY_CURRENT_USER and Software\Demo give HKEY_CURRENT_USER\Software\Demo.
    jump(i < 0 ? std::wstring() : FixLV.itemText(i, 1) + L"\\" + FixLV.itemText(i, 2));
  });
  menu.show(owner);
}

void PopupJumpRegEdit(forms::Form& owner, forms::ListView& lvwRegErrors) {
  forms::PopupMenu menu;
  menu.addItem(caption(TextTarget::RegEditKeySPMC), [&] {
    int i = lvwRegErrors.selectedIndex();
    // QScanForm::ShowFoundRows writes the category and value name, a line break, then root and
    // key. The part after the break is the path; changing that row format breaks this line.
    jump(i < 0 ? std::wstring() : QString::QNSplit(lvwRegErrors.itemText(i), L"\r\n", 1, 0));
  });
  menu.show(owner);
}

}  // namespace MenuForm
