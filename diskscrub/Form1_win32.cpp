/*
 * Runs the main window of the disk cleaner: it finds junk files by pattern, lists them and removes
 * the ticked ones. The constructor builds the controls, groups them into pages and connects the
 * handlers; onLoad then fills in texts, drives, statistics and saved lists. The scan buttons set
 * mode flags that ScanRoutine turns into a setup for run_, which reports hits and folders back
 * through callbacks while the call is still running. Hits are gathered and shown in batches, and
 * row i of the result list belongs to results_[i], which deletion relies on.
 */
#include "diskscrub/Form1_win32.h"

#include <algorithm>

#include "common/ShellModuleM.h"
#include "diskscrub/core/DiskStatistics.h"
#include "diskscrub/core/FixedTexts.h"
#include "diskscrub/core/Globals.h"
#include "diskscrub/core/HandOver.h"
#include "diskscrub/core/JunkPatterns.h"
#include "diskscrub/core/mdlList.h"
#include "forms/Dialogs.h"
#include "platform/files.h"
#include "platform/localformat.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/ui.h"

using namespace forms;
using DiskScrub::Text;

namespace {

// Colours are written blue, green, red from the high byte down: kRed is 0x0000FF, and kOrange,
// 0x0080FF, is red 255, green 128, blue 0.
constexpr Colour kWhite = 0xFFFFFF, kNavy = 0x6B3A1E, kSky = 0xF7E9D9, kInk = 0x404040, kLink = 0xC06000,
                 kOrange = 0x0080FF, kRed = 0x0000FF;

FontSpec sans(double size, bool bold = false, bool underline = false) {
  return {.name = L"Tahoma", .size = size, .bold = bold, .underline = underline};
}

Picture graphic(const wchar_t* name) {
  return loadPicture((DiskScrub::ProgramFolder + L"\\Graphics\\diskscrub\\" + name).c_str());
}

std::wstring programFile(std::wstring_view name) { return DiskScrub::ProgramFolder + L"\\" + std::wstring(name); }

constexpr int kButtonType = 3;  // the multi-style button's rounded look

}  // namespace

