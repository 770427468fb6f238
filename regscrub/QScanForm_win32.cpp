/*
 * Runs a scan inside its own window and takes the user from the found rows to the fix page and the
 * final report. RunScan starts a ScanRun with this form as its view, and the run calls back into
 * the form while it is still on the stack. The run owns the found rows; both lists follow them by
 * index, so row i is the same entry in the run and in either list. Work that must not be cut short
 * goes through busy(), which puts off leaving and restarting until the work has returned. CanClose
 * separately decides whether closing is allowed at all.
 */
#include "regscrub/QScanForm_win32.h"

#include <algorithm>

#include "forms/Dialogs.h"
#include "forms/Window.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "regscrub/MenuForm_win32.h"
#include "regscrub/WindowHelpers_win32.h"
#include "regscrub/backup/RegBackUPCM.h"
#include "regscrub/core/Globals.h"
#include "regscrub/core/IgnoreFile.h"
#include "regscrub/core/LanguageApply.h"
#include "regscrub/core/PCRebootM.h"
#include "regscrub/engine/RegBrizel_ScanEngineM.h"
#include "regscrub/core/ScanCategories.h"
#include "regscrub/engine/GetWinInfo.h"

using namespace forms;
using namespace WindowHelpers;
using RegBrizel::LanguageTable;

namespace {

constexpr Colour kRunningTitle = 0xB58413, kBarText = 0xE0E0E0, kLinkText = 0xC0FFFF;

// Where each category's row lies: frame (0 left, 1 middle, 2 right) and row.
// The rows stand in the order of the language tables' category titles.
struct CategoryPlace {
  int number, frame, row;
};
// The index in this table is also the index in Categories and in the run of title targets that
// textTarget uses, so the order must not change alone. The numbers are those the run reports, and
// they skip 13: category 14 stands at index 12.
constexpr CategoryPlace kPlaces[13] = {
    {1, 0, 0}, {2, 0, 1}, {3, 0, 2}, {4, 0, 3}, {5, 0, 4}, {6, 1, 0}, {7, 1, 1},
    {8, 1, 2}, {9, 1, 3}, {10, 1, 4}, {11, 2, 0}, {12, 2, 1}, {14, 2, 2},
};
constexpr int kFrameWidth[3] = {3135, 2895, 2580};
// The right column's results stand a little right of their designed 1920,
// so that its longest title ("Software Locations") ends before them.
constexpr int kResultX[3] = {2520, 2280, 2040};
// Room for five rows: the fifth starts 20 + 60 + 4 * 360 = 1520 below the top of the shape and
// ends at 1760, inside the 1815 + 100 = 1915 that layout() gives the shape.
constexpr int kFrameHeight = 1815;
constexpr int kColumnTop = 1050;  // top of the left column
constexpr int kReportLeft = 3960;

// The text number is 1023 plus the category, so category 5 takes 1028. The deep scan category does
// not follow that row of numbers and has its own, 1011.
std::wstring categoryText(int category) {
  return category == scan::kDeepScanCategory ? L(1011) : L(1023 + category);
}

}  // namespace

