/*
 * Shows the entries of a registry backup in a checkable list, writes the checked ones back or
 * deletes them, then reports the counts. The work is done by session_, whose rows are the shared
 * state: showRows fills the list from them, and syncChecks carries the user's ticks back before a
 * command reads them. ShowRestore comes first, as it opens the backup and has the rows built. From
 * there the bottom links lead on: a restore brings up the finish link, which opens the report,
 * which offers the exit link. Restores and deletions started here run through walk, which ties
 * them to the closing of the window.
 */
#include "regscrub/ResListForm_win32.h"

#include "platform/ui.h"
#include "forms/Window.h"
#include "regscrub/core/Globals.h"
#include "regscrub/core/RegEditKeyM.h"

using namespace forms;
using namespace WindowHelpers;
using RegBrizel::LanguageTable;
using RestoreManager::Outcome;

namespace {

// Links are blue, light enough to read on the dark bottom bar.
constexpr Colour kLinkBlue = 0xFFC080;
constexpr int kBarHeight = 375;
// The report's fixed place and its rows' heights within it.
constexpr int kReportLeft = 2160, kReportTop = 1920;
constexpr int kReportRowTop[5] = {600, 1080, 1560, 2040, 2520};
// Entry i labels the row that shows numbers[i] in ShowReport, so the two arrays must keep the same
// order.
constexpr int kReportEntry[5] = {161, 162, 163, 164, 165};

// An outcome without a colour of its own gives nullopt, and showRows then leaves the row in the
// list's own colour.
std::optional<Colour> outcomeColour(Outcome o) {
  switch (o) {
    case Outcome::Restored:
    case Outcome::Deleted: return kGreen;
    case Outcome::RestoreFailed: return kRed;
    case Outcome::PassedOver:
    case Outcome::NotDeleted:
    case Outcome::IgnoredByDelete: return kBlue;
    default: return std::nullopt;
  }
}

}  // namespace

ResListForm::ResListForm() {
  Caption = RegBrizel::ProductName;
  Width = 10800;
  Height = 7800;
  BorderStyle = Border::Sizable;
  BackColor = kWhite;
  // With the preview on, the form gets the keys before the focused control does, so onKeyDown sees
  // them even while the list has the focus.
  KeyPreview = true;

  RestoreLV.CheckBoxes = true;
  RestoreLV.SmallIcons = &ImageList2;
  add(RestoreLV, {.Left = 0, .Top = 0, .Width = 10000, .Height = 5000});
  add(Down_LabelPic, {.Left = 0, .Width = 12000, .Height = kBarHeight});
  Down_LabelPic.Stretch = true;
  // The links start hidden. ShowRestore, ShowFinishLink and ShowReport then show those that fit
  // the stage reached.
  for (auto* link : {&CheckAllLCB, &UnCheckAllLCB, &RestoreLCB, &FinishLCB, &ExitLCB})
    add(*link, {.Width = 1500, .Height = 240, .Visible = false, .ForeColor = kLinkBlue, .Font = sans(8.25, true, true),
                .BackTransparent = true});
  CheckAllLCB.setToolTipText(L"Check all the errors in the list");
  UnCheckAllLCB.setToolTipText(L"Uncheck all the errors in the list");

  add(StaticsL, {.Left = kReportLeft, .Top = kReportTop, .Width = 4560, .Height = 330, .Visible = false,
                 .ForeColor = kGreen, .Font = sans(12, true), .BackTransparent = true});
  add(StaticsLine, {.Left = kReportLeft, .Top = kReportTop + 360, .Width = 4560, .Height = 0, .Visible = false,
                    .ForeColor = kReportLine});
  // Row tops are offsets from the report's top: the first row stands at 1920 + 600 = 2520 and the
  // last at 1920 + 2520 = 4440.
  for (int i = 0; i < 5; ++i) {
    auto& r = ReportRows[i];
    const int top = kReportTop + kReportRowTop[i];
    add(r.picture, {.Left = kReportLeft, .Top = top, .Width = 240, .Height = 240, .Visible = false});
    add(r.label, {.Left = kReportLeft + 360, .Top = top, .Width = 2400, .Height = 240, .Visible = false,
                  .ForeColor = kBlack, .BackTransparent = true});
    add(r.value, {.Left = kReportLeft + 2880, .Top = top, .Width = 1600, .Height = 240, .Visible = false,
                  .ForeColor = kRed, .BackTransparent = true});
  }

  checkCommands().addTo(OptionsMC, RestoreLV);
  OptionsMC.add(RestoreMC, L"");
  OptionsMC.add(DeleteMC, L"&Delete Checked Items");
  OptionsMC.add(Del_UpdateMC, L"&Delete && Update");
  OptionsMC.addSeparator();
  OptionsMC.add(JumpRegEditMC, L"");
  OptionsMC.addSeparator();
  OptionsMC.add(ExitMC, L"");
  // Both delete commands stay hidden until onKeyDown reveals them.
  DeleteMC.setVisible(false);
  Del_UpdateMC.setVisible(false);
  setMenuBar({&OptionsMC});

  // Set after addTo, so that this handler is the one that stays: CheckAll marks the session's rows
  // as well as the list's.
  CheckAllMC.onClick = [this] { CheckAll(); };
  CheckAllLCB.onClick = [this] { CheckAll(); };
  // This copies the handler the menu item holds at this moment, so it has to come after the
  // commands are added to the menu.
  UnCheckAllLCB.onClick = UnCheckAllMC.onClick;
  RestoreMC.onClick = [this] { walk([this] { Restore_Click(); }); };
  RestoreLCB.onClick = [this] { walk([this] { Restore_Click(); }); };
  DeleteMC.onClick = [this] { walk([this] { Delete_Click(false); }); };
  Del_UpdateMC.onClick = [this] { walk([this] { Delete_Click(true); }); };
  JumpRegEditMC.onClick = [this] { JumpRegEdit(); };
  FinishLCB.onClick = [this] { ShowReport(); };
  ExitLCB.onClick = [this] { leave(false); };
  ExitMC.onClick = [this] { leave(true); };
  RestoreLV.onRightClick = [this](int) { OptionsMC.popup(*this); };
}