// Works in three steps: add the controls, list them by page, connect the handlers. Places and
// sizes are in twips, so the width of 9600 is 9600 / 15 = 640 pixels. Captions left out here come
// from the language table in onLoad; until layoutPages has run, no page has been chosen.
Form1::Form1() {
  Caption = std::wstring(FixedTexts::WindowTitle);
  Width = 9600;
  Height = 8025;
  BorderStyle = Border::Fixed;
  MaxButton = false;
  BackColor = kWhite;
  DragByBody = true;
  KeyPreview = true;

  const Props button{.Width = 1680, .Height = 450, .Font = sans(8.25, true), .Style = kButtonType};
  // Takes the button template by value and changes only the copy. A width of 0 means the
  // template's own 1680.
  auto at = [](Props p, int left, int top, int width = 0) {
    p.Left = left;
    p.Top = top;
    if (width) p.Width = width;
    return p;
  };
  auto text = [](int left, int top, int width, int height, std::wstring caption = {}) {
    return Props{.Left = left, .Top = top, .Width = width, .Height = height, .Caption = std::move(caption),
                 .ForeColor = kInk, .Font = sans(8.25), .BackTransparent = true};
  };

  // Top bar and sidebar.
  add(Banner, {.Left = 0, .Top = 0, .Width = 9600, .Height = 840});
  add(Label45, {.Left = 5400, .Top = 500, .Width = 3960, .Height = 255, .ForeColor = kWhite, .Font = sans(8.25),
                .Alignment = 1, .BackTransparent = true});
  add(Label35, {.Left = 120, .Top = 1000, .Width = 2160, .Height = 255, .ForeColor = kNavy, .Font = sans(9, true),
                .BackTransparent = true});
  add(FlexButton1, at(button, 120, 1380, 2040));
  add(FlexButton13, at(button, 120, 1900, 2040));
  add(FlexButton18, at(button, 120, 2420, 2040));
  add(Scan_Folders, text(120, 3060, 2160, 255));
  add(Scan_Files, text(120, 3360, 2160, 255));
  add(Picture3, {.Left = 120, .Top = 3840, .Width = 2040, .Height = 1560, .Visible = false, .ForeColor = 0xC0C0C0,
                 .BackColor = kWhite});
  Picture3.Filled = true;
  add(AniGif1, {.Left = 600, .Top = 4020, .Width = 1080, .Height = 1080, .Visible = false});
  add(Image23, {.Left = 120, .Top = 6960, .Width = 480, .Height = 480});
  add(PageShape, {.Left = 2400, .Top = 960, .Width = 7080, .Height = 6600, .ForeColor = 0xC0C0C0});
  add(PageCaption, {.Left = 2520, .Top = 1000, .Width = 4000, .Height = 270, .ForeColor = kNavy,
                    .Font = sans(9, true), .BackTransparent = true});

  // Status.
  add(XPFrame1, {.Left = 2520, .Top = 1440, .Width = 6840, .Height = 2700, .ForeColor = 0xC0C0C0});
  add(XPFrame1Caption, {.Left = 2640, .Top = 1320, .Width = 1200, .Height = 255, .ForeColor = kNavy,
                        .BackColor = kWhite, .Font = sans(8.25, true)});
  add(Image2, {.Left = 2640, .Top = 1680, .Width = 360, .Height = 360});
  Image2.Stretch = true;
  // Four rows, 360 apart, at 1680, 2040, 2400 and 2760; a fifth would start at 3120 and still
  // clear the buttons at 3480.
  int y = 1680;
  for (auto [caption, value] : {std::pair{&Label5, &Label6}, {&Label7, &Label8}, {&Label9, &Label10},
                                {&Label13, &Label15}}) {
    add(*caption, text(3060, y, 2280, 255));
    add(*value, text(5400, y, 3840, 255));
    y += 360;
  }
  Label15.setCaption(std::wstring(FixedTexts::LogFile));
  Label15.setForeColor(kLink);
  Label15.setFont(sans(8.25, false, true));
  add(FlexButton24, at(button, 3060, 3480, 2280));
  add(FlexButton25, at(button, 5520, 3480, 2280));
  add(XPFrame2, {.Left = 2520, .Top = 4440, .Width = 6840, .Height = 2640, .ForeColor = 0xC0C0C0});
  add(XPFrame2Caption, {.Left = 2640, .Top = 4320, .Width = 1200, .Height = 255, .ForeColor = kNavy,
                        .BackColor = kWhite, .Font = sans(8.25, true)});
  // Five rows, 420 apart, the last at 6360. The step has to stay above the 405 height of the value
  // labels, or a wrapped value would run into the row below; the last one ends at 6765, inside the
  // frame's lower edge at 7080.
  y = 4680;
  for (auto [caption, value] : {std::pair{&Label25, &Label24}, {&Label23, &Label30}, {&Label19_3, &Label31},
                                {&Label26, &Label14}, {&Label27, &Label12}}) {
    add(*caption, text(2760, y, 2400, 255));
    // Two lines high: a long value (the processor's name) wraps instead of
    // being cut at the frame.
    add(*value, text(5220, y, 4020, 405));
    y += 420;
  }

  // Scan.
  add(Label19_0, text(2520, 1380, 2400, 255));
  add(Label51, text(4980, 1380, 1500, 255, L"0"));
  add(Label28, text(2520, 1680, 2400, 255));
  add(NUMFILES, text(4980, 1680, 1500, 255, L"0"));
  add(Label41, text(2520, 2040, 6840, 255));
  add(FindPath, text(2520, 2340, 6840, 255));
  // Both lists take every file found, many thousands on a full disk.
  ListView1.OwnerData = true;
  ListView2.OwnerData = true;
  add(ListView2, {.Left = 2520, .Top = 2700, .Width = 6840, .Height = 3780});
  // The three columns fit beside the vertical scroll bar, so that a long
  // list needs no horizontal one.
  ListView2.addColumn(L"File Name", 2250);
  ListView2.addColumn(L"Size (b)", 1200, 1);
  ListView2.addColumn(L"Path", 3000);
  add(FlexButton2, at(button, 2520, 6720, 1800));
  add(FlexButton4, at(button, 5640, 6720));
  FlexButton4.setEnabled(false);  // until a scan has run
  add(FlexButton3, at(button, 7440, 6720));

  // Result.
  add(Label50, text(2520, 1380, 6840, 255));
  add(ListView1, {.Left = 2520, .Top = 1680, .Width = 6840, .Height = 3720});
  ListView1.CheckBoxes = true;
  // The size comes first here but second in ListView2, so showFoundRows builds a separate set of
  // texts for each list. Delete_Click later writes the reason why a file stayed into this first
  // column.
  ListView1.addColumn(std::wstring(FixedTexts::ColumnSize), 1200, 1);
  ListView1.addColumn(std::wstring(FixedTexts::ColumnFileName), 2250);
  ListView1.addColumn(std::wstring(FixedTexts::ColumnPath), 3000);
  add(Label40, text(2520, 5520, 3000, 255));
  add(p2, text(5520, 5520, 3840, 255));
  add(p, {.Left = 2520, .Top = 5880, .Width = 6840, .Height = 255, .Visible = false});
  add(FlexButton6, at(button, 2520, 6720, 1620));
  add(FlexButton7, at(button, 4260, 6720, 1620));
  add(FlexButton8, at(button, 6000, 6720, 1620));
  add(FlexButton5, at(button, 7740, 6720, 1620));

  // Settings.
  add(SSTab2, {.Left = 2520, .Top = 1320, .Width = 6840, .Height = 390});
  add(SettingsBody, {.Left = 2520, .Top = 1690, .Width = 6840, .Height = 4910, .ForeColor = 0xC0C0C0});
  // The tabs start without captions; ApplyMainFormLanguage names them. Their order has to match
  // settingsTabs_, because the selected tab's number is used as the index there.
  for (int i = 0; i < 4; ++i) SSTab2.addTab(L"");
  add(Label49, text(2640, 1800, 6600, 255));
  add(lstvew, {.Left = 2640, .Top = 2100, .Width = 6600, .Height = 3720});
  lstvew.CheckBoxes = true;
  lstvew.addColumn(std::wstring(FixedTexts::ColumnFileName), 1800);
  lstvew.addColumn(std::wstring(FixedTexts::ColumnType), 4200);
  add(FlexButton28, at(button, 2640, 5940, 1800));
  add(FlexButton29, at(button, 4560, 5940, 1800));
  for (auto [label, input, addButton, removeButton, list] :
       {std::tuple{&Label47, &Text1, &FlexButton26, &FlexButton27, &lc},
        std::tuple{&Label48, &Text2, &FlexButton34, &FlexButton35, &List2}}) {
    // Both sets of controls take the same places. That works because they belong to different
    // settings tabs, and layoutPages shows one of these at a time.
    add(*label, text(2640, 1800, 6600, 480));
    add(*input, {.Left = 2640, .Top = 2400, .Width = 3720, .Height = 315});
    add(*addButton, at(button, 6480, 2340, 1320));
    addButton->setCaption(L"&Add");
    add(*removeButton, at(button, 7920, 2340, 1320));
    removeButton->setCaption(L"&Remove");
    add(*list, {.Left = 2640, .Top = 2880, .Width = 6600, .Height = 3540});
  }
  add(Frame2, {.Left = 2640, .Top = 1800, .Width = 6600, .Height = 1740});
  add(Check15, {.Left = 2880, .Top = 2160, .Width = 6120, .Height = 300});
  add(XPOption1, {.Left = 2880, .Top = 2580, .Width = 6120, .Height = 300, .Value = 1});
  add(XPOption2, {.Left = 2880, .Top = 3000, .Width = 6120, .Height = 300});
  add(FlexButton14, at(button, 7680, 6720));

  // Scan choices.
  struct Choice {
    FlexButtonControl* button;
    const wchar_t* caption;
  } choices[] = {{&FlexButton15, L"Start Scan .................."},
                 {&FlexButton17, L" Fast Disk Scan"},
                 {&FlexButton16, L" Custom Scan (Select Location)"},
                 {&FlexButton19, L"Privane"},
                 {&FlexButton21, L"tweaker"}};
  // The buttons stand 900 apart, from 1500 to 5100. An icon of 480 beside a button of 600 is
  // centred by moving it down (600 - 480) / 2 = 60.
  y = 1500;
  for (int i = 0; i < 5; ++i) {
    add(ChoiceIcon[i], {.Left = 2640, .Top = y + 60, .Width = 480, .Height = 480});
    add(*choices[i].button, {.Left = 3300, .Top = y, .Width = 5880, .Height = 600, .Caption = choices[i].caption,
                             .Font = sans(9.75, true), .Style = kButtonType});
    y += 900;
  }

  // About.
  add(AboutBar1, {.Left = 2520, .Top = 1380, .Width = 6840, .Height = 720, .ForeColor = kNavy, .BackColor = kNavy});
  AboutBar1.Filled = true;
  add(AboutName, {.Left = 2700, .Top = 1500, .Width = 6480, .Height = 480, .Caption = L"Disk Brizel",
                  .ForeColor = kWhite, .Font = sans(18, true), .BackTransparent = true});
  add(AboutBar2, {.Left = 2520, .Top = 2100, .Width = 6840, .Height = 90, .ForeColor = kOrange, .BackColor = kOrange});
  AboutBar2.Filled = true;
  add(AboutVersion, text(2700, 2400, 6480, 255, L"Version 4.0,   Build 11012007 - Zentravio"));
  add(Label3_1, {.Left = 2700, .Top = 2760, .Width = 6480, .Height = 255, .Caption = std::wstring(DiskScrub::ProductPage),
                 .ForeColor = kLink, .Font = sans(8.25, false, true), .BackTransparent = true});
  add(Label11, {.Left = 2700, .Top = 3240, .Width = 6480, .Height = 720,
                .Caption = L"Disk Brizel is part of the Zentravio PC maintenance suite. Files it deletes go to the "
                           L"recycle bin unless you choose otherwise; every deletion is written to its log.",
                .ForeColor = kInk, .Font = sans(8.25), .BackTransparent = true});
  add(Image1, {.Left = 2700, .Top = 4260, .Width = 720, .Height = 720});
  add(FlexButton9, at(button, 7680, 6720, 1680));
  FlexButton9.setCaption(L"Ok");

  // Welcome and drive pages over everything.
  for (Shape* cover : {&Frame3, &Frame4}) {
    add(*cover, {.Left = 0, .Top = 0, .Width = 9600, .Height = 8025, .ForeColor = kWhite, .BackColor = kWhite});
    cover->Filled = true;
  }
  add(WelcomePicture, {.Left = 0, .Top = 0, .Width = 2280, .Height = 7600});
  add(WelcomeHeading, {.Left = 2640, .Top = 600, .Width = 6720, .Height = 480,
                       .Caption = std::wstring(FixedTexts::Welcome), .ForeColor = kNavy, .Font = sans(14, true),
                       .BackTransparent = true});
  add(Label43, text(2640, 1380, 6600, 1500));
  add(FlexButton20, at(button, 5760, 6840));
  add(Command21, at(button, 7560, 6840));
  add(DriveHeading, {.Left = 2640, .Top = 600, .Width = 6720, .Height = 480, .ForeColor = kNavy,
                     .Font = sans(14, true), .BackTransparent = true});
  add(Label52, text(2640, 1200, 6600, 255));
  add(ListView3, {.Left = 2640, .Top = 1560, .Width = 6600, .Height = 4920});
  ListView3.CheckBoxes = true;
  // The list gets the address of a member that is still empty here. onLoad puts the picture in
  // before FillDrives asks how many there are.
  ListView3.SmallIcons = &driveIcons_;
  ListView3.addColumn(std::wstring(FixedTexts::ColumnDrive), 1200);
  ListView3.addColumn(std::wstring(FixedTexts::ColumnVolume), 2000);
  ListView3.addColumn(std::wstring(FixedTexts::ColumnDriveType), 1600);
  ListView3.addColumn(std::wstring(FixedTexts::ColumnFileSystem), 1600);
  add(Command18, at(button, 5760, 6840));
  add(Command19, at(button, 7560, 6840));
  DefaultButton = &Command18;

  add(Timer1, {.Interval = 10, .Enabled = false});

  // layoutPages shows and hides controls by these lists. A control may stand in more than one, as
  // WelcomePicture does for the welcome and drive pages. Picture3, AniGif1 and p stand in none,
  // because layoutPages sets them by rules of their own. A control added to the form needs an
  // entry here, or it does not follow the pages.
  sidebar_.controls = {&Banner, &Label45, &Label35, &FlexButton1, &FlexButton13, &FlexButton18, &Scan_Folders,
                       &Scan_Files, &Image23, &PageShape, &PageCaption};
  tabs_[StatusTab].controls = {&XPFrame1, &XPFrame1Caption, &XPFrame2Caption, &Image2,  &Label5,  &Label6,  &Label7,  &Label8,    &Label9,
                               &Label10,  &Label13, &Label15, &FlexButton24, &FlexButton25, &XPFrame2, &Label25,
                               &Label24,  &Label23, &Label30, &Label19_3, &Label31, &Label26, &Label14,
                               &Label27,  &Label12};
  tabs_[ScanTab].controls = {&Label19_0, &Label51, &Label28, &NUMFILES, &Label41, &FindPath, &ListView2,
                             &FlexButton2, &FlexButton4, &FlexButton3};
  tabs_[ResultTab].controls = {&Label50, &ListView1, &Label40, &p2, &FlexButton6, &FlexButton7, &FlexButton8,
                               &FlexButton5};
  tabs_[SettingsTab].controls = {&SSTab2, &SettingsBody, &FlexButton14};
  settingsTabs_[0].controls = {&Label49, &lstvew, &FlexButton28, &FlexButton29};
  settingsTabs_[1].controls = {&Label47, &Text1, &FlexButton26, &FlexButton27, &lc};
  settingsTabs_[2].controls = {&Label48, &Text2, &FlexButton34, &FlexButton35, &List2};
  settingsTabs_[3].controls = {&Frame2, &Check15, &XPOption1, &XPOption2};
  for (auto& icon : ChoiceIcon) tabs_[ChoicesTab].controls.push_back(&icon);
  tabs_[ChoicesTab].controls.insert(tabs_[ChoicesTab].controls.end(),
                                    {&FlexButton15, &FlexButton17, &FlexButton16, &FlexButton19, &FlexButton21});
  tabs_[AboutTab].controls = {&AboutBar1, &AboutName, &AboutBar2, &AboutVersion, &Label3_1, &Label11, &Image1,
                              &FlexButton9};
  welcome_.controls = {&Frame3, &WelcomePicture, &WelcomeHeading, &Label43, &FlexButton20, &Command21};
  drivePage_.controls = {&Frame4, &WelcomePicture, &DriveHeading, &Label52, &ListView3, &Command18, &Command19};

  // Events.
  FlexButton20.onClick = [this] {
    // With the welcome page gone, layoutPages goes on to the drive page if that is still due, and
    // otherwise to the tabs.
    welcomeShown_ = false;
    layoutPages();
  };
  Command21.onClick = [this] { Leave(); };
  Command18.onClick = [this] { DriveNext_Click(); };
  Command19.onClick = [this] { Leave(); };
  ListView3.onItemCheck = [this](int) {
    // Every change of the drive list refills the queue.
    queue_.clear();
    for (int i = 0; i < ListView3.count(); ++i)
      if (ListView3.checked(i)) queue_.push_back(ListView3.itemText(i));
  };
  // The order of the two calls matters. FastScan_Click reloads the saved lists and check marks but
  // also sets the drive mode; Command16 then replaces that mode with the queue of ticked drives.
  // Swapped, the scan would ignore the queue.
  FlexButton1.onClick = [this] {
    FastScan_Click();
    Command16();
    NUMFILES.setCaption(L"0");
  };
  FlexButton13.onClick = [this] {
    Scan_Folders.setCaption(L"");
    Scan_Files.setCaption(L"");
    ShowTab(SettingsTab);
  };
  FlexButton18.onClick = [this] { Command3(); };
  FlexButton15.onClick = [this] { FullScan_Click(); };
  FlexButton17.onClick = [this] { FastScan_Click(); };
  FlexButton16.onClick = [this] { CustomScan_Click(); };
  FlexButton19.onClick = [] {
    HandOver::Start(DiskScrub::ProgramFolder, HandOver::kPrivacyProgram, HandOver::kPrivacySection, L"1");
  };
  FlexButton21.onClick = [] {
    HandOver::Start(DiskScrub::ProgramFolder, HandOver::kTweakerProgram, HandOver::kTweakerSection, L"1");
  };
  FlexButton2.onClick = [this] { StartButton_Click(); };
  // Leaves the finished scan for its result page. The caption goes back from "new scan" to the
  // plain one, so the next press of the run button starts a scan instead of asking whether the
  // results may be dropped.
  FlexButton4.onClick = [this] {
    Timer1.setEnabled(false);
    NUMFILES.setCaption(L"0");
    Label51.setCaption(L"0");
    Label41.setCaption(L"");
    setRunCaption(std::wstring(FixedTexts::Scan));
    Command10();
  };
  FlexButton3.onClick = [this] {
    if (msgBox(Text(858), platform::kMbYesNo | platform::kMbIconError) == platform::kIdYes) Leave();
  };
  FlexButton6.onClick = [this] {
    for (int i = 0; i < ListView1.count(); ++i) ListView1.setChecked(i, true);
  };
  FlexButton7.onClick = [this] {
    for (int i = 0; i < ListView1.count(); ++i) ListView1.setChecked(i, false);
  };
  FlexButton8.onClick = [this] { Delete_Click(); };
  FlexButton5.onClick = [this] { Finish_Click(); };
  FlexButton14.onClick = [this] { Command13(); };
  SSTab2.onChange = [this] {
    settingsTab_ = SSTab2.selectedTab();
    layoutPages();
  };
  lstvew.onItemCheck = [this](int) { SaveCheckStates(); };
  // chkx builds the rows again with every mark set, and the states are then saved in one go.
  FlexButton28.onClick = [this] {
    chkx();
    SaveCheckStates();
  };
  FlexButton29.onClick = [this] {
    for (int i = 0; i < lstvew.count(); ++i) lstvew.setChecked(i, false);
    SaveCheckStates();
  };
  // A pattern passes three tests before it enters the list: not empty, not refused by
  // JunkPatterns, and room left. The text box is cleared only after the pattern was taken, so a
  // refused one can be corrected. A failed save is reported, but the pattern stays in the list and
  // counts for the next scan.
  FlexButton26.onClick = [this] {
    const std::wstring pattern = Text1.text();
    if (pattern.empty()) return;
    if (auto why = JunkPatterns::UserPatternRefusal(pattern)) {
      msgBox(L"\"" + pattern + L"\" is not added. " + *why, platform::kMbOk | platform::kMbIconWarning);
      return;
    }
    // Tested before the entry is added, so a list that already holds kMaxUserPatterns entries
    // takes no more.
    if (static_cast<std::size_t>(lc.listCount()) >= JunkPatterns::kMaxUserPatterns) {
      msgBox(L"The list holds " + std::to_wstring(JunkPatterns::kMaxUserPatterns) + L" patterns, as many as it can.",
             platform::kMbOk | platform::kMbIconWarning);
      return;
    }
    lc.addItem(pattern);
    Text1.setText(L"");
    if (!SaveUserPatterns())
      msgBox(L"The list could not be saved to " + programFile(mdlList::UserTypesFile) + L".",
             platform::kMbOk | platform::kMbIconWarning);
  };
  // An index below 0 means that no row is selected.
  FlexButton27.onClick = [this] {
    if (lc.listIndex() < 0) return;
    lc.removeItem(lc.listIndex());
    SaveUserPatterns();
  };
  // Exceptions are taken as typed, with no test but for empty text, and are saved at once like the
  // patterns.
  FlexButton34.onClick = [this] {
    if (Text2.text().empty()) return;
    List2.addItem(Text2.text());
    Text2.setText(L"");
    if (!mdlList::SaveList(programFile(mdlList::ExceptionsFile), listItems(List2)))
      msgBox(L"The list could not be saved to " + programFile(mdlList::ExceptionsFile) + L".",
             platform::kMbOk | platform::kMbIconWarning);
  };
  FlexButton35.onClick = [this] {
    if (List2.listIndex() < 0) return;
    List2.removeItem(List2.listIndex());
    mdlList::SaveList(programFile(mdlList::ExceptionsFile), listItems(List2));
  };
  // Delete_Click reads recycle_, not the option buttons, so both handlers have to keep it in step
  // with what is shown.
  XPOption1.onClick = [this] { recycle_ = true; };
  XPOption2.onClick = [this] { recycle_ = false; };
  auto openLog = [] {
    platform::ShellRequest r;
    r.operation = L"open";
    r.file = L"notepad";
    // The quotes keep a program folder with blanks in its name together as one argument.
    r.parameters = L"\"" + programFile(FixedTexts::LogName) + L"\"";
    platform::shell().open(r);
  };
  FlexButton24.onClick = openLog;
  Label15.onClick = openLog;
  FlexButton25.onClick = [this] { ClearStatistics_Click(); };
  Image2.onClick = [this] { ShowTab(AboutTab); };
  FlexButton9.onClick = [this] { ShowTab(StatusTab); };
  Image1.onClick = [this] { ShowTab(ChoicesTab); };
  Label3_1.onClick = [] { HandOver::OpenWebPage(DiskScrub::ProductPage); };
  Label11.onClick = [] { HandOver::OpenWebPage(DiskScrub::NoticePage); };
  Image23.onClick = [] { ShellModuleM::ShellOpen(programFile(L"Help.chm"), L""); };
  Timer1.onTimer = [this] {
    // Rows that addHit held back would wait for the next hit or folder; the tick shows them also
    // when a walk finds nothing new for a while.
    if (!pendingHits_.empty() && Clock::now() - lastShown_ >= kShowEvery) showFoundRows();
    // The labels follow the walk ten times a second: each change is a
    // repaint of the page, and the timer ticks far more often.
    if (Clock::now() - lastLabels_ < kLabelsEvery) return;
    lastLabels_ = Clock::now();
    showWalkProgress();
    Label41.setCaption(std::wstring(FixedTexts::CurrentFolder) + run_.walker().CurrentFolderScanned());
  };

  // These handlers are called from inside run_.Run, while ScanRoutine is still waiting for it.
  // They add to pendingHits_ and pendingFolder_ and leave most of the drawing to the timed
  // routines.
  run_.onHit = [this](const Deletion::Row& hit) { addHit(hit); };
  run_.onFolder = [this](const std::wstring& folder) {
    if (!pendingHits_.empty() && Clock::now() - lastShown_ >= kShowEvery) showFoundRows();
    // Shown at the timer's next tick: a walk enters folders far faster than
    // the labels could be drawn for each.
    pendingFolder_ = folder;
  };
  run_.onWalkStart = [this](const std::wstring&) { layoutPages(); };  // the wait panel comes up
  run_.onWalkEnd = [this](const DiskStatistics::Values& v) {
    // The rows still held back are shown first, so the lists are complete when the new statistics
    // appear.
    showFoundRows();
    showStatistics(v);
  };
}

