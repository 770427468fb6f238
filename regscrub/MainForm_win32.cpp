/*
 * Builds the main window in code and sends its buttons to the other windows. The constructor
 * places the controls and ties the handlers; onLoad then fills in texts, statistics and pictures,
 * since many controls are added without a caption. The statistics live in the RegBrizel globals,
 * and PutStatic copies them to the labels after a reset, when a scan window leaves and when this
 * window becomes active. LangMainForm can run again at any time after loading, which is how the
 * language window changes the captions of the open window.
 */
#include "regscrub/MainForm_win32.h"

#include "common/PlaySoundsM.h"
#include "common/ShellModuleM.h"
#include "regscrub/AboutForm_win32.h"
#include "regscrub/IgnoreForm_win32.h"
#include "regscrub/LangForm_win32.h"
#include "regscrub/WindowHelpers_win32.h"
#include "regscrub/QScanForm_win32.h"
#include "regscrub/RestoreForm_win32.h"
#include "regscrub/core/Globals.h"
#include "regscrub/engine/RegBrizel_ScanEngineM.h"

using namespace forms;
using namespace WindowHelpers;
using RegBrizel::LanguageTable;

namespace {

// Button types of the multi-style button that stand in for the image
// button's themes.
constexpr int kThemeSmall = 5, kThemeAction = 3;

}  // namespace

std::wstring RightsNotice() {
  return L"Zentravio regscrub \u00A9 " + RegBrizel::RightsFirstYear + L"-" + RegBrizel::RightsLastYear + L" " +
         RegBrizel::MakerName;
}

// Places the controls and ties the handlers. Captions given here are starting texts, and
// LangMainForm replaces those of the controls in its table. The side buttons and the large scan
// button have no caption until then.
MainForm::MainForm() {
  Width = 11700;
  Height = 9075;
  BorderStyle = Border::None;
  BackColor = kWhite;
  DragByBody = true;

  add(ThemeButton1, {.Left = 11160, .Top = 60, .Width = 350, .Height = 285, .Caption = L"X", .ForeColor = kGrey64,
                     .Style = kThemeSmall});
  add(ThemeButton2, {.Left = 10800, .Top = 60, .Width = 345, .Height = 285, .Caption = L"-", .Style = kThemeSmall});
  add(LangCB, {.Left = 7920, .Top = 600, .Width = 1815, .Height = 735, .Caption = L"Language", .ForeColor = kWhite,
               .Style = kThemeAction});
  add(HelpLCB, {.Left = 9720, .Top = 600, .Width = 1815, .Height = 735, .Caption = L"Help", .ForeColor = kWhite,
                .Style = kThemeAction});
  add(SelectActL, {.Left = 3120, .Top = 1440, .Width = 6000, .Height = 270, .Caption = L"Please Select an Action",
                   .ForeColor = 0x808080, .Font = sans(9.75, true), .BackTransparent = true});
  const Props side{.Left = 240, .Width = 2655, .Height = 495, .ForeColor = kGrey64, .Font = sans(9.75),
                   .Style = kThemeSmall};
  // The properties are taken by value, so setting Top changes a copy and the shared side stays the
  // same for the next button.
  auto at = [](Props p, int top) {
    p.Top = top;
    return p;
  };
  add(StartScanPicCB, at(side, 1810));
  add(RestorePicCB, at(side, 2295));
  add(ShowIgnoresListCB, at(side, 2770));
  add(AboutImage, at(side, 3250));
  add(Line1, {.Left = 3120, .Top = 1920, .Width = 0, .Height = 6360, .ForeColor = 0xC0C0C0});
  add(StartScanCB, {.Left = 3480, .Top = 3600, .Width = 7815, .Height = 1095, .ForeColor = kGrey64,
                    .Font = sans(18), .Style = kThemeAction});
  add(Label8scan, {.Left = 3480, .Top = 4795, .Width = 5730, .Height = 555,
                   .Caption = L"* Powerful tool for cleaning Registry, Fixing PC errors", .ForeColor = kGrey64,
                   .BackTransparent = true});
  add(StaticsL, {.Left = 3840, .Top = 6480, .Width = 3000, .Height = 270, .Caption = L"Statics  ",
                 .ForeColor = 0xEB8B52, .Font = sans(9.75, true), .BackTransparent = true});
  add(StaticsLine, {.Left = 3840, .Top = 6840, .Width = 6120, .Height = 0, .ForeColor = 0xC0C0C0});
  // Each pass places a bullet, a name and a value on one line and moves 480 down, so the three
  // lines stand at 6960, 7440 and 7920. The reset label at 8040 lies to the right of the last one.
  int y = 6960;
  for (auto [pic, label, value, text] :
       {std::tuple{&LastScanPic, &LastScanL, &LastScanRL, L"Last Scan Operation"},
        std::tuple{&LastErrorsPic, &LastErrorsL, &LastErrorsRL, L"Last Detected Errors"},
        std::tuple{&TotalErrorPic, &TotalErrorL, &TotalErrorRL, L"Detected Errors So Far"}}) {
    add(*pic, {.Left = 3840, .Top = y, .Width = 240, .Height = 240});
    add(*label, {.Left = 4200, .Top = y, .Width = 2500, .Height = 240, .Caption = text, .ForeColor = kGrey64,
                 .BackTransparent = true});
    add(*value, {.Left = 6720, .Top = y, .Width = 3000, .Height = 240, .BackTransparent = true});
    y += 480;
  }
  add(ResetCounterL, {.Left = 8040, .Top = 8040, .Width = 1500, .Height = 240, .Caption = L"Reset",
                      .ForeColor = 0x9F7511, .Font = sans(8.25, false, true), .BackTransparent = true});
  add(MVersionL, {.Left = 120, .Top = 8760, .Width = 3000, .Height = 240, .ForeColor = kWhite, .BackTransparent = true});
  add(ZentravioCoL, {.Left = 7000, .Top = 8760, .Width = 4600, .Height = 240, .ForeColor = kWhite, .Alignment = 1,
                     .BackTransparent = true});

  // Ends the whole program directly, without going through close() and onQueryUnload.
  ThemeButton1.onClick = [] { RegBrizel_ScanEngineM::ExitProgram(); };
  ThemeButton2.onClick = [this] { minimize(); };
  StartScanPicCB.onClick = [this] { StartScan_Click(); };
  StartScanCB.onClick = [this] { StartScan_Click(); };
  AboutImage.onClick = [this] { About_Click(); };
  LangCB.onClick = [this] { Lang_Click(); };
  HelpLCB.onClick = [] { ShellModuleM::ShellOpen(RegBrizel::ProgramFolder + L"\\Help.chm", L""); };
  ResetCounterL.onClick = [this] {
    PlaySoundsM::PlayClickSound();
    ResetCounter();
  };
  RestorePicCB.onClick = [this] {
    PlaySoundsM::PlayClickSound();
    OpenBackupList(this);
  };
  // Each opening reads Ignore.txt afresh.
  ShowIgnoresListCB.onClick = [this] {
    IgnoreForm ignore;
    ignore.showModal(this);
  };
}