ResListForm::~ResListForm() = default;

CheckCommands ResListForm::checkCommands() { return {CheckItemMC, UnCheckItemMC, CheckAllMC, UnCheckAllMC}; }

void ResListForm::onLoad() {
  LoadRestFormLang();
  Down_LabelPic.setPicture(graphic(L"bottombar.png"));
  for (auto& r : ReportRows) r.picture.setPicture(graphic(L"report_bullet.png"));
  // The order of adding sets the picture indexes that showRows asks for through riskPicture: low,
  // medium, high.
  for (const wchar_t* name : {L"risk_box_low.png", L"risk_box_medium.png", L"risk_box_high.png"})
    if (auto pic = graphic(name)) ImageList2.add(*pic);
  onResize();
}

void ResListForm::LoadRestFormLang() {
  setCaption(RegBrizel::ProductName + L" - " + L(1010));
  checkCommands().applyLanguage();
  CheckAllLCB.setCaption(L(71));
  UnCheckAllLCB.setCaption(L(73));
  RestoreLCB.setCaption(L(12));
  FinishLCB.setCaption(L(75));
  ExitLCB.setCaption(L(157));
  ExitMC.setCaption(L(157));
  OptionsMC.setCaption(L(50));
  RestoreMC.setCaption(L(160));
  JumpRegEditMC.setCaption(L(49));
  StaticsL.setCaption(L(78));
  for (int i = 0; i < 5; ++i) ReportRows[i].label.setCaption(L(kReportEntry[i]));
}

void ResListForm::onResize() {
  if (!loaded()) return;
  const int W = scaleWidth(), H = scaleHeight();
  Down_LabelPic.move(0, H - kBarHeight, W, kBarHeight);
  // In a window lower than the bar the height would turn negative: 300 - 375 gives -75, which is
  // raised to 0.
  RestoreLV.move(0, 0, W, std::max(0, H - kBarHeight));
  RestoreLV.autoSizeColumns();
  const int top = Down_LabelPic.top() + 90;
  CheckAllLCB.move(120, top, CheckAllLCB.width(), CheckAllLCB.height());
  UnCheckAllLCB.move(CheckAllLCB.left() + CheckAllLCB.width() + 500, top, UnCheckAllLCB.width(),
                     UnCheckAllLCB.height());
  RestoreLCB.move(UnCheckAllLCB.left() + UnCheckAllLCB.width() + 500, top, RestoreLCB.width(), RestoreLCB.height());
  // The finish and exit links share one place, because ShowReport hides the first as it shows the
  // second.
  FinishLCB.move(2520, top, FinishLCB.width(), FinishLCB.height());
  ExitLCB.move(2520, top, ExitLCB.width(), ExitLCB.height());
}