Form1::~Form1() = default;

// Joins text numbers to controls. One number may serve several controls, as 801 does for three
// buttons, so a changed text shows in all of them. Scan_Folders and Scan_Files get the bare label
// here; the counters later rebuild them from Label19_0 and Label28, which therefore need their
// texts before a scan.
void Form1::ApplyMainFormLanguage() {
  struct Entry {
    int number;
    Control* control;
  } entries[] = {
      {801, &FlexButton3},  {801, &Command19},    {801, &Command21},    {802, &FlexButton4},  {802, &Command18},
      {802, &FlexButton20}, {803, &Label19_0},    {803, &Scan_Folders}, {804, &Label50},      {805, &FlexButton6},
      {863, &FlexButton7},  {805, &FlexButton28}, {863, &FlexButton29}, {806, &FlexButton8},  {807, &FlexButton5},
      {808, &Label28},      {808, &Scan_Files},   {809, &FlexButton1},  {810, &FlexButton13}, {811, &FlexButton18},
      {813, &Label35},      {814, &Label49},      {815, &FlexButton14}, {818, &Label47},      {820, &Label48},
      {822, &Frame2},       {823, &Check15},      {824, &XPOption1},    {825, &XPOption2},    {826, &Label5},
      {827, &Label7},       {828, &Label9},       {829, &Label13},      {830, &FlexButton24}, {831, &FlexButton25},
      {832, &Label25},      {833, &Label23},      {834, &Label19_3},    {835, &Label26},      {836, &Label27},
      {837, &XPFrame1Caption}, {838, &XPFrame2Caption},     {849, &Label52},      {857, &Label43},
  };
  for (auto& e : entries) e.control->setCaption(Text(e.number));
  const int tabs[] = {816, 817, 819, 821};
  for (int i = 0; i < 4; ++i) SSTab2.setTabCaption(i, Text(tabs[i]));
  // The three columns take the texts 846, 847 and 848 in order.
  for (int i = 0; i < 3; ++i) ListView2.setColumnText(i, Text(846 + i));
}