// Defined here and not in the header, because the header knows QScanForm by name alone, and
// unique_ptr needs the complete class to delete it.
MainForm::~MainForm() = default;

// LangMainForm must come before ApplyTitleTexts: both set the caption of StartScanPicCB, and the
// later one, entry 56, is to stand once the window has loaded.
void MainForm::onLoad() {
  LangMainForm();
  MVersionL.move(120, MVersionL.top(), MVersionL.width(), MVersionL.height());
  PutStatic();
  ApplyTitleTexts();
  const std::pair<FlexButtonControl*, const wchar_t*> icons[] = {
      {&LangCB, L"ln.png"},         {&HelpLCB, L"hl.png"},      {&StartScanCB, L"sc.png"},
      {&StartScanPicCB, L"qs.png"}, {&RestorePicCB, L"re.png"}, {&AboutImage, L"ab.png"},
      {&ShowIgnoresListCB, L"ig.png"}};
  // A button whose picture cannot be had keeps its look without one.
  for (auto& [button, file] : icons)
    if (auto pic = programPicture(file)) button->button().setPictureNormal(pic);
  for (Image* bullet : {&LastScanPic, &LastErrorsPic, &TotalErrorPic})
    bullet->setPicture(graphic(L"main_bullet.png"));
}

void MainForm::ApplyTitleTexts() {
  MVersionL.setCaption(LanguageTable[24] + L" : " + RegBrizel::ProductVersion);
  setCaption(RegBrizel::ProductName);
  setPicture(graphic(L"mainframe.png"));
  StartScanPicCB.setCaption(LanguageTable[56]);
  // Keeps the note 100 below the large button. With the button at 3600 and 1095 high this gives
  // 4795, the place the constructor chose; the line matters when the button is moved or resized.
  Label8scan.move(Label8scan.left(), StartScanCB.top() + StartScanCB.height() + 100, Label8scan.width(),
                  Label8scan.height());
  ZentravioCoL.setCaption(RightsNotice());
  // Keeps the notice 100 from the right edge: with an inner width of 11700 and a label width of
  // 4600 its left is 7000.
  ZentravioCoL.move(scaleWidth() - ZentravioCoL.width() - 100, 8760, ZentravioCoL.width(), ZentravioCoL.height());
}