bool ResListForm::onQueryUnload() { return busy_.mayClose(); }

void ResListForm::onUnload() { ResetState(); }

// While the work runs, onQueryUnload asks busy_ whether the window may go. The second function
// gives busy_ the means to close it.
void ResListForm::walk(const std::function<void()>& work) {
  busy_.run(work, [this] { close(); });
}

// The choice is stored before the test, so it still holds if the close is refused now and comes
// later.
void ResListForm::leave(bool toBackupList) {
  reopenBackupList_ = toBackupList;
  if (busy_.mayClose()) close();
}

void ResListForm::ResetState() {
  session_.Reset();
  keys_ = {};
}

void ResListForm::onKeyDown(int key, int) {
  // The delete commands read the six-field layout; an older backup never
  // offers them.
  if (keys_.press(key) && session_.BackupFormat() == 2) {
    DeleteMC.setVisible(true);
    Del_UpdateMC.setVisible(true);
  }
}

// Loads the window and fills it without showing it. When the backup can't be opened, the window is
// closed again and the result is false.
bool ResListForm::ShowRestore() {
  load();
  if (!session_.Open(RegBrizel::BackupFolder, RegBrizel::SelectedBackupName)) {
    RegBrizel::ShowMessage(L(144), platform::kMbOk | platform::kMbIconError);
    close();
    return false;
  }
  // Above all other windows, without taking the activation: a whole-backup
  // restore loads this window and never shows it, and the backup list must
  // stay the active window meanwhile.
  setTopMost(*this, true, false);
  DoRestore();
  for (auto* link : {&CheckAllLCB, &UnCheckAllLCB, &RestoreLCB}) link->setVisible(true);
  return true;
}

void ResListForm::DoRestore() {
  static constexpr int kFormat1[] = {111, 112, 113, 114};
  static constexpr int kFormat2[] = {110, 111, 112, 113, 114, 115};
  RestoreLV.clear();
  // The flag keeps a second call from adding the same columns again.
  if (!columnsAdded_) {
    if (session_.BackupFormat() == 1)
      for (int entry : kFormat1) RestoreLV.addColumn(L(entry), 1500);
    else
      for (int entry : kFormat2) RestoreLV.addColumn(L(entry), 1500);
    columnsAdded_ = true;
  }
  session_.DoRestore();
  showRows();
}

// Rebuilds the list from the session's rows in their order, so list row i stands for session row
// i. syncChecks and JumpRegEdit rely on that match. Ticks not yet copied by syncChecks are lost
// here, since the boxes are set from row.checked.
void ResListForm::showRows() {
  RestoreLV.clear();
  const bool v1 = session_.BackupFormat() == 1;
  for (auto& row : session_.Rows()) {
    const auto& e = row.entry;
    int i = RestoreLV.addItem(row.firstColumn, v1 ? -1 : riskPicture(e.risk));
    const std::wstring v1Columns[] = {e.subKey, e.valueName, e.valueData};
    const std::wstring v2Columns[] = {e.root, e.subKey, e.valueName, e.valueData, e.category};
    // The first column is the item itself, so the others start at c + 1: format 1 fills 1 + 3 = 4
    // columns and format 2 fills 1 + 5 = 6, as DoRestore added them.
    if (v1)
      for (int c = 0; c < 3; ++c) RestoreLV.setSubItem(i, c + 1, v1Columns[c]);
    else
      for (int c = 0; c < 5; ++c) RestoreLV.setSubItem(i, c + 1, v2Columns[c]);
    RestoreLV.setChecked(i, row.checked);
    if (auto colour = outcomeColour(row.outcome)) RestoreLV.setItemForeColor(i, *colour);
  }
  RestoreLV.autoSizeColumns();
}

// Copies the ticks from the list to the rows, stopping at the shorter of the two.
void ResListForm::syncChecks() {
  auto& rows = session_.Rows();
  for (int i = 0; i < RestoreLV.count() && i < static_cast<int>(rows.size()); ++i) rows[i].checked = RestoreLV.checked(i);
}

