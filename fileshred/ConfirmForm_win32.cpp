/*
 * Builds a modal dialog that names one file to be destroyed and lets the user proceed or cancel.
 * Ask shows it and returns query_, which the two buttons set before they close the form.
 */
#include "fileshred/ConfirmForm_win32.h"

#include "fileshred/Look_win32.h"
#include "fileshred/core/Module1.h"

using namespace forms;
using namespace shredlook;


frmDialog::frmDialog() {
  Caption = L"Destroy this File?";
  Width = 6600;
  Height = 3300;
  BorderStyle = Border::Dialog;
  MinButton = false;
  ShowInTaskbar = false;

  add(lblCommon0, {.Left = 240, .Top = 180, .Width = 6000, .Height = 300, .Font = sans(9.75, true)});
  add(File_name, {.Left = 240, .Top = 540, .Width = 6000, .Height = 540, .ForeColor = kRed, .Font = sans(8.25, true)});
  add(lblCommon1, {.Left = 240, .Top = 1140, .Width = 6000, .Height = 480, .ForeColor = kRed, .Font = sans(8.25)});
  add(chkOverride, {.Left = 240, .Top = 1740, .Width = 3600, .Height = 300, .Font = sans(8.25)});
  add(cmdQuery0, {.Left = 2760, .Top = 2220, .Width = 1575, .Height = 420, .Caption = L"Proceed", .Font = sans(8.25, true),
                  .Style = 3});
  add(cmdQuery1, {.Left = 4560, .Top = 2220, .Width = 1575, .Height = 420, .Caption = L"Cancel", .Font = sans(8.25, true),
                  .Style = 3});
  CancelButton = &cmdQuery1;
  // Enter and Esc both answer Cancel, and onActivate puts the focus there as well, so that Proceed
  // takes a deliberate choice.
  DefaultButton = &cmdQuery1;

  cmdQuery0.button().onClick = [this] {
    query_ = true;
    close();
  };
  cmdQuery1.button().onClick = [this] {
    query_ = false;
    close();
  };
  chkOverride.onClick = [this] {
    // The callback runs at the click, before Ask has its answer, so it does not tell whether the
    // user went on to proceed.
    if (onOverrideChanged) onOverrideChanged(chkOverride.value() == 1);
  };
}

// Runs after the constructor, so the captions from ApplyTexts take the place of the "Proceed" and
// "Cancel" set there.
void frmDialog::onLoad() { ApplyTexts(); }

void frmDialog::onActivate(bool active) {
  if (active) cmdQuery1.setFocus();
}

void frmDialog::ApplyTexts() {
  using Module1::TextOr;
  lblCommon0.setCaption(TextOr(714, L"Are you sure? This file will be destroyed!"));
  lblCommon1.setCaption(TextOr(715, L"The file will be destroyed permanently and cannot be recovered in any way."));
  cmdQuery0.setCaption(TextOr(716, L"Proceed"));
  cmdQuery1.setCaption(TextOr(717, L"Cancel"));
  chkOverride.setCaption(TextOr(718, L"Do not display this dialog again"));
}

bool frmDialog::Ask(const std::wstring& path, Form* owner) {
  query_ = false;  // the close box answers Cancel
  File_name.setCaption(path);
  showModal(owner);
  return query_;
}
