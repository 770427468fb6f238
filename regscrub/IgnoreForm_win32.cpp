#include "regscrub/IgnoreForm_win32.h"

#include "forms/Window.h"
#include "platform/ui.h"
#include "regscrub/WindowHelpers_win32.h"
#include "regscrub/core/Globals.h"

using namespace forms;
using namespace WindowHelpers;
using RegBrizel::LanguageTable;

namespace {

int warn(const std::wstring& text) { return RegBrizel::ShowMessage(text, platform::kMbOk | platform::kMbIconWarning); }

}  // namespace

IgnoreForm::IgnoreForm() : list_(RegBrizel::ProgramFolder) {
  // 6540 x 5730 twips is the room the controls need inside the window: the
  // Apply button reaches down to 5655. The window adds its caption, menu bar
  // and border around it, whatever their size on this system.
  BorderStyle = Border::Fixed;
  fitClientArea(*this, 6540, 5730, true);
  BackColor = kWhite;

  const FontSpec bold = sans(8.25, true);
  add(lblInfo, {.Left = 120, .Top = 0, .Width = 6375, .Height = 480, .BackTransparent = true});
  add(lstIgnore, {.Left = 120, .Top = 480, .Width = 6255, .Height = 3345});
  lstIgnore.showItemsOf(&list_.Entries());
  add(lblString, {.Left = 120, .Top = 3960, .Width = 6255, .Height = 240, .Caption = L"String to Ignore:",
                  .BackTransparent = true});
  add(txtString, {.Left = 120, .Top = 4200, .Width = 6255, .Height = 285});
  add(cmdRemove, {.Left = 3480, .Top = 4560, .Width = 1455, .Height = 495, .Caption = L"&Remove", .Font = bold,
                  .Style = 3});
  add(cmdAdd, {.Left = 4920, .Top = 4560, .Width = 1455, .Height = 495, .Caption = L"&Add", .Font = bold, .Style = 3});
  add(cmdApply, {.Left = 120, .Top = 5160, .Width = 6255, .Height = 495, .Caption = L"&Apply", .Font = bold,
                 .Style = 3});
  mnuFile.setCaption(L"&File");
  mnuFile.add(mnuAdd, L"&Add");
  mnuFile.addSeparator();
  mnuFile.add(mnuRemove, L"&Remove");
  mnuFile.addSeparator();
  mnuFile.add(mnuClose, L"&Close");
  setMenuBar({&mnuFile});

  cmdAdd.onClick = [this] { Add_Click(); };
  mnuAdd.onClick = [this] { Add_Click(); };
  cmdRemove.onClick = [this] { Remove_Click(); };
  mnuRemove.onClick = [this] { Remove_Click(); };
  cmdApply.onClick = [this] { cmdApply_Click(); };
  mnuClose.onClick = [this] { close(); };
  lstIgnore.onMouseDown = [this](const MouseEvent& e) { lstIgnore_MouseDown(e); };
  lstIgnore.onMouseUp = [this](const MouseEvent& e) { lstIgnore_MouseUp(e); };
}

void IgnoreForm::onLoad() {
  LoadIgnoreFLang();
  list_.Load();
  lstIgnore.itemsChanged();
}

void IgnoreForm::LoadIgnoreFLang() {
  setCaption(LanguageTable[1007]);
  lblInfo.setCaption(LanguageTable[40]);
  lblString.setCaption(LanguageTable[1008] + L":");
  cmdRemove.setCaption(LanguageTable[41]);
  cmdAdd.setCaption(LanguageTable[42]);
  cmdApply.setCaption(LanguageTable[43]);
  mnuFile.setCaption(LanguageTable[153]);
  mnuAdd.setCaption(LanguageTable[42]);
  mnuRemove.setCaption(LanguageTable[41]);
  mnuClose.setCaption(LanguageTable[44]);
}

void IgnoreForm::Add_Click() {
  const std::wstring text = txtString.text();
  auto result = list_.Add(text);
  if (result == IgnoreList::AddResult::Added) {
    lstIgnore.addItem(list_.Entries().back());
    return;
  }
  warn(LanguageTable[IgnoreList::MessageEntry(result)]);
  txtString.setFocus();
  // The caret goes after a single character; a text that cannot go in is
  // selected whole, ready to be typed over.
  const int length = static_cast<int>(text.size());
  if (result == IgnoreList::AddResult::OneCharacter)
    txtString.setSelection(length, 0);
  else if (result != IgnoreList::AddResult::Empty)
    txtString.setSelection(0, length);
}

void IgnoreForm::Remove_Click() {
  int index = lstIgnore.listIndex();
  if (index < 0 || !list_.Remove(index)) return;
  lstIgnore.removeItem(index);
}

void IgnoreForm::cmdApply_Click() {
  if (list_.Apply()) {
    close();
    return;
  }
  // The window stays open with the list as it was edited, so the user can
  // try again once the file can be written.
  warn(LanguageTable[IgnoreList::kSaveFailedEntry] + L"\r\n" + list_.Path());
}

// Any button picks the entry under the pointer, wherever the list is
// scrolled; the right button then opens the File menu there.
void IgnoreForm::lstIgnore_MouseDown(const MouseEvent& e) {
  int index = lstIgnore.itemFromPoint(e.X, e.Y);
  if (index >= 0) lstIgnore.setListIndex(index);
}

void IgnoreForm::lstIgnore_MouseUp(const MouseEvent& e) {
  if (e.Button != 2) return;
  mnuFile.popup(*this, screenPoint(lstIgnore, e.X, e.Y));
}