// Fills the window once its controls exist. The steps lean on each other: the drive icon comes
// before the drive rows, the rows before the queue, the built-in types before the saved marks, and
// layoutPages last, when there is something to show.
void Form1::onLoad() {
  ApplyMainFormLanguage();
  DriveHeading.setCaption(std::wstring(FixedTexts::WindowTitle));
  Label45.setCaption(platform::longDateText(platform::system().localTime()));
  Banner.setPicture(graphic(L"banner.bmp"));
  WelcomePicture.setPicture(graphic(L"side.bmp"));
  Image23.setPicture(graphic(L"help.ico"));
  Image2.setPicture(graphic(L"about.ico"));
  Image1.setPicture(graphic(L"program.ico"));
  const wchar_t* icons[] = {L"full.ico", L"fast.ico", L"custom.ico", L"privacy.ico", L"tweak.ico"};
  for (int i = 0; i < 5; ++i) ChoiceIcon[i].setPicture(graphic(icons[i]));
  // Without the picture the image list stays empty, and FillDrives then gives its rows the image
  // number -1.
  if (auto drive = graphic(L"drive.ico")) driveIcons_.add(*drive);
  FillDrives();
  for (int i = 0; i < ListView3.count(); ++i) ListView3.setChecked(i, true);
  // All fixed drives start ticked and queued, so a user who just presses Next scans the lot: rows
  // C: and D: give the queue "C:", "D:".
  queue_.clear();
  for (int i = 0; i < ListView3.count(); ++i) queue_.push_back(ListView3.itemText(i));

  DiskStatistics::Values v = DiskStatistics::Read();
  // Where no statistics are stored, the last scan shows the present time and the two counts show
  // 0.
  Label6.setCaption(v.lastScan.empty() ? DiskStatistics::NowText() : v.lastScan);
  Label8.setCaption(v.objectsFound.empty() ? L"0" : v.objectsFound);
  Label10.setCaption(v.totalScans.empty() ? L"0" : v.totalScans);
  auto env = [](const wchar_t* name) { return platform::system().environment(name).value_or(L""); };
  Label24.setCaption(env(L"COMPUTERNAME"));
  Label30.setCaption(env(L"PROCESSOR_ARCHITECTURE"));
  Label31.setCaption(env(L"PROCESSOR_IDENTIFIER"));
  Label14.setCaption(env(L"OS"));
  Label12.setCaption(env(L"USERNAME"));

  // Three layers in a fixed order: chkx ticks all types, the loop clears those that are off by
  // default, and ld applies the saved states over both. With ld earlier, the defaults would
  // overwrite the user's choice. kClearedAtStart counts rows from 1, so its row 1 is list index 0.
  chkx();
  for (int row : JunkPatterns::kClearedAtStart) lstvew.setChecked(row - 1, false);
  ld();
  setRunCaption(std::wstring(FixedTexts::Scan));
  layoutPages();
}