// Creates the controls and ties the handlers. Controls added without Left or Top, such as the
// category rows, the report rows and the texts of the bottom bar, get their place from layout(),
// which also moves many of the others to fit the real size of the window. The English captions are
// starting texts that onLoad replaces where the language code supplies one.
QScanForm::QScanForm() {
  Caption = RegBrizel::ProductName;
  Width = 11820;
  Height = 9060;
  BorderStyle = Border::Sizable;
  BackColor = kWhite;

  add(Label_Image, {.Left = 0, .Top = 0, .Width = 19200, .Height = 990});
  add(Searching_Shape, {.Left = 2400, .Top = 1080, .Width = 9000, .Height = 855, .ForeColor = kBoxBorder});
  add(AniGif2, {.Left = 2420, .Top = 1090, .Width = 735, .Height = 375, .BackColor = kWhite});
  add(lblCurrentKey, {.Left = 3360, .Top = 1130, .Width = 8000, .Height = 755, .BackTransparent = true});
  add(tmrProgress, {.Interval = 250});
  tmrProgress.onTimer = [this] { ShowProgress(); };
  add(ScanStatusShape, {.Left = 2400, .Top = 2000, .Width = 9000, .Height = 1915, .ForeColor = kBoxBorder});
  for (int i = 0; i < 13; ++i) {
    auto& row = Categories[i];
    add(row.bullet, {.Width = 150, .Height = 150});
    add(row.title, {.Width = 2100, .Height = 240, .Caption = categoryText(kPlaces[i].number),
                    .ForeColor = kDarkBlue, .BackTransparent = true});
    add(row.result, {.Width = 600, .Height = 240, .Caption = L"0", .ForeColor = kDarkBlue, .BackTransparent = true});
    row.title.WordWrap = false;
  }

  add(Report_Shape, {.Left = 2400, .Top = 3965, .Width = 9000, .Height = 4000, .ForeColor = kBoxBorder});
  lvwRegErrors.SmallIcons = &ImageList1;
  lvwRegErrors.MultiLineText = true;
  // Its one column spans the list: a row that is no wider than the list
  // changes no width, and only the row itself is drawn.
  lvwRegErrors.LastColumnFills = true;
  // A list of found entries, not a table: its one column has no heading.
  lvwRegErrors.ColumnHeaders = false;
  // Both lists take every row found, many thousands on a neglected machine.
  lvwRegErrors.OwnerData = true;
  FixLV.OwnerData = true;
  // The fix list shows the run's rows as the run holds them; it holds only
  // the states a fix writes into its first column.
  FixLV.RowText = [this](int row, int column) { return fixListText(row, column); };
  add(lvwRegErrors, {.Left = 2450, .Top = 4015, .Width = 8950, .Height = 3900});
  FixLV.CheckBoxes = true;
  FixLV.SmallIcons = &ImageList2;
  add(FixLV, {.Left = 2450, .Top = 4015, .Width = 8900, .Height = 3900, .Visible = false});

  add(StaticsL, {.Left = kReportLeft, .Width = 3000, .Height = 300, .Caption = L"Final Report", .Visible = false,
                 .ForeColor = kGreen, .Font = sans(12, true), .BackTransparent = true});
  add(StaticsLine, {.Left = kReportLeft, .Width = 5175, .Height = 0, .Visible = false, .ForeColor = kReportLine});
  for (auto& r : ReportRows) {
    add(r.bullet, {.Width = 240, .Height = 240, .Visible = false});
    add(r.label, {.Width = 2950, .Height = 240, .Visible = false, .BackTransparent = true});
    add(r.value, {.Width = 1500, .Height = 240, .Visible = false, .ForeColor = kRed, .BackTransparent = true});
  }
  add(NFShape, {.Width = 4815, .Height = 735, .Visible = false, .ForeColor = kBoxBorder});
  add(NFNoteL, {.Width = 4695, .Height = 735, .Visible = false, .ForeColor = 0x400000, .Font = sans(9.75),
                .BackTransparent = true});

  add(HomeCB, {.Left = 120, .Top = kColumnTop, .Width = 2175, .Height = 615, .Caption = L"&Home", .Visible = false});
  add(PlayGameCB, {.Left = 120, .Top = kColumnTop, .Width = 2175, .Height = 615, .Caption = L"&Play Game",
                   .Visible = false, .Font = sans(9.75, true)});
  add(StopScanCB, {.Left = 120, .Top = kColumnTop + 720, .Width = 2175, .Height = 615, .Caption = L"&Stop Scan"});
  add(StartScanCB, {.Left = 120, .Top = kColumnTop + 720, .Width = 2175, .Height = 615, .Caption = L"&Restart Scan",
                    .Visible = false});
  add(lblStatus, {.Left = 105, .Top = kColumnTop + 1560, .Width = 2205, .Height = 700, .ForeColor = kRed,
                  .Alignment = 2, .BackTransparent = true});
  add(AniGif1, {.Left = 240, .Top = kColumnTop + 2280, .Width = 1335, .Height = 1815, .BackColor = kWhite});
  add(HighDamINDImg, {.Left = 240, .Top = kColumnTop + 4320, .Width = 600, .Height = 225});
  add(HighDamINDL, {.Left = 960, .Top = kColumnTop + 4320, .Width = 1400, .Height = 225, .Caption = L"High Damage",
                    .ForeColor = kRed, .BackTransparent = true});
  add(MedDamINDImg, {.Left = 240, .Top = kColumnTop + 4620, .Width = 600, .Height = 225});
  add(MedDamINDL, {.Left = 960, .Top = kColumnTop + 4650, .Width = 1400, .Height = 225, .Caption = L"Medium Damage",
                   .ForeColor = 0x80FF, .BackTransparent = true});
  add(LowDamINDImg, {.Left = 240, .Top = kColumnTop + 4935, .Width = 600, .Height = 225});
  add(LowDamINDL, {.Left = 960, .Top = kColumnTop + 4950, .Width = 1400, .Height = 225, .Caption = L"Low Damage",
                   .ForeColor = kGreen, .BackTransparent = true});
  add(ShutDownCh, {.Left = 40, .Top = kColumnTop + 5280, .Width = 2250, .Height = 255,
                   .Caption = L"Auto Repair / Shutdown", .BackColor = kWhite,
                   .Font = FontSpec{.name = L"Microsoft Sans Serif", .size = 6.75}});
  add(NextCB, {.Left = 120, .Top = kColumnTop + 5685, .Width = 2175, .Height = 495, .Caption = L"&Next",
               .Visible = false});
  add(Line1, {.Left = 120, .Top = kColumnTop + 6255, .Width = 2160, .Height = 0, .ForeColor = 0xC28043});
  add(FixProblemCB, {.Left = 120, .Top = kColumnTop + 6360, .Width = 2175, .Height = 495,
                     .Caption = L"&Fix The Checked Items", .Visible = false, .Font = sans(8.25, true)});
  add(FinishCB, {.Left = 120, .Top = kColumnTop + 6360, .Width = 2175, .Height = 495, .Caption = L"&Finish",
                 .Visible = false});
  add(Zentravio_logo, {.Left = 380, .Width = 1545, .Height = 390, .Visible = false});

  add(Down_LabelPic, {.Left = 0, .Width = 12000, .Height = 375});
  Down_LabelPic.Stretch = true;
  add(CurrentProcessL, {.Width = 2400, .Height = 255, .Caption = L"Current Scan Process:", .ForeColor = kBarText,
                        .Font = sans(9.75, true), .BackTransparent = true});
  add(CurrentScanValueL, {.Width = 3000, .Height = 255, .ForeColor = 0xFFFF, .Font = sans(9.75),
                          .BackTransparent = true});
  add(ScannedItemsL, {.Width = 1800, .Height = 255, .Caption = L"Scanned Items:", .ForeColor = kBarText,
                      .Font = sans(9.75, true), .BackTransparent = true});
  add(ScannedItemsValL, {.Width = 1500, .Height = 255, .Caption = L"0", .ForeColor = 0x80FFFF, .Font = sans(9.75),
                         .BackTransparent = true});
  for (auto* link : {&CheckAllLCB, &UnCheckAllLCB, &FinishLCB})
    add(*link, {.Width = 1300, .Height = 240, .Visible = false, .ForeColor = kLinkText,
                .Font = sans(8.25, true, true), .BackTransparent = true});
  CheckAllLCB.setCaption(L"Check All");
  CheckAllLCB.setToolTipText(L"Check all the errors in the list");
  UnCheckAllLCB.setCaption(L"UnCheck All");
  FinishLCB.setCaption(L"Finish");
  // The comparison is true for lblCurrentKey alone, so that label wraps and the other two stay on
  // one line. It shows a key path with the value name on a second line.
  for (auto* label : {&CurrentProcessL, &ScannedItemsL, &lblCurrentKey}) label->WordWrap = label == &lblCurrentKey;

  // This click comes while the run is still on the stack, so StopScan can do no more than ask the
  // run to end and set the page for a stopped scan.
  StopScanCB.onClick = [this] {
    CanClose = true;
    StopScan();
  };
  NextCB.onClick = [this] {
    CanClose = true;
    ShowFixPage();
  };
  HomeCB.onClick = [this] { HomeCB_Click(); };
  StartScanCB.onClick = [this] { StartScanCB_Click(); };
  CheckAllLCB.onClick = [this] { CheckAllItems(true); };
  UnCheckAllLCB.onClick = [this] { CheckAllItems(false); };
  FixProblemCB.onClick = [this] { FixProblemCB_Click(); };
  FinishLCB.onClick = [this] { ShowFinalReport(); };
  FinishCB.onClick = [this] { ShowFinalReport(); };
  // While NextCB is hidden, as it is during a scan, a clicked row does not stay selected. The
  // popup menu of this list waits for the same button.
  lvwRegErrors.onItemClick = [this](int) {
    if (!NextCB.visible()) lvwRegErrors.clearSelection();
  };
  lvwRegErrors.onRightClick = [this](int) { showPopupMenus(false); };
  FixLV.onRightClick = [this](int) { showPopupMenus(true); };
}

