#include "startmgr/OptionsForm_win32.h"

#include "forms/Window.h"

#include "platform/ui.h"
#include "startmgr/StartUp_win32.h"

using namespace forms;
using StartUp::Lang;

OptionsForm::OptionsForm() {
  Caption = L"Options";
  BorderStyle = Border::Dialog;
  ShowInTaskbar = false;
  MinButton = false;
  // Only Save Options and Close close the window.
  ControlBox = false;
  fitClientArea(*this, 5085, 1815, false);
  add(Frame4, {.Left = 120, .Top = 120, .Width = 4695, .Height = 1095});
  Frame4.add(ckOtherAlert, {.Left = 240, .Top = 480, .Width = 4320, .Height = 255,
                            .Caption = L"Alert Me When New Key have  Been Created"});
  // A little wider than designed (1335), so that "Save Options" fits
  // inside the button's edge and focus frame.
  add(cmdSave, {.Left = 120, .Top = 1320, .Width = 1410, .Height = 375, .Caption = L"Save Options"});
  add(cmdClose, {.Left = 3480, .Top = 1320, .Width = 1335, .Height = 375, .Caption = L"Close"});
  CancelButton = &cmdClose;
  ckOtherAlert.onChange = [this] { cmdSave.setEnabled(true); };
  cmdSave.onClick = [this] { cmdSave_Click(); };
  cmdClose.onClick = [this] { close(); };
}

void OptionsForm::onLoad() {
  const std::pair<Control*, int> texts[] = {{&ckOtherAlert, 322}, {&cmdSave, 323}, {&cmdClose, 324}};
  for (auto& [control, entry] : texts)
    if (!Lang(entry).empty()) control->setCaption(Lang(entry));
  if (!Lang(321).empty()) setCaption(Lang(321));
  values_ = Options::Read(StartUp::Ini());
  ckOtherAlert.setValue(values_.Alert ? 1 : 0);
  cmdSave.setEnabled(false);
}

void OptionsForm::cmdSave_Click() {
  values_.Alert = ckOtherAlert.value() == 1;
  // The user hears that the options are saved only once they are: a file
  // that cannot be written (read-only, held by another program) is named,
  // and Save Options stays on for another try.
  if (!Options::Write(StartUp::Ini(), values_)) {
    platform::messageBox(Lang(339) + L"\r\r" + StartUp::Ini().path(), Lang(321),
                         platform::kMbOk | platform::kMbIconError);
    return;
  }
  platform::messageBox(Lang(326) + L"\r\n" + Lang(327), L"", platform::kMbOk);
  cmdSave.setEnabled(false);
  StartUp::ApplyOptions();
}