// Brings the visible controls in line with the state flags. The welcome page goes before the drive
// page, and that before the sidebar with the current tab; the settings tab adds one of its four
// inner pages. Code that changes one of these flags has to call this afterwards, or the window
// keeps the old page.
void Form1::layoutPages() {
  std::vector<Page*> shown;
  if (welcomeShown_) {
    shown = {&welcome_};
  } else if (drivePageShown_) {
    shown = {&drivePage_};
  } else {
    shown = {&sidebar_, &tabs_[tab_]};
    if (tab_ == SettingsTab) shown.push_back(&settingsTabs_[settingsTab_]);
  }
  // Asks whether any shown page holds the control, not whether the page at hand is shown.
  // WelcomePicture is in two pages, and the hidden one would otherwise switch it off again.
  auto isShown = [&](Control* c) {
    for (Page* page : shown)
      for (Control* x : page->controls)
        if (x == c) return true;
    return false;
  };
  std::vector<Page*> all{&sidebar_, &welcome_, &drivePage_};
  for (auto& t : tabs_) all.push_back(&t);
  for (auto& t : settingsTabs_) all.push_back(&t);
  // A control is touched only when its state differs, which spares needless changes when pages
  // have controls in common.
  for (Page* page : all)
    for (Control* c : page->controls)
      if (c->visible() != isShown(c)) c->setVisible(isShown(c));
  // The wait panel is up only while a walk is really moving; it goes when the run is paused or one
  // of the opening pages covers the tabs.
  bool waiting = run_.Running() && !run_.Paused() && !welcomeShown_ && !drivePageShown_;
  Picture3.setVisible(waiting);
  AniGif1.setVisible(waiting);
  // This can hide the bar but not bring it up: Delete_Click does that, and leaving the result page
  // ends it until the next deletion.
  p.setVisible(p.visible() && tab_ == ResultTab && !welcomeShown_ && !drivePageShown_);
  // Indexed by tab_, so the order here has to follow the Tab values. "Scan" stands twice, for the
  // scan page and for the page of scan choices.
  static const wchar_t* const kCaptions[] = {L"Status", L"Scan", L"Result", L"Settings", L"Scan", L"About"};
  PageCaption.setCaption(kCaptions[tab_]);
}

void Form1::ShowTab(Tab tab) {
  tab_ = tab;
  layoutPages();
}

// Lists the fixed disks from A to Z and skips other kinds of drive. The first column, such as
// "C:", is more than a label: it is copied into queue_ and becomes a start path of the scan.
void Form1::FillDrives() {
  ListView3.clear();
  for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
    if (platform::files().driveType(letter) != platform::DriveType::Fixed) continue;
    std::wstring label, fileSystem;
    platform::files().volumeInfo(letter, label, fileSystem);
    int row = ListView3.addItem(std::wstring(1, letter) + L":", driveIcons_.count() ? 0 : -1);
    ListView3.setSubItem(row, 1, label);
    ListView3.setSubItem(row, 2, std::wstring(FixedTexts::FixedDisk));
    ListView3.setSubItem(row, 3, fileSystem);
  }
}