// Not a pure question: it copies the ticks to the session first, and Delete_Click relies on that,
// as it makes no syncChecks call of its own.
bool ResListForm::AnyChecked() {
  syncChecks();
  return session_.AnyChecked();
}

void ResListForm::CheckAll() {
  for (int i = 0; i < RestoreLV.count(); ++i) RestoreLV.setChecked(i, true);
  session_.CheckAll(true);
}

// Restores without a message of its own about the result; Restore_Click adds that. It copies the
// ticks itself, so it can be called without AnyChecked before it.
void ResListForm::RestoreChecked() {
  if (RestoreLV.count() == 0) return;
  syncChecks();
  session_.RestoreChecked();
  showRows();
  ShowFinishLink();
}

void ResListForm::Restore_Click() {
  if (RestoreLV.count() == 0) {
    RegBrizel::ShowMessage(L(145), platform::kMbOk | platform::kMbIconError);
    return;
  }
  if (!AnyChecked()) {
    RegBrizel::ShowMessage(L(132), platform::kMbOk | platform::kMbIconError);
    return;
  }
  // The session's counts run on from one restore to the next, so the message needs the difference:
  // 2 failed before and 5 after means 3 failed this time, which also turns the icon into a
  // warning.
  const int failedBefore = session_.FailedItems, restoredBefore = session_.RestoredItems;
  RestoreChecked();
  // Entries that were not written back must not pass for restored.
  const int failed = session_.FailedItems - failedBefore;
  RegBrizel::ShowMessage(RestoreManager::RestoreMessage(session_.RestoredItems - restoredBefore, failed, 173),
                         platform::kMbOk | (failed > 0 ? platform::kMbIconWarning : platform::kMbIconInformation));
}

void ResListForm::Delete_Click(bool update) {
  if (RestoreLV.count() == 0) {
    RegBrizel::ShowMessage(L(146), platform::kMbOk | platform::kMbIconError);
    return;
  }
  if (!AnyChecked()) {
    RegBrizel::ShowMessage(L(132), platform::kMbOk | platform::kMbIconError);
    return;
  }
  const bool done = update ? session_.DeleteAndUpdate(RegBrizel::BackupFolder)
                           : session_.DeleteCheckedRows(RegBrizel::BackupFolder);
  // The list is rebuilt whether or not the deletion was carried out, so it shows the rows as the
  // session now holds them.
  showRows();
  // The walk has said itself why it deleted nothing.
  if (done) RegBrizel::ShowMessage(L(126), platform::kMbOk | platform::kMbIconInformation);
}

void ResListForm::ShowFinishLink() {
  for (auto* link : {&CheckAllLCB, &UnCheckAllLCB, &RestoreLCB}) link->setVisible(false);
  FinishLCB.setVisible(true);
}

void ResListForm::ClearReport() {
  for (auto& r : ReportRows) r.value.setCaption(L"0");
}

// Puts the report in the list's place. The numbers come from the session as it stands at this
// moment.
void ResListForm::ShowReport() {
  ClearReport();
  auto report = session_.report();
  const int numbers[5] = {report.total, report.ignored, report.failed, report.restored, report.notRestored};
  for (int i = 0; i < 5; ++i) ReportRows[i].value.setCaption(std::to_wstring(numbers[i]));
  RestoreLV.setVisible(false);
  StaticsL.setVisible(true);
  StaticsLine.setVisible(true);
  for (auto& r : ReportRows)
    for (Control* c : std::initializer_list<Control*>{&r.picture, &r.label, &r.value}) c->setVisible(true);
  FinishLCB.setVisible(false);
  ExitLCB.setVisible(true);
  refresh();
}

void ResListForm::JumpRegEdit() {
  if (RestoreLV.count() == 0) return;
  int i = RestoreLV.selectedIndex();
  // With no row selected the index is negative, and there is no key to go to.
  if (i < 0 || i >= static_cast<int>(session_.Rows().size())) return;
  const auto& e = session_.Rows()[i].entry;
  RegEditKeyM::OpenKeyInRegEdit(e.root + L"\\" + e.subKey, L"");
  bringToFront(L"Registry Editor");
}