QScanForm::~QScanForm() {
  // The list's texts are the run's, which goes first.
  FixLV.RowText = nullptr;
}

// Runs once the window is loaded and before the scan starts: texts first, then pictures, then the
// columns, and layout() last, because it sizes the columns.
void QScanForm::onLoad() {
  modLanguage::ApplyScanFormTexts([this](modLanguage::TextTarget target, const std::wstring& caption,
                                         const std::wstring& tip) {
    Control* control = textTarget(target);
    // The language code may name targets that have no control in this window; textTarget returns
    // null for those.
    if (!control) return;
    control->setCaption(caption);
    // An empty tip leaves the control's present tip alone.
    if (!tip.empty()) control->setToolTipText(tip);
  });
  Label_Image.setPicture(graphic(L"banner.png"));
  Down_LabelPic.setPicture(graphic(L"bottombar.png"));
  Zentravio_logo.setVisible(false);
  PlayGameCB.setVisible(false);
  AniGif1.setFileName(RegBrizel::ProgramFolder + L"\\Graphics\\loading.gif");
  AniGif2.setFileName(RegBrizel::ProgramFolder + L"\\Graphics\\scan.gif");
  CurrentScanValueL.setCaption(L"");
  // From here on closing is refused until the scan ends, is stopped or Home is clicked.
  CanClose = false;

  blueBullet_ = graphic(L"bullet_blue.png");
  nileBullet_ = graphic(L"bullet_nile.png");
  redBullet_ = graphic(L"bullet_red.png");
  greenBullet_ = graphic(L"bullet_green.png");
  HighDamINDImg.setPicture(graphic(L"legend_high.png"));
  MedDamINDImg.setPicture(graphic(L"legend_medium.png"));
  LowDamINDImg.setPicture(graphic(L"legend_low.png"));
  for (auto& r : ReportRows) r.bullet.setPicture(graphic(L"report_bullet.png"));
  // The order low, medium, high is the numbering of the pictures: a row refers to its picture by
  // the index that riskPicture returns, and both image lists must agree on it.
  for (const wchar_t* name : {L"risk_bar_low.png", L"risk_bar_medium.png", L"risk_bar_high.png"})
    if (auto pic = graphic(name)) ImageList1.add(*pic);
  for (const wchar_t* name : {L"risk_box_low.png", L"risk_box_medium.png", L"risk_box_high.png"})
    if (auto pic = graphic(name)) ImageList2.add(*pic);

  lvwRegErrors.addColumn(L"", 15000);
  // The six headings, 110 to 115, must stand in the order of columns 0 to 5 in fixListText.
  for (int entry = 110; entry <= 115; ++entry) FixLV.addColumn(L(entry), 1500);
  layout();
}

// Places the rows in three frames: left, centred and right. In a shape at 2400 that is 9000 wide,
// the frames start at 2450, 5452 and 8770. Category 14, in frame 2 and row 2, then has x = 8770
// and, with the shape's top at 2000, y = 2080 + 720 = 2800. Its title runs from 9130 to 10770, and
// its result starts at 10810.
void QScanForm::layoutCategories() {
  int shapeLeft = ScanStatusShape.left(), shapeWidth = ScanStatusShape.width(), top = ScanStatusShape.top() + 20;
  int frameLeft[3] = {shapeLeft + 50, shapeLeft + (shapeWidth - kFrameWidth[1]) / 2,
                      shapeLeft + shapeWidth - kFrameWidth[2] - 50};
  for (int i = 0; i < 13; ++i) {
    auto& p = kPlaces[i];
    auto& row = Categories[i];
    int x = frameLeft[p.frame], y = top + 60 + p.row * 360;
    row.bullet.move(x, y + 30, 150, 150);
    row.title.move(x + 360, y, kResultX[p.frame] - 400, 240);
    row.result.move(x + kResultX[p.frame], y, 600, 240);
  }
}

// Hangs the report below the search box. With that box at 1080 and 855 high, top is 2035, the six
// rows stand at 2635 to 5035 in steps of 480, and the box for the note on failed fixes follows at
// 5515.
void QScanForm::layoutReport() {
  int top = Searching_Shape.top() + Searching_Shape.height() + 100;
  StaticsL.move(kReportLeft, top, 3000, 300);
  StaticsLine.move(kReportLeft, top + 360, 5175, 0);
  for (int i = 0; i < 6; ++i) {
    int y = top + 600 + i * 480;
    ReportRows[i].bullet.move(kReportLeft, y, 240, 240);
    ReportRows[i].label.move(kReportLeft + 360, y, 2950, 240);
    ReportRows[i].value.move(kReportLeft + 3360, y, 1500, 240);
  }
  NFShape.move(kReportLeft + 135, top + 3480, 4815, 735);
  NFNoteL.move(kReportLeft + 240, top + 3600, 4695, 735);
}

void QScanForm::onResize() {
  if (!hwnd() || minimized()) return;
  // A Resize that leaves the size as it was changes no place (the first
  // show of the window sends one): the window is laid out once per size.
  if (scaleWidth() == laidOutWidth_ && scaleHeight() == laidOutHeight_) return;
  layout();
}