void Form1::DriveNext_Click() {
  // Enter on the welcome page, which lies over the drive page, is its Next.
  if (welcomeShown_) {
    welcomeShown_ = false;
    layoutPages();
    return;
  }
  queue_.clear();
  for (int i = 0; i < ListView3.count(); ++i)
    if (ListView3.checked(i)) queue_.push_back(ListView3.itemText(i));
  drivePageShown_ = false;
  layoutPages();
}

// Opens the result page from the sidebar, but only when it has rows to show; otherwise a message
// takes its place.
void Form1::Command3() {
  if (ListView1.count() == 0) {
    msgBox(Text(860), platform::kMbOk | platform::kMbIconInformation);
    return;
  }
  ShowTab(ResultTab);
}

void Form1::Command10() {
  ShowTab(ResultTab);
  setSidebarEnabled(true);
}

// Ends work with the results: they are dropped, the status page returns and the sidebar is usable
// again. Finish_Click relies on this as its first step.
void Form1::Command13() {
  clearResults();
  ShowTab(StatusTab);
  setSidebarEnabled(true);
}

void Form1::Command16() {
  // The two flags choose the start of a scan: driveMode_ alone walks by drive type, queueMode_
  // alone walks the ticked drives, and neither walks the one folder in scanPath_. removable_
  // matters to the drive types only.
  driveMode_ = false;
  removable_ = false;
  queueMode_ = true;
  clearResults();
  ListView2.clear();
  // With no drive queued there is nothing to scan: the drive page comes back.
  if (queue_.empty()) {
    drivePageShown_ = true;
    layoutPages();
    return;
  }
  // ScanRoutine takes the whole queue in this mode; the path set here is just its first entry.
  scanPath_ = queue_.front();
  ShowTab(ScanTab);
}

// Ticks all built-in types, whatever was saved, and prepares a scan by drive type. The scan itself
// waits for the run button.
void Form1::FullScan_Click() {
  chkx();
  driveMode_ = true;
  removable_ = true;
  queueMode_ = false;
  clearResults();
  ListView2.clear();
  ShowTab(ScanTab);
  // Remembered until Finish_Click, which then starts the privacy program as the next step of a
  // full scan.
  tx_ = true;
}

void Form1::FastScan_Click() {
  driveMode_ = true;
  removable_ = true;
  queueMode_ = false;
  // Loads the user's lists and the saved marks again, where the full scan ticks everything.
  ld();
  clearResults();
  ListView2.clear();
  ShowTab(ScanTab);
}

// Both mode flags are off, so the scan starts from the one folder chosen here. The old results are
// cleared before the browser opens and are gone even if the user cancels it.
void Form1::CustomScan_Click() {
  driveMode_ = false;
  removable_ = false;
  queueMode_ = false;
  clearResults();
  ListView2.clear();
  FileDialogRequest request;
  request.kind = FileDialogRequest::Folder;
  request.title = std::wstring(FixedTexts::SelectDirectory);
  // A cancelled browser leaves no path, and no walk starts on it.
  scanPath_ = fileDialog(request).value_or(L"");
  ShowTab(ScanTab);
}

void Form1::setRunCaption(const std::wstring& caption) { FlexButton2.setCaption(caption); }

void Form1::setSidebarEnabled(bool on) {
  for (auto* b : {&FlexButton1, &FlexButton13, &FlexButton18}) b->setEnabled(on);
}

void Form1::clearResults() {
  // The list and results_ have to be emptied together, since a row number is used as the index
  // into results_. Hits still waiting go too, or the next showFoundRows would add rows of the old
  // scan.
  ListView1.clear();
  results_.clear();
  pendingHits_.clear();
  // What the last deletion said belongs to the rows that are gone.
  Label40.setCaption(L"");
  p2.setCaption(L"");
  p.setVisible(false);
  p.setValue(0);
}

// The button's caption is its state. With FixedTexts::NewScan a press asks, clears the old run and
// returns to the drive page; with another caption it goes on to ScanRoutine, which starts, pauses
// or resumes. Code that changes the caption changes what the next press does.
void Form1::StartButton_Click() {
  if (FlexButton2.caption() == FixedTexts::NewScan) {
    if (msgBox(Text(861), platform::kMbYesNo | platform::kMbIconWarning, FixedTexts::Confirm) != platform::kIdYes)
      return;
    ListView2.clear();
    clearResults();
    Timer1.setEnabled(false);
    NUMFILES.setCaption(L"0");
    Label51.setCaption(L"0");
    Label41.setCaption(L"");
    setRunCaption(Text(809));
    drivePageShown_ = true;
    layoutPages();
    return;
  }
  // A scan needs at least one ticked built-in type, even when the user has patterns of his own.
  // The test is skipped during a run, so that Pause and Resume keep working.
  if (!run_.Running() && BuiltInText().empty()) {
    msgBox(Text(862), platform::kMbOk | platform::kMbIconError);
    return;
  }
  // Switched on first, because ScanRoutine returns from a new scan only when that scan is over,
  // and the labels have to move in the meantime.
  Timer1.setEnabled(true);
  ScanRoutine();
}

// Called for a new scan and, from a button press during it, a second time while the first call
// still waits in run_.Run. That inner call only switches between paused and running and returns;
// the outer one carries on to ScanEnded.
void Form1::ScanRoutine() {
  if (run_.Running()) {
    if (!run_.Paused()) {
      // A paused walk shows every row and folder it has found.
      showFoundRows();
      showWalkProgress();
      setRunCaption(std::wstring(FixedTexts::Resume));
      run_.Pause();
      FindPath.setCaption(std::wstring(FixedTexts::ScanPaused));
    } else {
      setRunCaption(std::wstring(FixedTexts::Pause));
      run_.Resume();
    }
    // The wait panel depends on the paused state, so the pages are laid out again after either
    // change.
    layoutPages();
    return;
  }
  AniGif1.LoadFile(programFile(L"loading.gif"), false);
  // Until ScanEnded the result button and the sidebar are off: their handlers clear lists and
  // change the mode flags that this run was set up with.
  FlexButton4.setEnabled(false);
  setSidebarEnabled(false);
  // The filter is built from the check boxes the user sees now.
  DiskScanRun::Setup setup;
  setup.driveMode = driveMode_;
  // With removable_ set this is 2 | 4 = 6, otherwise 2.
  setup.driveTypes = 2 | (removable_ ? 4 : 0);
  // A drive scan has no start paths. After a cancelled folder browser the list holds one empty
  // path; the run then walks nothing, and ScanEnded says that no folder was chosen.
  if (!driveMode_) setup.startPaths = queueMode_ ? queue_ : std::vector<std::wstring>{scanPath_};
  setup.filter = JunkPatterns::JoinFilter(BuiltInText(), JunkPatterns::UserText(listItems(lc)), L"*");
  setup.exceptions = listItems(List2);
  setRunCaption(std::wstring(FixedTexts::Pause));
  Label51.setCaption(L"0");
  // The first rows and folders show a moment into the walk, with those
  // found by then; a walk that ends sooner is drawn once, when it ends.
  lastShown_ = lastLabels_ = Clock::now();
  // The walks run inside this call; the handlers above show them.
  run_.Run(setup);
  ScanEnded();
}