// Copies table entries to the controls by number. A new control needs its own pair here, or its
// text will not follow a change of language.
void MainForm::LangMainForm() {
  // The risk texts are copies in globals, so they must be taken again after each load of a
  // language, or they would stay in the previous one.
  RegBrizel::HighRiskText = LanguageTable[196];
  RegBrizel::MediumRiskText = LanguageTable[197];
  RegBrizel::LowRiskText = LanguageTable[198];
  const std::pair<int, Control*> captions[] = {
      {1, &SelectActL},    {2, &StartScanCB},   {4, &StaticsL},        {5, &LastScanL},
      {6, &LastErrorsL},   {7, &TotalErrorL},   {8, &ResetCounterL},   {10, &StartScanPicCB},
      {12, &RestorePicCB}, {13, &AboutImage},   {26, &ShowIgnoresListCB}, {29, &HelpLCB},
      {90, &LangCB},       {178, &Label8scan},
  };
  for (auto& [entry, control] : captions) control->setCaption(LanguageTable[entry]);
  const std::pair<int, Control*> tips[] = {
      {15, &StartScanCB}, {17, &ResetCounterL}, {20, &RestorePicCB}, {21, &AboutImage},
      {30, &HelpLCB},     {33, &StartScanPicCB}, {91, &LangCB},      {1044, &ShowIgnoresListCB},
  };
  for (auto& [entry, control] : tips) control->setToolTipText(LanguageTable[entry]);
}

void MainForm::PutStatic() {
  const auto& last = RegBrizel::LastScanText;
  // An empty text and the literal word Error both count as no scan. The label then shows entry 22
  // in red; another text is shown as it is, in green.
  bool none = last.empty() || last == L"Error";
  LastScanRL.setCaption(none ? LanguageTable[22] : last);
  LastScanRL.setForeColor(none ? kRed : kGreen);
  LastErrorsRL.setCaption(std::to_wstring(RegBrizel::LastErrorCount));
  // A count is green at 0 and red otherwise.
  LastErrorsRL.setForeColor(RegBrizel::LastErrorCount == 0 ? kGreen : kRed);
  TotalErrorRL.setCaption(std::to_wstring(RegBrizel::TotalErrorCount));
  TotalErrorRL.setForeColor(RegBrizel::TotalErrorCount == 0 ? kGreen : kRed);
}

// The stored statistics are reset first, since PutStatic reads the labels' values back from the
// globals.
void MainForm::ResetCounter() {
  RegBrizel_ScanEngineM::ResetScanStatistics(LanguageTable[22]);
  PutStatic();
}

// Coming back from another window refreshes the figures, which may have changed meanwhile.
void MainForm::onActivate(bool active) {
  if (active) PutStatic();
}

bool MainForm::onQueryUnload() {
  RegBrizel_ScanEngineM::ExitProgram();
}

// Hides this window and runs a scan in a new one. LoadScan carries out the first scan within the
// call, so this handler stays on the stack until that scan has ended or been stopped.
void MainForm::StartScan_Click() {
  PlaySoundsM::PlayClickSound();
  RegBrizel::ScanKind = 3;
  hide();
  // Each scan gets a fresh window; the last one is gone by now, since the
  // main window shows only after it closed.
  scanForm_ = std::make_unique<QScanForm>();
  // Called from the scan window's onUnload. It must not reset scanForm_: that would destroy the
  // window, and this function with it, while both are still running. The object therefore stays
  // until the next scan replaces it.
  scanForm_->onLeave = [this] {
    show();
    PutStatic();
  };
  // onLeave has to be set before this call, because the user can stop the scan and leave before it
  // returns.
  scanForm_->LoadScan();
}

void MainForm::About_Click() {
  PlaySoundsM::PlayClickSound();
  AboutForm about;
  about.showModal(this);
}

// The language window gets a reference to this one, so that it can change the captions here while
// it is still open.
void MainForm::Lang_Click() {
  LangForm lang(*this);
  lang.showModal(this);
}
