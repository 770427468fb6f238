/*
 * Builds the process window, fills its list from the scanner's reports and ends the selected
 * process on request. Loading the window, changing the check box, the menu's refresh and a
 * successful ending each go through Scan, which empties the list and runs one whole scan before it
 * returns. During that scan the rows and then the count arrive through the two PROCLIST handlers
 * set in the constructor, so those must be in place before the window loads. The scanner pumps
 * messages as it walks, so clicks and closing can reach this code in the middle of a scan.
 */
#include "proclist/Form1_win32.h"

#include "common/LanguageChoice.h"
#include "platform/ui.h"
#include "proclist/core/Main_ModuleM.h"
#include "suitehub/imaging/PictureFile.h"

using namespace forms;
using Main_ModuleM::LanguageTable;

namespace {

// Takes pixels and gives twips at 15 to the pixel (96 dpi): at(609, 6, 16, 17) becomes Left 9135,
// Top 90, Width 240, Height 255.
Props at(int x, int y, int w, int h, Props p = {}) {
  p.Left = x * 15, p.Top = y * 15, p.Width = w * 15, p.Height = h * 15;
  return p;
}

const FontSpec kTahoma{.name = L"Tahoma", .size = 8.25};
const FontSpec kTahomaBold{.name = L"Tahoma", .size = 8.25, .bold = true};
// Colours are 0xBBGGRR, so this is red 0x20, green 0x28, blue 0x38.
constexpr Colour kInk = 0x382820;

}  // namespace

Form1::Form1() {
  Caption = L"Laufende Prozesse";
  Width = 9735;
  Height = 7545;
  BorderStyle = Border::None;
  BackColor = 0xF7EFE6;
  DragByBody = true;
  KeyPreview = true;

  add(FlexButton2, at(609, 6, 16, 17, {.Caption = L"-", .Font = kTahomaBold, .ToolTipText = L"Minimize", .Style = 3}));
  add(FlexButton1, at(627, 6, 16, 17, {.Caption = L"X", .Font = kTahomaBold, .ToolTipText = L"Close", .Style = 3}));
  add(Shape1, at(12, 80, 625, 369, {.ForeColor = 0x6B3A1B, .Style = 0}));
  Shape1.BorderWidth = 5;
  // The same image list that Icons adds to, so the index from ListIcon can be used directly as a
  // row's icon.
  ListView1.SmallIcons = &ImageList1;
  add(ListView1, at(17, 85, 615, 359, {.Font = kTahoma}));
  ListView1.addColumn(L"Prozessname", 2400);
  ListView1.addColumn(L"Prozesspfad", 4950);
  ListView1.addColumn(L"Prozess-ID", 1350, 1);
  ListView1.setColumnForeColor(2, 0xFF0000);  // the ids in blue
  add(Check1, at(18, 456, 16, 18, {.BackColor = 0xF7EFE6}));
  add(Label2, at(38, 458, 260, 16, {.Caption = kShowSystem, .ForeColor = kInk, .Font = kTahoma,
                                    .BackTransparent = true}));
  add(Label1, at(400, 458, 160, 16, {.Caption = kCount, .ForeColor = kInk, .Font = kTahoma,
                                     .Alignment = 1, .BackTransparent = true}));
  add(NUMPROC, at(566, 458, 60, 16, {.Caption = L"00", .ForeColor = kInk, .Font = kTahomaBold,
                                     .BackTransparent = true}));
  k.add(R, kRefresh);
  k.addSeparator();
  k.add(t, kTerminate);

  FlexButton1.onClick = [this] { close(); };
  FlexButton2.onClick = [this] { minimize(); };
  // The system processes are left out while scanning, not hidden in the list, so a change of the
  // box needs a new scan.
  Check1.onChange = [this] { Scan(); };
  ListView1.onRightClick = [this](int) { k.popup(*this); };
  R.onClick = [this] { Command2_Click(); };
  t.onClick = [this] { Command1_Click(); };
  // The handler leaves the Terminate flag unnamed and unset, so a scan started here ends no
  // process by itself.
  PROCLIST.onCurrentProcess = [this](const std::wstring& File, const std::wstring& Path, std::int32_t ID, bool&) {
    PROCLIST_CurrentProcess(File, Path, ID);
  };
  PROCLIST.onDoneScanning = [this](int total) { NUMPROC.setCaption(std::to_wstring(total)); };
}

void Form1::onLoad() {
  setPicture(PictureFile::Load(Main_ModuleM::ProgramFolder + L"\\proclist.png"));
  ApplyTexts();
  Scan();
}

// The window can be closed while a scan is still walking; the flag set here makes the walk stop
// before its next process.
void Form1::onUnload() { PROCLIST.CancelScanning(); }

void Form1::onKeyDown(int key, int) {
  if (key != VK_ESCAPE) return;
  PROCLIST.CancelScanning();
  close();
}

void Form1::ApplyTexts() {
  // Without a language file the window keeps its own texts: a menu of two
  // blank items would hide which one ends a process.
  using LanguageChoice::TextOr;
  Label2.setCaption(TextOr(LanguageTable[630], kShowSystem));
  Label1.setCaption(TextOr(LanguageTable[631], kCount));
  R.setCaption(TextOr(LanguageTable[632], kRefresh));
  t.setCaption(TextOr(LanguageTable[633], kTerminate));
}

void Form1::Scan() {
  // A second request can arrive while the running scan pumps messages. It is dropped here, before
  // it could clear the list under the rows being added.
  if (PROCLIST.Scanning()) return;
  ListView1.clear();
  // Set before the scan starts, because the walk tests it for each process.
  PROCLIST.SystemProcesses = Check1.value() == 1;
  PROCLIST.BeginScanning();
}

// Rows are added as the scanner reports them; none is selected, so ending a
// process always names the one the user chose.
void Form1::PROCLIST_CurrentProcess(const std::wstring& File, const std::wstring& Path, std::int32_t ID) {
  // "SYSTEM" stands in place of a folder, so there is no file to ask an icon for and the row gets
  // -1. Otherwise Path ends in a backslash and joins File directly: "C:\Windows\" and
  // "notepad.exe" give "C:\Windows\notepad.exe".
  const bool system = Path == ProcessPath::kSystem;
  int row = ListView1.addItem(File, system ? -1 : Icons.ListIcon(Path + File));
  ListView1.setSubItem(row, 1, Path);
  // Command1_Click reads the id back from this column, so it must stay a plain decimal number.
  ListView1.setSubItem(row, 2, std::to_wstring(ID));
}

void Form1::Command2_Click() { Scan(); }

void Form1::Command1_Click() {
  // The second button, No, is the default, so pressing Enter at once ends nothing.
  if (platform::messageBox(kConfirm, kConfirmTitle,
                           platform::kMbYesNoCancel | platform::kMbIconWarning | platform::kMbDefButton2) !=
      platform::kIdYes)
    return;
  int row = ListView1.selectedIndex();
  if (row < 0) return;
  // TerminateProcess takes -1 as the process being scanned, so text that is not a number must
  // return below and not pass this starting value on.
  std::int32_t id = -1;
  try {
    id = std::stoi(ListView1.itemText(row, 2));
  } catch (const std::exception&) {
    return;
  }
  // The new scan drops the ended process from the list and renews the identities that the next
  // ending is checked against.
  if (PROCLIST.TerminateProcess(id))
    Scan();
  else
    platform::messageBox(kNotEnded, kConfirmTitle, platform::kMbOk | platform::kMbIconWarning);
}