// Computes the places from the inner size of the window. The order counts: several controls are
// placed from the position another was given a few lines earlier. Without a window, or while it is
// minimized, there is no useful size to work from.
void QScanForm::layout() {
  if (!hwnd() || minimized()) return;
  const int W = scaleWidth(), H = scaleHeight();
  // The size is noted here so that onResize can tell a real change from a repeated message.
  laidOutWidth_ = W;
  laidOutHeight_ = H;
  Searching_Shape.move(2400, 1080, W - 2400 - 50, 855);
  lblCurrentKey.move(3360, Searching_Shape.top() + 50, W - 3360 - 150, Searching_Shape.height() - 100);
  ScanStatusShape.move(2400, 2000, W - 2400 - 50, kFrameHeight + 100);
  // Reads the shape just moved above, so it must follow that line.
  layoutCategories();
  Down_LabelPic.move(0, H - 375, W, 375);
  // The top of the bottom bar is the lower limit for the lists and for the left column. With H =
  // 8000 it is 7625.
  const int bar = Down_LabelPic.top();
  CheckAllLCB.move(2520, bar + 90, CheckAllLCB.width(), CheckAllLCB.height());
  UnCheckAllLCB.move(CheckAllLCB.left() + CheckAllLCB.width() + 500, bar + 90, UnCheckAllLCB.width(),
                     UnCheckAllLCB.height());
  CurrentProcessL.move(2535, bar + 60, CurrentProcessL.width(), CurrentProcessL.height());
  ScannedItemsL.move(9360, bar + 60, ScannedItemsL.width(), ScannedItemsL.height());
  CurrentScanValueL.move(CurrentProcessL.left() + CurrentProcessL.width() + 40, bar + 60, CurrentScanValueL.width(),
                         CurrentScanValueL.height());
  ScannedItemsValL.move(ScannedItemsL.left() + ScannedItemsL.width() + 40, bar + 60, ScannedItemsValL.width(),
                        ScannedItemsValL.height());
  FinishLCB.move(2520, bar + 90, FinishLCB.width(), FinishLCB.height());
  int reportTop = ScanStatusShape.top() + ScanStatusShape.height() + 50;
  // The list area fills what lies between the categories and the bar. With the shape above ending
  // at 3915, reportTop is 3965, and with the bar at 7625 the height is 7625 - 3965 - 20 = 3640.
  Report_Shape.move(2400, reportTop, W - 2400 - 50, bar - reportTop - 20);
  lvwRegErrors.move(Report_Shape.left() + 50, Report_Shape.top() + 50, Report_Shape.width() - 50,
                    Report_Shape.height() - 100);
  FixLV.move(Report_Shape.left() + 50, Report_Shape.top() + 50, Report_Shape.width() - 100,
             Report_Shape.height() - 100);
  int columnHeight = bar - kColumnTop - 50;
  // The sums come down to 440 above the bar: with the bar at 7625 the logo's top is 7185.
  Zentravio_logo.move(380, kColumnTop + columnHeight - 390, 1545, 390);
  layoutReport();
  lvwRegErrors.autoSizeColumns();
  refresh();
}

// Each run of targets matches its rows.
static_assert(static_cast<int>(modLanguage::TextTarget::NotFixedErrorsL) -
                  static_cast<int>(modLanguage::TextTarget::TotalScanL) + 1 ==
              std::tuple_size_v<decltype(QScanForm::ReportRows)>);
static_assert(static_cast<int>(modLanguage::TextTarget::SoftwareLocationTitL) -
                  static_cast<int>(modLanguage::TextTarget::SysStartUPTitL) + 1 ==
              std::tuple_size_v<decltype(QScanForm::Categories)>);

// Finds the control for a language target, or null if this window has none. Single controls are
// listed in the switch; report labels and category titles are found by their distance from the
// first target of their run, which is why the assertions above compare the lengths.
Control* QScanForm::textTarget(modLanguage::TextTarget target) {
  using T = modLanguage::TextTarget;
  switch (target) {
    case T::NFNoteL: return &NFNoteL;
    case T::HomeCB: return &HomeCB;
    case T::NextCB: return &NextCB;
    case T::FinishCB: return &FinishCB;
    case T::CheckAllLCB: return &CheckAllLCB;
    case T::UnCheckAllLCB: return &UnCheckAllLCB;
    case T::FinishLCB: return &FinishLCB;
    case T::ScannedItemsL: return &ScannedItemsL;
    case T::StaticsL: return &StaticsL;
    case T::HighDamINDL: return &HighDamINDL;
    case T::MedDamINDL: return &MedDamINDL;
    case T::LowDamINDL: return &LowDamINDL;
    case T::ShutDownCh: return &ShutDownCh;
    case T::PlayGameCB: return &PlayGameCB;
    case T::StopScanCB: return &StopScanCB;
    case T::StartScanCB: return &StartScanCB;
    case T::FixProblemCB: return &FixProblemCB;
    case T::CurrentProcessL: return &CurrentProcessL;
    default: break;
  }
  // The report rows and the category titles, each a run of targets in row order.
  const int report = static_cast<int>(target) - static_cast<int>(T::TotalScanL);
  // TotalScanL itself gives 0, the first row. Targets declared before it give negative numbers, so
  // both ends of the range are tested.
  if (report >= 0 && report < static_cast<int>(ReportRows.size())) return &ReportRows[report].label;
  const int category = static_cast<int>(target) - static_cast<int>(T::SysStartUPTitL);
  if (category >= 0 && category < static_cast<int>(Categories.size())) return &Categories[category].title;
  return nullptr;
}

// Finds the row by category number, not by index. A number without a row, such as 13, gives null,
// and callers must test for it.
QScanForm::CategoryRow* QScanForm::rowOf(int category) {
  for (int i = 0; i < 13; ++i)
    if (kPlaces[i].number == category) return &Categories[i];
  return nullptr;
}

// Runs work with busyDepth_ raised, then does what was put off meanwhile. Handlers for Home,
// restart and closing see the raised depth and set a flag instead of acting, because the run, the
// rows or the lists are still in use further down the stack.
void QScanForm::busy(const std::function<void()>& work) {
  {
    // The inner braces end the count before the flags are looked at. Otherwise the depth would
    // still be above 0 here, and the close below would be refused by onQueryUnload.
    ScopedCount inside(busyDepth_);
    work();
  }
  // A nested call leaves the flags to the outermost one, whose work is still running.
  if (busyDepth_ > 0) return;
  // Leaving and restarting were asked for while the work was on the stack.
  if (leaveWhenIdle_) {
    leaveWhenIdle_ = false;
    // Leaving wins when both were asked for: no new scan may start in a window that is about to
    // close.
    restartWhenIdle_ = false;
    close();
  } else if (restartWhenIdle_) {
    restartWhenIdle_ = false;
    // Handed to later() instead of being called here, so that the new run does not start inside
    // the handler that has just finished the old one.
    later([this] { StartScanCB_Click(); });
  }
}

void QScanForm::LoadScan() {
  // The window opens over the whole work area. It is made at that size, so
  // that it is laid out once and painted once.
  fillWorkArea(*this);
  load();
  ResetCategoryIcons();
  fillWorkArea(*this);
  show();
  // Carries the scan through on this call; LoadScan does not return before the run has.
  RunScan();
}