// Reached once per run, also after Cancel. It first shows the rows and the folder still held back,
// then gives the buttons back, names the outcome and sets the caption that makes the next press
// ask for a new scan.
void Form1::ScanEnded() {
  showFoundRows();
  showWalkProgress();
  AniGif1.StopAnimate();
  FlexButton4.setEnabled(true);
  setSidebarEnabled(true);
  Timer1.setEnabled(false);
  // A run that walked nothing (the folder browser was cancelled, or the
  // folder could not be opened) completed no scan; the walker's current
  // folder is then still the one of an earlier run.
  const bool walked = run_.WalksEnded() > 0;
  Label41.setCaption(std::wstring(FixedTexts::CurrentFolder) + (walked ? run_.walker().CurrentFolderScanned() : L""));
  refreshScanCounters();  // also when nothing was found: the count then reads 0
  // Completed is the assumption, and two cases replace it. Error 17 goes first; after that, a run
  // without walks is told apart by its mode: a custom scan with an empty path had no folder
  // chosen, while a queue or a named folder could not be read.
  std::wstring_view outcome = FixedTexts::ScanCompleted;
  if (run_.WalkErrorNumber() == 17)
    outcome = FixedTexts::DrivesUnreadable;
  else if (!walked)
    outcome = !driveMode_ && !queueMode_ && scanPath_.empty() ? FixedTexts::NoFolderChosen : FixedTexts::FolderUnreadable;
  FindPath.setCaption(std::wstring(outcome));
  setRunCaption(std::wstring(FixedTexts::NewScan));
  layoutPages();
  // A close asked for during the scan was put off by onQueryUnload and happens now. It comes
  // before the message below, which would otherwise hold up the closing window.
  if (closeWhenIdle_) {
    close();
    return;
  }
  if (const auto& deep = run_.FoldersNotWalked(); !deep.empty()) {
    std::wstring text = std::to_wstring(deep.size()) + L" folder(s) lie more than " +
                        std::to_wstring(cScanDirectories::kMaxDepth) + L" levels deep and were not scanned:";
    // Five paths at most are named: with seven folders the box gives the count 7, five paths and
    // "...".
    for (std::size_t i = 0; i < deep.size() && i < 5; ++i) text += L"\n" + deep[i];
    if (deep.size() > 5) text += L"\n...";
    msgBox(text, platform::kMbOk | platform::kMbIconInformation);
  }
}

// Keeps the hit in pendingHits_; it is in neither list nor in results_ until showFoundRows has
// run.
void Form1::addHit(const Deletion::Row& hit) {
  pendingHits_.push_back(hit);
  // Hits go to the lists with the others of the same quarter of a second: a
  // row put in, selected and scrolled to on its own cost a repaint of both
  // lists each, far more than finding the file.
  if (Clock::now() - lastShown_ >= kShowEvery) showFoundRows();
}

// Moves the waiting hits into both lists and results_. All three grow by one entry per hit, in the
// same order, which keeps row i of ListView1 equal to results_[i]; ListView1 must not be sorted or
// filled anywhere else without moving results_ along.
void Form1::showFoundRows() {
  lastShown_ = Clock::now();
  if (pendingHits_.empty()) return;
  ListView2.beginUpdate();
  ListView1.beginUpdate();
  // After the loop these hold the newest row of each list. They cannot still be -1, as an empty
  // batch has returned above.
  int row2 = -1, row1 = -1;
  for (Deletion::Row& hit : pendingHits_) {
    // Each text is copied once for each list; a braced list would copy it
    // twice.
    std::wstring size = platform::groupedNumberText(hit.size);
    std::vector<std::wstring> texts2, texts1;
    texts2.reserve(3);
    texts1.reserve(3);
    texts2.push_back(hit.file);
    texts2.push_back(size);
    texts2.push_back(hit.folder);
    // The last use of the size text, so it can be moved; the file and folder names are copied,
    // because the hit itself still goes to results_.
    texts1.push_back(std::move(size));
    texts1.push_back(hit.file);
    texts1.push_back(hit.folder);
    row2 = ListView2.addRow(std::move(texts2));
    row1 = ListView1.addRow(std::move(texts1));
    // Moved only after both lists have their texts, as the hit may be empty from here on.
    results_.push_back(std::move(hit));
  }
  pendingHits_.clear();
  // Each list selects its newest row and shows it; a list is told of its
  // new rows, the selection and the scroll at once when its hold ends.
  ListView2.setSelectedIndex(row2);
  ListView1.setSelectedIndex(row1);
  ListView1.endUpdate();
  ListView2.endUpdate();
  refreshScanCounters();
}

// Shows the latest folder entered and the folder count. With no new folder since the last call it
// returns at once, and nothing is redrawn.
void Form1::showWalkProgress() {
  if (!pendingFolder_) return;
  FindPath.setCaption(std::move(*pendingFolder_));
  pendingFolder_.reset();
  Label51.setCaption(std::to_wstring(run_.FoldersOfRun()));
  // The label and the count are joined for the sidebar, so a label "Folders" with 12 folders reads
  // "Folders :  12".
  Scan_Folders.setCaption(Label19_0.caption() + L" :  " + Label51.caption());
}

// Counts the rows of ListView2, so hits that still wait in pendingHits_ are not in the number
// until showFoundRows has added them.
void Form1::refreshScanCounters() {
  NUMFILES.setCaption(std::to_wstring(ListView2.count()));
  Scan_Files.setCaption(Label28.caption() + L" :  " + NUMFILES.caption());
}

void Form1::showStatistics(const DiskStatistics::Values& v) {
  Label6.setCaption(v.lastScan);
  Label8.setCaption(v.objectsFound);
  Label10.setCaption(v.totalScans);
}

// Builds the rows in the order of JunkPatterns::kBuiltIn. The row number stands for the type from
// then on: in BuiltInText, in the saved states and in kClearedAtStart, so the rows must keep this
// order.
void Form1::chkx() {
  lstvew.clear();
  for (auto& row : JunkPatterns::kBuiltIn) {
    int i = lstvew.addItem(std::wstring(row.pattern));
    lstvew.setSubItem(i, 1, std::wstring(row.type));
    lstvew.setChecked(i, true);
  }
}

// Hands the marks over by row, and JunkPatterns turns them into the filter text. StartButton_Click
// takes an empty result to mean that nothing is ticked.
std::wstring Form1::BuiltInText() const {
  std::vector<bool> checked;
  for (int i = 0; i < lstvew.count(); ++i) checked.push_back(lstvew.checked(i));
  return JunkPatterns::BuiltInText(checked);
}

// Writes the marks of all rows, not just the one that changed, so the file holds the full state
// after each save.
void Form1::SaveCheckStates() {
  std::vector<bool> checked;
  for (int i = 0; i < lstvew.count(); ++i) checked.push_back(lstvew.checked(i));
  mdlList::SaveList(programFile(mdlList::DefaultTypesFile), JunkPatterns::SavedStates(checked));
}

// Three patterns in the list and two unused lines make a file of five, with the unused ones last.
// ld splits them apart again at the next load.
bool Form1::SaveUserPatterns() {
  // The lines that are not used stay in the file as they were.
  std::vector<std::wstring> lines = listItems(lc);
  lines.insert(lines.end(), unusedPatterns_.begin(), unusedPatterns_.end());
  return mdlList::SaveList(programFile(mdlList::UserTypesFile), lines);
}

