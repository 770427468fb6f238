/*
 * Builds and runs the dialog that edits one Run-key entry. The constructor lays out the controls
 * with built-in texts, onLoad swaps in those the language file has, and cmdOK_Click passes the two
 * boxes to RunKeys and turns the result into a message or a closed window. The caller checks
 * Written() after the modal call returns and relists only when it is true.
 */
#include "startmgr/EntryForm_win32.h"

#include "forms/Window.h"

#include "common/AdvancedRegistryCM.h"
#include "platform/ui.h"
#include "startmgr/StartUp_win32.h"
#include "startmgr/core/RunKeys.h"

using namespace forms;
using RunKeys::EditError;
using StartUp::Lang;

// The original name is kept in oldName_ apart from the editable box, so a rename can still find
// the entry it started from.
EntryForm::EntryForm(Mode mode, platform::RegHandle root, std::wstring name, std::wstring command)
    : mode_(mode), root_(root), oldName_(name) {
  Caption = mode == Mode::Create ? L"Create Registry Key" : L"Modify Registry Key";
  BorderStyle = Border::Dialog;
  ShowInTaskbar = false;
  MinButton = false;
  // Only OK and Cancel close the window; the caption holds no close box.
  ControlBox = false;
  // Room for the controls below the caption, whatever its size here.
  fitClientArea(*this, 4935, 1815, false);
  add(DescL, {.Left = 120, .Top = 120, .Width = 4695, .Height = 240, .Caption = L"Description :"});
  add(txtName, {.Left = 120, .Top = 360, .Width = 4695, .Height = 285, .Caption = name});
  add(CommandL, {.Left = 120, .Top = 720, .Width = 4695, .Height = 240, .Caption = L"Command :"});
  add(txtData, {.Left = 120, .Top = 960, .Width = 4695, .Height = 285, .Caption = command});
  add(cmdOK, {.Left = 2520, .Top = 1320, .Width = 1095, .Height = 375, .Caption = L"OK"});
  add(cmdCancel, {.Left = 3720, .Top = 1320, .Width = 1095, .Height = 375, .Caption = L"Cancel"});
  DefaultButton = &cmdOK;
  CancelButton = &cmdCancel;
  cmdOK.onClick = [this] { cmdOK_Click(); };
  cmdCancel.onClick = [this] { close(); };
}

void EntryForm::onLoad() {
  const std::wstring& caption = Lang(mode_ == Mode::Create ? 313 : 318);
  if (!caption.empty()) setCaption(caption);
  const std::pair<Control*, int> texts[] = {{&DescL, 314}, {&CommandL, 315}, {&cmdOK, 316}, {&cmdCancel, 317}};
  for (auto& [control, entry] : texts)
    if (!Lang(entry).empty()) control->setCaption(Lang(entry));
  cmdOK.setToolTipText(Lang(316));
  cmdCancel.setToolTipText(Lang(317));
}

void EntryForm::cmdOK_Click() {
  const std::wstring name = txtName.text(), command = txtData.text();
  auto result = mode_ == Mode::Create ? RunKeys::CreateEntry(root_, name, command)
                                      : RunKeys::ModifyEntry(root_, oldName_, name, command);
  std::wstring message;
  switch (result.Error) {
    case EditError::None:
    // OldKept counts as written: the window closes after a warning that names the old entry, and
    // the caller relists.
    case EditError::OldKept:
      written_ = true;
      break;
    case EditError::EmptyField:
      message = Lang(333);
      break;
    case EditError::NameInUse:
      message = Lang(335);
      break;
    case EditError::WriteFailed:
    case EditError::DeleteFailed:
      message = Lang(336) + L"\r\r" + AdvancedRegistryCM::ErrorText(result.Code);
      break;
  }
  if (result.Error == EditError::OldKept)
    platform::messageBox(Lang(337) + L"\r\r" + oldName_ + L"\r" + AdvancedRegistryCM::ErrorText(result.Code), Lang(334),
                         platform::kMbOk | platform::kMbIconWarning);
  // written_ is never reset, but the first success closes the window, so true here comes from this
  // click. Each case that leaves it false has filled the message.
  if (!written_) {
    platform::messageBox(message, Lang(334), platform::kMbOk | platform::kMbIconError);
    return;
  }
  close();
}