void QScanForm::ResetCategoryIcons() {
  for (auto& row : Categories) row.bullet.setPicture(blueBullet_);
}

// Sets counts and colours back to their state before a scan. NextCB is hidden too, because its
// visibility also tells the list handlers that the found rows may be used.
void QScanForm::ResetScanStatus() {
  ScannedItemsValL.setCaption(L"0");
  lblStatus.setForeColor(kRed);
  NextCB.setVisible(false);
  for (auto& row : Categories) {
    row.title.setForeColor(kDarkBlue);
    row.result.setCaption(L"0");
    row.result.setForeColor(kDarkBlue);
  }
}

// Carries out one whole scan: clears the previous one, runs the new one, then chooses between
// repair with shutdown, the empty report and the way to the fix page. After a stopped or failed
// run that choice is skipped, since ScanStopped has already set the page.
void QScanForm::RunScan() {
  busy([this] {
    statisticsSaved_ = false;
    ResetScanStatus();
    ResetCategoryIcons();
    for (auto* picture : {&AniGif1, &AniGif2}) {
      picture->setVisible(true);
      picture->PlayGif();
    }
    lvwRegErrors.clear();
    FixLV.clear();
    // The lists are emptied before the run goes, because the fix list reads its texts from the
    // run's rows.
    run_.reset();
    // The categories' names as the rows of this run show them.
    categoryNames_.clear();
    // Kept as strings in a member so that fixListText can hand out views of them without making a
    // new text for each cell.
    for (auto& category : scan::kCategories) categoryNames_[category.number] = categoryText(category.number);
    lblStatus.setCaption(L(186));
    lblCurrentKey.setCaption(L"");
    setCaption(L(189) + L"...");
    RegBrizel_ScanEngineM::WriteScanTimeStamp(platform::system().localTime());
    // The form passes itself as the view, through which the run reports categories, items and
    // rows. The run object is stored before run() is called, because those callbacks read run_.
    run_ = std::make_unique<scan::ScanRun>(static_cast<scan::ScanRun::View&>(*this), IgnoreFile::Read(RegBrizel::ProgramFolder), GetWinInfo::WinDir);
    countPending_ = keyPending_ = false;
    captionPending_.reset();
    auto outcome = run_->run();
    // Shows what was found and counted since the last timer tick, so that the list's count used
    // below is complete.
    ShowProgress();
    if (lvwRegErrors.count() > 0) lvwRegErrors.ensureVisible(lvwRegErrors.count() - 1);
    if (outcome == scan::ScanRun::Outcome::Completed) {
      CanClose = true;
      // With the box checked, the window needs no more clicks. No rows means shutting down at
      // once; with rows, the repair comes first and its backup decides.
      if (ShutDownCh.value() == 1) {
        bool shutDown = true;
        if (FixLV.count() > 0) {
          AutoRepair();
          // Shutting down is safe only when the entries removed are in a
          // backup on disk.
          shutDown = lastFixBackedUp_;
        }
        if (shutDown) {
          PCRebootM::ShutDownWindows();
          RegBrizel_ScanEngineM::ExitProgram();
        }
      } else {
        ShutDownCh.setVisible(false);
        if (lvwRegErrors.count() == 0) {
          // Nothing was found, so there is no fix page to go to: the message is followed directly
          // by the report, whose figures for found and fixed errors are 0.
          msgBox(L(124), platform::kMbOk | platform::kMbIconInformation);
          HomeCB.setVisible(true);
          CurrentProcessL.setVisible(false);
          CurrentScanValueL.setVisible(false);
          lvwRegErrors.setVisible(false);
          ShowFinalReport();
          // ShowFinalReport hides this label; it is shown again so that the result of the scan
          // stays readable beside the report.
          lblStatus.setVisible(true);
        } else {
          FixLV.autoSizeColumns();
          NextCB.setVisible(true);
        }
      }
    }
    // Comes last, after an automatic repair has added to the counters, so that a later fix by hand
    // starts counting from 0.
    ReleaseScanObjects();
  });
}

// Supplies the texts of the fix list for columns 0 to 5. It returns views, not copies: they point
// into the run's rows and categoryNames_, and hold no longer than those do. A row or column out of
// range gives an empty text.
std::wstring_view QScanForm::fixListText(int index, int column) const {
  const auto& rows = foundRows();
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return {};
  const scan::ResultRow& row = rows[index];
  switch (column) {
    case 0: return riskText(row.risk);
    case 1: return row.root;
    case 2: return row.key;
    case 3: return row.valueName;
    case 4: return row.valueData;
    case 5: {
      auto it = categoryNames_.find(row.category);
      return it == categoryNames_.end() ? std::wstring_view() : std::wstring_view(it->second);
    }
  }
  return {};
}

// Before the first run, and between reset and the next one, run_ is null. The static empty vector
// lets callers get a reference in that case too.
const std::vector<scan::ResultRow>& QScanForm::foundRows() const {
  static const std::vector<scan::ResultRow> none;
  return run_ ? run_->rows() : none;
}

void QScanForm::ReleaseScanObjects() {
  FixedCount = FailedCount = IgnoredCount = 0;
  // The run object stays until the next run: its rows and counts feed the
  // final report.
}

// Marks the category as running and names it in the bottom bar. A category without a row is still
// named there.
void QScanForm::categoryStarted(int category) {
  CurrentScanValueL.setCaption(categoryText(category));
  if (auto* row = rowOf(category)) {
    row->bullet.setPicture(nileBullet_);
    row->title.setForeColor(kRunningTitle);
  }
}

void QScanForm::categoryEnded(int category, int rowsFound) {
  // Rows still waiting are put in the lists first, so that the category's count is up to date when
  // its row takes its final colour.
  ShowProgress();
  auto* row = rowOf(category);
  if (!row) return;
  Colour c = rowsFound != 0 ? kRed : kGreen;
  row->bullet.setPicture(rowsFound != 0 ? redBullet_ : greenBullet_);
  row->title.setForeColor(c);
  row->result.setForeColor(c);
}