// Loads the user's patterns, the exceptions and the saved marks from the program folder. The rows
// of lstvew have to be there already, so chkx runs first. What the lists held before is replaced,
// and lines that cannot be used are kept aside in unusedPatterns_ and reported.
void Form1::ld() {
  lc.clear();
  auto patterns = JunkPatterns::SortUserPatterns(mdlList::LoadList(programFile(mdlList::UserTypesFile)));
  for (auto& e : patterns.used) lc.addItem(e);
  unusedPatterns_ = std::move(patterns.unused);
  if (!patterns.message.empty())
    msgBox(programFile(mdlList::UserTypesFile) + L"\n\n" + patterns.message, platform::kMbOk | platform::kMbIconWarning);
  List2.clear();
  for (auto& e : mdlList::LoadList(programFile(mdlList::ExceptionsFile))) List2.addItem(e);
  // The present marks are the starting point and the saved states are applied to them; the loop
  // below then touches only rows that differ.
  std::vector<bool> checked;
  for (int i = 0; i < lstvew.count(); ++i) checked.push_back(lstvew.checked(i));
  JunkPatterns::ApplySavedStates(mdlList::LoadList(programFile(mdlList::DefaultTypesFile)), checked);
  for (int i = 0; i < lstvew.count(); ++i)
    if (lstvew.checked(i) != checked[i]) lstvew.setChecked(i, checked[i]);
}

std::vector<std::wstring> Form1::listItems(const ListBox& list) const {
  std::vector<std::wstring> items;
  for (int i = 0; i < list.listCount(); ++i) items.push_back(list.list(i));
  return items;
}

// Removes the ticked files after a question, in two stages: Deletion::Run works through the files,
// and only afterwards are the rows taken out. The callback lets the window handle clicks in
// between, so deleting_ stops a second deletion from starting inside the first and makes
// onQueryUnload put off a close.
void Form1::Delete_Click() {
  if (deleting_ || run_.Running()) return;
  deleting_ = true;
  setSidebarEnabled(false);
  const std::wstring log = programFile(FixedTexts::LogName);
  Deletion::AppendHeader(log);
  // The marks are copied once, index for index with results_. Ticks changed while the deletion
  // runs make no difference to it.
  std::vector<bool> checked;
  for (int i = 0; i < ListView1.count(); ++i) checked.push_back(ListView1.checked(i));
  // The second button, No, is the default, so a hasty Enter deletes nothing. With an empty list
  // the question is not asked at all.
  if (ListView1.count() > 0 && msgBox(Deletion::Question(Text(859), results_, checked), platform::kMbYesNo | platform::kMbIconQuestion | platform::kMbDefButton2,
                                      FixedTexts::Confirm) == platform::kIdYes) {
    // The bar runs over the files that are removed, so that it is full at the end.
    p.setRange(0, std::max<int>(1, static_cast<int>(std::count(checked.begin(), checked.end(), true))));
    p.setValue(0);
    p.setVisible(true);
    int done = 0;
    // While this runs, h.index points into results_, so results_ must not shrink yet. The pump
    // after each file keeps the bar and the labels moving.
    auto handled = Deletion::Run(results_, checked, {.recycle = recycle_, .confirm = Check15.value() != 0}, log,
                                 [&](const Deletion::Handled& h) {
                                   Label40.setCaption(std::wstring(FixedTexts::Removing));
                                   p2.setCaption(results_[h.index].file);
                                   p.setValue(++done);
                                   platform::pump();
                                 });
    // Rows whose file went leave the list; the others stay, marked.
    int notRemoved = 0;
    ListView1.beginUpdate();
    // Goes from the last row back, which relies on `handled` being in rising row order. Were rows
    // 2 and 5 removed from the front, the old row 5 would be row 4 by its turn, and the wrong
    // entry would go.
    for (auto it = handled.rbegin(); it != handled.rend(); ++it) {
      int row = static_cast<int>(it->index);
      if (Deletion::Removed(it->outcome)) {
        ListView1.removeItem(row);
        // The list row and its entry go together, or the later rows would point at other files in
        // the next deletion.
        results_.erase(results_.begin() + row);
      } else {
        ++notRemoved;
        // A file that stayed keeps its row and its entry, so the user can try again; its size
        // gives way to the reason.
        ListView1.setItemForeColor(row, kRed);
        ListView1.setSubItem(row, 0, Deletion::OutcomeText(it->outcome));
      }
    }
    ListView1.endUpdate();
    // The first column holds the reason now: wide enough to read it.
    if (notRemoved) ListView1.autoSizeColumns(0);
    // With nothing ticked, `handled` is empty, and neither branch claims a result.
    if (notRemoved == 0 && !handled.empty()) {
      Label40.setCaption(std::wstring(FixedTexts::AllRemoved));
      p2.setCaption(L"");
    } else if (notRemoved) {
      // The run is over: no "please wait" stays behind. The red rows and
      // the message tell what stayed.
      Label40.setCaption(L"");
      p2.setCaption(L"");
    }
    if (notRemoved) msgBox(Deletion::NotRemovedMessage(notRemoved), platform::kMbOk | platform::kMbIconInformation);
  }
  // Cleared before close(), because onQueryUnload puts off a close while it is set.
  deleting_ = false;
  if (closeWhenIdle_) close();
}

// Clears the results and returns to the status page. After a full scan it also starts the privacy
// program with "5" and resets tx_, so a second Finish does not start it again.
void Form1::Finish_Click() {
  Command13();
  if (tx_) {
    HandOver::Start(DiskScrub::ProgramFolder, HandOver::kPrivacyProgram, HandOver::kPrivacySection, L"5");
    tx_ = false;
    p.setVisible(false);
    p.setValue(0);
    p2.setCaption(L"");
  }
  Scan_Folders.setCaption(L"");
  Scan_Files.setCaption(L"");
}

// Deletes the log file along with the stored counts, so the log button has no earlier entries to
// show afterwards. The labels are set to "0" directly, without reading the store again.
void Form1::ClearStatistics_Click() {
  platform::files().deleteFile(programFile(FixedTexts::LogName));
  DiskStatistics::Reset();
  Label6.setCaption(L"0");
  Label8.setCaption(L"0");
  Label10.setCaption(L"0");
}

// Closes at once when nothing is going on. Otherwise onQueryUnload has noted the wish, and
// ScanEnded or Delete_Click closes the window later.
void Form1::Leave() {
  if (onQueryUnload()) close();
}

bool Form1::onQueryUnload() {
  // A scan's loop is on the stack: it is stopped, and the window goes when
  // it has returned.
  if (run_.Running() || deleting_) {
    // Set before Cancel, so that the flag is there when ScanEnded looks at it. A deletion is not
    // cut short by this: it finishes its files, and Delete_Click closes the window at its end.
    closeWhenIdle_ = true;
    run_.Cancel();
    return false;
  }
  return true;
}

// Escape leaves from any page, with no question asked; KeyPreview, set in the constructor, lets
// the form see the key before the focused control does.
void Form1::onKeyDown(int key, int) {
  if (key == VK_ESCAPE) Leave();
}
