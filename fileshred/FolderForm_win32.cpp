/*
 * Asks for one folder, confirms it, wipes it and reports the outcome in a message box.
 * ChooseFolder fills Text1, whose content switches Command1, and Wipe hands that path to its own
 * copy of the Shredder settings. busy_ and stopAsked_ link Wipe with onQueryUnload: the wipe lets
 * window messages through, so a close request can arrive in the middle of it. That request only
 * raises the flag; Wipe closes the window itself after the result has been shown.
 */
#include "fileshred/FolderForm_win32.h"

#include "fileshred/Look_win32.h"
#include "fileshred/core/Module1.h"
#include "forms/Dialogs.h"
#include "platform/files.h"
#include "platform/ui.h"

using namespace forms;
using namespace shredlook;
using Module1::LanguageTable;

namespace {
constexpr wchar_t kTitle[] = L"Dateischredder";
}  // namespace

Form1::Form1(const Shredder& settings) : settings_(settings) {
  Caption = L"Schredder";
  Width = 4680;
  Height = 2115;
  BorderStyle = Border::Dialog;
  MinButton = false;
  ShowInTaskbar = false;
  Moveable = false;

  add(Label1, {.Left = 120, .Top = 120, .Width = 4320, .Height = 480, .Font = sans(8.25)});
  Text1.Locked = true;
  add(Text1, {.Left = 120, .Top = 660, .Width = 3660, .Height = 315, .Font = sans(8.25)});
  add(FlexButton1, {.Left = 3840, .Top = 660, .Width = 600, .Height = 315, .Caption = L"....", .Font = sans(8.25, true),
                    .Style = 3});
  add(Command1, {.Left = 1560, .Top = 1110, .Width = 1455, .Height = 420, .Caption = L"Shred", .Font = sans(8.25, true),
                 .Style = 3});
  Text1.onChange = [this] { Command1.setEnabled(!Text1.text().empty()); };
  FlexButton1.button().onClick = [this] { ChooseFolder(); };
  Command1.button().onClick = [this] { Wipe(); };
}

void Form1::onLoad() { ApplyTexts(); }

// Returning false keeps the window, and with it the settings and flags that Wipe is still using
// further up the call stack.
bool Form1::onQueryUnload() {
  if (!busy_) return true;
  stopAsked_ = true;
  return false;
}

void Form1::ApplyTexts() {
  Label1.setCaption(LanguageTable[719]);
  Command1.setCaption(LanguageTable[720]);
}

void Form1::ChooseFolder() {
  auto chosen = fileDialog({.kind = FileDialogRequest::Folder, .title = L"Verzeichnisauswahl"});
  Text1.setText(chosen.value_or(L""));
  Command1.setEnabled(!Text1.text().empty());
}

void Form1::Wipe() {
  const std::wstring path = Text1.text();
  if (path.empty() || busy_) return;
  if (auto refusal = WipeRefusal(path)) {
    msgBox(*refusal + L"\n\n" + path, platform::kMbIconError, kTitle);
    return;
  }
  // The question names the folder, and No is its default.
  const std::wstring question =
      Module1::TextOr(721, L"The folder and everything in it will be destroyed permanently. Do you want to go on?");
  if (msgBox(question + L"\n\n" + path, platform::kMbIconError | platform::kMbYesNo | platform::kMbDefButton2, kTitle) !=
      platform::kIdYes)
    return;
  msgBox(LanguageTable[722], platform::kMbIconInformation, kTitle);
  auto& files = platform::files();
  // Looked up after the boxes, since the folder can vanish while they are open.
  if (!files.exists(path)) {
    msgBox(LanguageTable[723], platform::kMbOk, kTitle);
    return;
  }

  // Set before the work starts: a click that comes in during the wipe then ends at the guard at
  // the top instead of starting a second one.
  busy_ = true;
  stopAsked_ = false;
  settings_.cancelled = [this] { return stopAsked_; };
  Command1.setEnabled(false);
  FlexButton1.setEnabled(false);
  WipeReport report;
  // The arguments say that the folder itself is to go as well, that files of every extension count
  // and that subfolders are entered.
  if (files.isDirectory(path)) settings_.FolderShred(path, false, L"*", true, report);
  else settings_.FileShred(path, report);
  busy_ = false;

  std::wstring text = L"\"" + path + L"\" erledigt, " + FormatKilobytes(report.bytes) + L" KB geschreddert, " +
                      std::to_wstring(report.shredded) + L" file(s).";
  if (stopAsked_) text += L"\nThe wipe was stopped: what it had not reached is still there.";
  if (report.linksRemoved) text += L"\n" + std::to_wstring(report.linksRemoved) + L" link(s) removed; what they point to was kept.";
  if (!report.failed.empty()) {
    text += L"\n\nNot everything is gone:";
    std::size_t shown = 0;
    for (auto& item : report.failed) {
      // With 15 entries, 12 are listed; the 13th turn writes "... and 3 more" and ends the loop.
      if (++shown > 12) {
        text += L"\n... and " + std::to_wstring(report.failed.size() - 12) + L" more";
        break;
      }
      text += L"\n" + item.path + L": " + item.result;
    }
  }
  msgBox(text, report.failed.empty() ? platform::kMbIconInformation : platform::kMbIconWarning, kTitle);
  // busy_ is false again by now, so onQueryUnload lets this close through.
  close();
}