// Every key and value examined is noted here, and the timer shows the
// latest on its next tick: painting each of them cost more than the walk.
void QScanForm::itemExamined(const std::wstring& fullKey, const std::wstring& valueName) {
  // Set while minimized too, so the count is right at the next tick; the key text below is left
  // out then, since nobody can see it.
  countPending_ = true;
  // Rows found a moment ago show while the walk goes on between finds.
  if (lvwRegErrors.count() < static_cast<int>(foundRows().size()) && Clock::now() - lastFlush_ >= kFlushEvery)
    ShowFoundRows();
  if (minimized()) return;
  // One string is used again for every item: assigning to it can reuse its memory, which counts in
  // a walk over very many keys.
  currentKey_.assign(fullKey);
  if (!valueName.empty()) {
    currentKey_ += L"\r\n";
    currentKey_ += valueName;
  }
  keyPending_ = true;
}

// Brings the screen up to date with the run. The timer calls it, and so do the points where the
// run changes stage. ShowFoundRows goes first because it may set the caption that is shown a few
// lines below.
void QScanForm::ShowProgress() {
  ShowFoundRows();
  if (countPending_) ScannedItemsValL.setCaption(std::to_wstring(run_ ? run_->itemsExamined() : 0));
  if (keyPending_) lblCurrentKey.setCaption(currentKey_);
  // Moving the text out does not empty the optional; the reset at the end does, and without it the
  // next tick would set a moved-from title.
  if (captionPending_) setCaption(std::move(*captionPending_));
  countPending_ = keyPending_ = false;
  captionPending_.reset();
}

void QScanForm::rowFound(const scan::ResultRow& row) {
  AddError(row);
}

void QScanForm::AddError(const scan::ResultRow&) {
  // The run keeps the row, and the lists take it from there with the
  // others found in the same quarter of a second; they are drawn once for
  // them with the progress labels: each row put in and drawn on its own
  // took far longer than finding it.
  if (Clock::now() - lastFlush_ >= kFlushEvery) ShowFoundRows();
}

// Adds to both lists the rows that the run has and they do not. The list's own count marks where
// to go on: with 40 rows shown and 55 in the run, rows 40 to 54 are added. Calling it with nothing
// new changes nothing but the time of the last flush.
void QScanForm::ShowFoundRows() {
  // Set even if no row is new, so that the waiting time starts again from this attempt.
  lastFlush_ = Clock::now();
  const int first = lvwRegErrors.count();
  const auto& rows = foundRows();
  const int last = static_cast<int>(rows.size());
  if (first >= last) return;
  // Both lists are held while rows go in, and released below in matching calls; leaving early
  // between them would keep a list held.
  lvwRegErrors.beginUpdate();
  FixLV.beginUpdate();
  for (int i = first; i < last; ++i) {
    const scan::ResultRow& row = rows[i];
    const std::wstring_view category = fixListText(i, 5);
    const int picture = riskPicture(riskText(row.risk));
    std::wstring found;
    // The 12 covers the fixed characters: 2 for the opening bracket, 7 for the text after the
    // category, 2 for the line break and 1 for the backslash.
    found.reserve(category.size() + row.valueName.size() + row.root.size() + row.key.size() + 12);
    // MenuForm::PopupJumpRegEdit splits this text at the line break to get the path, so root and
    // key must stay alone on the second line.
    found.append(L"[ ").append(category).append(L" ] *** ").append(row.valueName).append(L"\r\n");
    found.append(row.root).append(L"\\").append(row.key);
    // The text is moved into the list: a braced list would copy it.
    std::vector<std::wstring> line;
    line.push_back(std::move(found));
    lvwRegErrors.addRow(std::move(line), picture);
    // Added in the same pass as the row above, which keeps the indexes of the two lists equal.
    // This list gets no text, as RowText supplies it.
    FixLV.addRowFromSource(picture);
  }
  lvwRegErrors.autoSizeColumnsForNewRows(first);
  if (lvwRegErrors.selectedCount() > 0) lvwRegErrors.clearSelection();
  // The newest row is shown; the list is told of the rows and the scroll
  // at once when the hold ends.
  lvwRegErrors.ensureVisible(last - 1);
  FixLV.endUpdate();
  lvwRegErrors.endUpdate();
  // The counts of the categories that found these rows move with them.
  int shownCategory = -1;
  for (int i = first; i < last; ++i) {
    // Neighbouring rows of one category set its label once: for categories 3, 3, 3, 5 it is set
    // for the first 3 and for the 5. A category that comes back later is merely set again to the
    // same total.
    if (rows[i].category == shownCategory) continue;
    shownCategory = rows[i].category;
    if (auto* r = rowOf(shownCategory))
      r->result.setCaption(std::to_wstring(run_ ? run_->rowsInCategory(shownCategory) : 0));
  }
  const std::wstring n = std::to_wstring(last);
  // The window's title goes to the screen at the next tick, with the count:
  // each new title costs a trip to the display.
  captionPending_ = RegBrizel::ProductName + L" (" + n + L" " + L(187) + L")";
  lblStatus.setCaption(L(186) + L"\r\n(" + n + L" " + L(187) + L")");
}

// Handles a search that ended with a code. Code 1 has a text of its own, which also becomes the
// title; another code is shown as a number.
void QScanForm::searchTerminated(std::int16_t code) {
  // Shows the waiting rows and title before the texts below are set; a title still waiting would
  // otherwise replace them at the next tick.
  ShowProgress();
  if (lvwRegErrors.count() > 0) lvwRegErrors.ensureVisible(lvwRegErrors.count() - 1);
  if (code == 1) {
    lblCurrentKey.setCaption(L(182));
    setCaption(L(182));
  } else {
    lblCurrentKey.setCaption(L(183) + L" " + L(184) + L" = " + std::to_wstring(code));
  }
  // A failed search ends the run: the page ends as after a stop, with the
  // rows found so far.
  ScanStopped();
}

void QScanForm::scanCompleted() {
  // Must come before ScanCompleted, which takes its total from the list. It also uses up the
  // waiting title, which would otherwise overwrite the final one at the next tick.
  ShowProgress();
  ScanCompleted();
}

// Sets the page for a scan that ran to its end: the animations stop, the total is shown, and
// NextCB appears if there is something to fix.
void QScanForm::ScanCompleted() {
  AniGif1.StopAnimate(true, true);
  AniGif2.StopAnimate(true, true);
  const std::wstring n = std::to_wstring(lvwRegErrors.count());
  lblCurrentKey.setCaption(L(185));
  lblStatus.setCaption(L(186) + L":\r\n(" + n + L") " + L(187) + L"\r\n" + L(188));
  lblStatus.setForeColor(kGreen);
  setCaption(L(188) + L" (" + n + L" " + L(190) + L")");
  CurrentProcessL.setVisible(false);
  CurrentScanValueL.setVisible(false);
  StartScanCB.setVisible(true);
  NextCB.setVisible(lvwRegErrors.count() > 0);
  StopScanCB.setVisible(false);
  PlayGameCB.setVisible(false);
  ShutDownCh.setVisible(false);
  // The statistics are saved once per run, at its end.
  if (!statisticsSaved_) {
    statisticsSaved_ = true;
    // The statistics take a 16-bit count, so the total is capped first: 40000 rows are saved as
    // 32767, where a bare cast would give -25536.
    RegBrizel_ScanEngineM::SaveScanStatistics(static_cast<std::int16_t>(std::min(lvwRegErrors.count(), 32767)));
  }
}

// Asks the run to end and sets the page at once. The run itself may still be on the stack and
// returns to RunScan afterwards, so nothing it uses may be freed here.
void QScanForm::StopScan() {
  AniGif1.StopAnimate(false, true);
  AniGif2.StopAnimate(false, true);
  if (run_) run_->stop();
  ScanStopped();
}

void QScanForm::ScanStopped() {
  // A run that ended early, by Stop or by a failure, leaves the window free
  // to close.
  CanClose = true;
  // Takes in rows that were waiting for the next flush, so that the tests and the saved count
  // below include them.
  ShowFoundRows();
  AniGif1.StopAnimate(false, true);
  AniGif2.StopAnimate(false, true);
  HomeCB.setVisible(true);
  StartScanCB.setVisible(true);
  if (lvwRegErrors.count() > 0) {
    NextCB.setVisible(true);
    FixLV.autoSizeColumns();
  }
  for (Control* c : std::initializer_list<Control*>{&CurrentProcessL, &CurrentScanValueL, &StopScanCB, &PlayGameCB,
                                                    &ShutDownCh})
    c->setVisible(false);
  // Stop and a failed search both lead here, and the flag makes sure that one run is not counted
  // twice should both happen.
  if (!statisticsSaved_) {
    statisticsSaved_ = true;
    RegBrizel_ScanEngineM::SaveScanStatistics(static_cast<std::int16_t>(std::min(lvwRegErrors.count(), 32767)));
  }
}

void QScanForm::ResetForNewScan() {
  for (Control* c : std::initializer_list<Control*>{&ScanStatusShape, &Report_Shape, &lvwRegErrors, &StopScanCB,
                                                    &ShutDownCh, &CurrentProcessL, &CurrentScanValueL, &ScannedItemsL,
                                                    &ScannedItemsValL})
    c->setVisible(true);
  for (auto& row : Categories)
    for (Control* c : std::initializer_list<Control*>{&row.bullet, &row.title, &row.result}) c->setVisible(true);
  for (Control* c : std::initializer_list<Control*>{&FinishCB, &StartScanCB, &HomeCB, &NextCB, &FixLV, &CheckAllLCB,
                                                    &UnCheckAllLCB, &FinishLCB, &NFShape, &NFNoteL, &StaticsL,
                                                    &StaticsLine})
    c->setVisible(false);
  for (auto& r : ReportRows)
    for (Control* c : std::initializer_list<Control*>{&r.bullet, &r.label, &r.value}) c->setVisible(false);
  lvwRegErrors.clear();
  FixLV.clear();
  ScannedItemsValL.setCaption(L"0");
  // Closing is refused again until the new run ends, is stopped or Home is clicked.
  CanClose = false;
}

// Changes from the found list to the fix list, which lies in the same place and has the same rows,
// now with check boxes.
void QScanForm::ShowFixPage() {
  for (Control* c : std::initializer_list<Control*>{&HomeCB, &FixProblemCB, &FixLV, &CheckAllLCB, &UnCheckAllLCB})
    c->setVisible(true);
  for (Control* c : std::initializer_list<Control*>{&NextCB, &ShutDownCh, &lvwRegErrors, &CurrentProcessL,
                                                    &CurrentScanValueL, &ScannedItemsL, &ScannedItemsValL})
    c->setVisible(false);
}

bool QScanForm::AnyItemChecked() const {
  for (int i = 0; i < FixLV.count(); ++i)
    if (FixLV.checked(i)) return true;
  return false;
}

// Serves both links in the bottom bar and the automatic repair.
void QScanForm::CheckAllItems(bool on) {
  for (int i = 0; i < FixLV.count(); ++i) FixLV.setChecked(i, on);
}

void QScanForm::FixProblemCB_Click() {
  // A click during other work is dropped, not kept for later as Home and restart are.
  if (busyDepth_ > 0) return;
  if (!AnyItemChecked()) {
    msgBox(L(132), platform::kMbOk | platform::kMbIconError);
    return;
  }
  // Hidden before the message boxes open, so that a second click cannot start another fix
  // meanwhile.
  FixProblemCB.setVisible(false);
  // The whole handler counts as busy: its message boxes let Home and closing
  // through, and those wait until it has returned.
  busy([this] {
    FixCheckedItems();
    // FixedCount was filled by the call above, and ShowFinalReport will set it back to 0, so it is
    // read here, in between.
    msgBox(std::to_wstring(FixedCount) + L"  " + L(133), platform::kMbOk | platform::kMbIconInformation);
    FixLV.autoSizeColumns();
    for (Control* c : std::initializer_list<Control*>{&CheckAllLCB, &UnCheckAllLCB, &ShutDownCh}) c->setVisible(false);
    FinishLCB.setVisible(true);
    FinishCB.setVisible(true);
  });
}

// Fixes the checked rows as one batch and writes the result of each into the list. It takes three
// steps: collect the checked rows into a plan, pass the plan on with the name for the backup, then
// go through the list again and match results to rows.
void QScanForm::FixCheckedItems() {
  lblCurrentKey.setCaption(L"");
  // The name the pair is written under, taken before the message names it:
  // when another pair has this second's name, the next free second.
  std::wstring backupName = RegBackUPCM::BackupPath(RegBrizel::BackupFolder, platform::system().localTime());
  if (std::wstring free = RegBackUPCM::FreePairPath(backupName); !free.empty()) backupName = free;
  // With automatic shutdown chosen, this message is left out: it would hold up the repair until
  // somebody answered it.
  if (ShutDownCh.value() != 1)
    msgBox(RegBrizel::ProductTitle + L" " + L(134) + L"\r\n<< " + backupName + L" >>", platform::kMbOk);

  // The checked rows, in list order; the rows stay in the list.
  std::vector<int> checked;
  std::vector<FixListRow> plan;
  const auto& rows = foundRows();
  // Fills two vectors side by side: plan[k] describes the entry in list row checked[k]. With rows
  // 0 and 2 checked, checked is {0, 2} and the plan has two entries.
  for (int i = 0; i < FixLV.count() && i < static_cast<int>(rows.size()); ++i) {
    if (!FixLV.checked(i)) continue;
    checked.push_back(i);
    const auto& row = rows[i];
    // The risk text is read from column 0 now, because the loop below writes the result over it.
    plan.push_back({FixLV.itemText(i, 0), row.root, row.key, row.valueName, row.valueData, FixLV.itemText(i, 5),
                    row.isWholeKey()});
  }
  FixOutcome outcome = FixRowsWithBackup(plan, backupName);
  // RunScan reads this after an automatic repair to decide whether the computer may be shut down.
  lastFixBackedUp_ = outcome.backupWritten;
  std::size_t next = 0;
  // Walks the list and the results together. With checked = {0, 2}, row 0 takes result 0, row 1
  // counts as ignored, and row 2 takes result 1. This needs one result for each plan entry, in the
  // same order, even if no backup was written.
  for (int i = 0; i < FixLV.count(); ++i) {
    if (next < checked.size() && checked[next] == i) {
      FixResult result = outcome.rows[next++];
      bool fixed = result == FixResult::Fixed;
      FixLV.setSubItem(i, 0, fixed ? L(116) : L(118));
      FixLV.setItemForeColor(i, fixed ? kGreen : kRed);
      // The conditional picks the counter itself, not its value, so the increment changes the
      // member.
      ++(fixed ? FixedCount : FailedCount);
    } else {
      FixLV.setSubItem(i, 0, L(117));
      FixLV.setItemForeColor(i, kBlue);
      ++IgnoredCount;
    }
  }
  // Nothing was deleted when the backup could not be written. The automatic
  // repair says so too: it then neither fixes nor shuts down.
  if (!outcome.backupWritten)
    msgBox(L(147) + L"\r\n<< " + backupName + L" >>", platform::kMbOk | platform::kMbIconError);
}

// Replaces the lists and categories with the six report rows. Two lists of buttons lead here, as
// does a scan that found nothing.
void QScanForm::ShowFinalReport() {
  for (Control* c : std::initializer_list<Control*>{&Report_Shape, &ScanStatusShape, &FixLV, &lvwRegErrors})
    c->setVisible(false);
  for (auto& row : Categories)
    for (Control* c : std::initializer_list<Control*>{&row.bullet, &row.title, &row.result}) c->setVisible(false);
  StaticsL.setVisible(true);
  StaticsLine.setVisible(true);
  for (auto& r : ReportRows)
    for (Control* c : std::initializer_list<Control*>{&r.bullet, &r.label, &r.value}) c->setVisible(true);
  // The note on failed fixes appears only if there were some; this must be tested before the
  // counters go back to 0 below.
  NFShape.setVisible(FailedCount > 0);
  NFNoteL.setVisible(FailedCount > 0);
  const int n = lvwRegErrors.count();
  // The scanned count comes from its label, which keeps its caption while hidden. The last figure
  // is what remains: with 20 found, 12 fixed, 3 failed and 5 ignored it is 20 - 12 = 8, the failed
  // and the ignored together.
  const std::wstring values[6] = {ScannedItemsValL.caption(),     std::to_wstring(n),
                                  std::to_wstring(IgnoredCount),  std::to_wstring(FailedCount),
                                  std::to_wstring(FixedCount),    std::to_wstring(n - FixedCount)};
  for (int i = 0; i < 6; ++i) ReportRows[i].value.setCaption(values[i]);
  for (Control* c : std::initializer_list<Control*>{&lblStatus, &FixProblemCB, &FinishLCB, &FinishCB})
    c->setVisible(false);
  // Cleared after the captions have taken the figures, so that a later fix does not add to them.
  FixedCount = IgnoredCount = FailedCount = 0;
  refresh();
}

// Does what the user would do by hand: opens the fix page, checks every row and fixes them. The
// rows must be checked first, because FixCheckedItems skips the others and would count them as
// ignored.
void QScanForm::AutoRepair() {
  ShowFixPage();
  CheckAllItems(true);
  FixCheckedItems();
}

// Home may be used during a scan or a fix. CanClose is set first, so that the close, now or later
// from busy(), does not meet the refusal in onQueryUnload.
void QScanForm::HomeCB_Click() {
  CanClose = true;
  if (busyDepth_ > 0) {
    leaveWhenIdle_ = true;
    return;
  }
  close();
}

// Restarts from a click, or from busy() when the click came too early. The page is reset before
// RunScan, which clears the data but does not bring back the hidden controls.
void QScanForm::StartScanCB_Click() {
  if (busyDepth_ > 0) {
    // A new run waits until the one on the stack has returned.
    restartWhenIdle_ = true;
    return;
  }
  ResetForNewScan();
  RunScan();
}

// The fix list offers its menu whenever it has rows. The found list waits until NextCB is visible,
// so there is no jump to the registry editor from it during a scan.
void QScanForm::showPopupMenus(bool fixList) {
  platform::pump();
  if (fixList) {
    if (FixLV.count() > 0) MenuForm::PopupOptions(*this, FixLV);
  } else if (NextCB.visible() && lvwRegErrors.count() > 0) {
    MenuForm::PopupJumpRegEdit(*this, lvwRegErrors);
  }
}

// Decides on closing in three steps. Without CanClose it is refused with a message. With work on
// the stack it is refused for now, noted, and done by busy() later. Otherwise the window may go.
bool QScanForm::onQueryUnload() {
  if (!CanClose) {
    msgBox(L(122) + L"\r\n" + L(123), platform::kMbOk | platform::kMbIconWarning);
    return false;
  }
  if (busyDepth_ > 0) {
    // The run or the fix on the stack returns first; the window goes then.
    leaveWhenIdle_ = true;
    // Asking the run to stop shortens the wait: busy() can close the window as soon as the run has
    // returned.
    if (run_) run_->stop();
    return false;
  }
  return true;
}

void QScanForm::onUnload() {
  // The main window uses this call to show itself again. The test covers a form that was given no
  // handler.
  if (onLeave) onLeave();
}
