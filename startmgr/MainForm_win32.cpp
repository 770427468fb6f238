#include "startmgr/MainForm_win32.h"

#include <algorithm>
#include <cstdlib>

#include "common/AdvancedRegistryCM.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/textcase.h"
#include "platform/ui.h"
#include "startmgr/EntryForm_win32.h"
#include "startmgr/MenuForm_win32.h"
#include "startmgr/StartUp_win32.h"
#include "startmgr/core/ListSync.h"
#include "suitehub/imaging/PictureFile.h"

using namespace forms;
using RunKeys::RunEntry;
using StartUp::Lang;

namespace {

constexpr Colour kWhite = 0xFFFFFF, kGrey64 = 0x404040, kHoverText = 0xC0FFFF;
// The skin's menu mark: the pointer crossing this pixel column opens the
// File menu.
constexpr int kMenuColumn = 517;
// The farthest two pointer positions in a row may lie apart for a step
// across the column to count; farther jumps are the pointer coming back
// from elsewhere.
constexpr int kMenuStride = 48;
constexpr int kVkDelete = 0x2E;

FontSpec sans() { return {.name = L"MS Sans Serif", .size = 8.25}; }

Picture programPicture(const wchar_t* name) { return PictureFile::Load(StartUp::ProgramFolder() + L"\\" + name); }

// The bar buttons keep their dark face while hovered (with colour scheme 2
// every colour of a hovered paint comes from the hover face): only the
// caption turns pale.
void styleBar(FlexButtonControl& b) {
  b.button().setColorScheme(2);
  b.button().setBackOver(kGrey64);
  b.button().setForeOver(kHoverText);
}

}  // namespace

MainForm::MainForm() {
  Caption = L"Startvane";
  Width = 9750;
  Height = 7560;
  BorderStyle = Border::None;
  BackColor = 0x5A3A1E;
  DragByBody = true;

  add(FlexButton6, {.Left = 9360, .Top = 60, .Width = 255, .Height = 255, .Caption = L"X", .ForeColor = kWhite,
                    .BackColor = kGrey64, .Font = sans(), .Style = 2});
  add(FlexButton7, {.Left = 9060, .Top = 60, .Width = 255, .Height = 255, .Caption = L"_", .ForeColor = kWhite,
                    .BackColor = kGrey64, .Font = sans(), .Style = 2});
  const Props bar{.Height = 375, .ForeColor = kWhite, .BackColor = kGrey64, .Font = sans(), .Style = 14};
  auto at = [&bar](int left, int top, int width, const wchar_t* caption) {
    Props p = bar;
    p.Left = left;
    p.Top = top;
    p.Width = width;
    p.Caption = caption;
    p.ToolTipText = caption;
    return p;
  };
  add(CurrentUserCB, at(120, 1155, 4815, L"Current User"));
  add(AllUserCB, at(4920, 1155, 4725, L"All Users"));
  // The tab strip lies under the list and only keeps which key is shown.
  add(TabStrip, {.Left = 120, .Top = 1680, .Width = 9465, .Height = 5175, .Visible = false});
  TabStrip.addTab(L"Current User");
  TabStrip.addTab(L"All Users");
  ListView.SmallIcons = &ImageList;
  add(ListView, {.Left = 120, .Top = 1680, .Width = kListWidth, .Height = 5385});
  ListView.addColumn(L"Program Name", 1440);
  ListView.addColumn(L"Command line", kListWidth - 1440 - 660);
  add(CreateKeyCB, at(120, 7120, 3000, L"Create Key"));
  add(EditKeyCB, at(3360, 7125, 3000, L"Edit"));
  add(DelKeyCB, at(6600, 7125, 3000, L"Delete Key"));
  for (auto* b : {&CurrentUserCB, &AllUserCB, &CreateKeyCB, &EditKeyCB, &DelKeyCB}) styleBar(*b);

  FlexButton6.onClick = [] { StartUp::ExitProgram(); };
  FlexButton7.onClick = [this] { minimize(); };
  CurrentUserCB.onClick = [this] { SelectTab(1); };
  AllUserCB.onClick = [this] { SelectTab(2); };
  TabStrip.onChange = [this] { SelectTab(TabStrip.selectedTab() + 1); };
  CreateKeyCB.onClick = [this] { cmdCreate(); };
  EditKeyCB.onClick = [this] { cmdModify(); };
  DelKeyCB.onClick = [this] { cmdDelete(); };
  ListView.onKeyDown = [this](int key) {
    if (key == kVkDelete) cmdDelete();
  };
  ListView.onRightClick = [this](int) { StartUp::Menu().mnuEdit.popup(*this); };
  ListView.onDblClick = [this](int index) {
    if (index >= 0) cmdModify();
  };
  ListView.onColumnClick = [this](int column) {
    sortDescending_ = column == sortColumn_ ? !sortDescending_ : false;
    sortColumn_ = column;
    sortRows();
    Display_Keys();
  };
}

void MainForm::onLoad() {
  setPicture(programPicture(L"startmgr.png"));
  LoadMainFLang();
  pressTabButton();
  Relist();
}

void MainForm::LoadMainFLang() {
  // An entry that the language file lacks leaves the designed text.
  auto text = [](Control& c, int caption, int tip) {
    if (!Lang(caption).empty()) c.setCaption(Lang(caption));
    if (!Lang(tip).empty()) c.setToolTipText(Lang(tip));
  };
  text(CurrentUserCB, 309, 309);
  text(AllUserCB, 310, 310);
  text(CreateKeyCB, 301, 302);
  text(EditKeyCB, 303, 304);
  text(DelKeyCB, 305, 305);
  for (int tab : {0, 1})
    if (!Lang(309 + tab).empty()) TabStrip.setTabCaption(tab, Lang(309 + tab));
  for (int column : {0, 1})
    if (!Lang(311 + column).empty()) ListView.setColumnText(column, Lang(311 + column));
  fitCommandColumn();
}

void MainForm::fitCommandColumn() {
  // The name column is as wide as its heading needs (at least 1440 twips);
  // the command column fills the rest of the list.
  ListView.setColumnWidth(1, kListWidth - ListView.columnWidth(0) - 660);
}

void MainForm::onMouseMove(const MouseEvent& e) {
  // A moving pointer skips pixels: the menu opens when it lands on the
  // column or steps across it between two nearby points.
  const int from = lastMoveX_;
  lastMoveX_ = e.X;
  const bool crossed = e.X == kMenuColumn || (from >= 0 && std::abs(e.X - from) <= kMenuStride &&
                                               std::min(from, e.X) < kMenuColumn && kMenuColumn < std::max(from, e.X));
  if (crossed && e.Button == 0) {
    lastMoveX_ = -1;
    StartUp::Menu().mnuFile.popup(*this);
  }
}

bool MainForm::onQueryUnload() {
  StartUp::ExitProgram();
  return true;
}

void MainForm::pressTabButton() {
  // The tab strip lies hidden under the list: the button of the Run key
  // that the list shows has its caption bold and pale, so the user sees
  // which key it is.
  for (auto [button, tab] : {std::pair{&CurrentUserCB, 1}, std::pair{&AllUserCB, 2}}) {
    button->button().setForeColor(tab == tab_ ? kHoverText : kWhite);
    button->button().setFontBold(tab == tab_);
  }
}

void MainForm::SelectTab(int tab) {
  tab_ = tab == 1 ? 1 : 2;
  pressTabButton();
  if (TabStrip.selectedTab() != tab_ - 1) TabStrip.setSelectedTab(tab_ - 1);
  Relist();
}

void MainForm::Relist() {
  auto listing = RunKeys::ListEntries(RunKeys::RootOfTab(tab_));
  readable_ = listing.Readable();
  rows_ = readable_ ? std::move(listing.Entries) : std::vector<RunEntry>{};
  sortRows();
  Display_Keys();
  if (!readable_) reportUnreadable(listing.Result);
}

void MainForm::sortRows() {
  if (sortColumn_ < 0) return;
  auto key = [this](const RunEntry& e) { return platform::toUpper(sortColumn_ == 0 ? e.Name : e.Command); };
  std::stable_sort(rows_.begin(), rows_.end(), [&](const RunEntry& a, const RunEntry& b) {
    return sortDescending_ ? key(b) < key(a) : key(a) < key(b);
  });
}

void MainForm::Display_Keys() {
  ListView.clear();
  // The pictures are made afresh for every listing.
  ImageList.clear();
  static const ::Picture fallback = programPicture(L"startmgr_entry.png");
  defaultImage_ = fallback ? ImageList.add(*fallback) : -1;
  if (rows_.empty()) {
    ListView.addItem(L"", ListView::kNoPicture);
  } else {
    bool mark = Options::Read(StartUp::Ini()).Alert;
    for (auto& e : rows_) addRow(e, mark);
    ListView.setSelectedIndex(0);
  }
  updateButtons();
}

void MainForm::addRow(const RunEntry& entry, bool markNew) {
  int image = defaultImage_;
  // An expandable command names its program through variables such as
  // %windir%, as Windows will run it.
  std::wstring command = entry.Command;
  if (entry.Type == platform::kRegExpandSz) command = platform::environment().expand(command).value_or(command);
  std::wstring path = RunKeys::IconPath(command);
  if (!path.empty() && platform::files().exists(path)) {
    int icon = ImageList.addFileIcon(path);
    if (icon >= 0) image = icon;
  }
  int index = ListView.addItem(entry.Name, image);
  ListView.setSubItem(index, 1, entry.Command);
  if (markNew) {
    auto& fresh = StartUp::NewEntryNames();
    if (std::find(fresh.begin(), fresh.end(), entry.Name) != fresh.end()) ListView.setItemGhosted(index, true);
  }
}

void MainForm::updateButtons() {
  bool any = readable_ && !rows_.empty();
  CreateKeyCB.setEnabled(readable_);
  EditKeyCB.setEnabled(any);
  DelKeyCB.setEnabled(any);
}

void MainForm::reportUnreadable(long code) {
  StartUp::Ask(std::to_wstring(code) + L" - Error working/opening registry key\r\r" + RunKeys::RootName(RunKeys::RootOfTab(tab_)) +
                   L"\\" + std::wstring(RunKeys::kRunPath) + L": " + AdvancedRegistryCM::ErrorText(code),
               L"", platform::kMbOk | platform::kMbIconError);
}

bool MainForm::RefreshTick() {
  // While a question or a window of the program is open the list stays as
  // the user sees it; the next tick catches up.
  if (StartUp::ModalOpen()) return true;
  auto listing = RunKeys::ListEntries(RunKeys::RootOfTab(tab_));
  if (!listing.Readable()) {
    readable_ = false;
    rows_.clear();
    Display_Keys();
    reportUnreadable(listing.Result);
    return false;
  }
  bool wasReadable = readable_;
  readable_ = true;
  std::vector<std::wstring> names;
  for (auto& e : rows_) names.push_back(e.Name);
  auto plan = ListSync::Compare(names, listing.Entries);
  if (!plan.Changed() && wasReadable) return true;
  if (rows_.empty() || !wasReadable) {
    // The placeholder row makes way for the entries.
    rows_ = std::move(listing.Entries);
    sortRows();
    Display_Keys();
    return true;
  }
  for (int row : plan.RemoveRows) {
    rows_.erase(rows_.begin() + row);
    ListView.removeItem(row);
  }
  for (auto& e : plan.AddEntries) {
    rows_.push_back(e);
    addRow(e, false);
  }
  if (rows_.empty()) ListView.addItem(L"", ListView::kNoPicture);
  ListView.setSelectedIndex(0);
  updateButtons();
  return true;
}

void MainForm::ApplyLook(const Options::Values& v) {
  ListView.setColumnHeaders(v.ColumnHeaders);
  ListView.setBorder(v.BorderStyle == L"Fixed Single");
  ListView.setFlat(v.Appearance != L"3D");
  TabStrip.setButtons(v.TabStyle != L"Tabs");
}

void MainForm::cmdCreate() {
  if (!readable_) return;
  EntryForm form(EntryForm::Mode::Create, RunKeys::RootOfTab(tab_));
  StartUp::ModalScope open;
  form.showModal(this);
  if (form.Written()) Relist();
}

void MainForm::cmdModify() {
  int index = ListView.selectedIndex();
  if (!readable_ || rows_.empty() || index < 0 || index >= static_cast<int>(rows_.size())) return;
  const RunEntry& row = rows_[static_cast<std::size_t>(index)];
  EntryForm form(EntryForm::Mode::Modify, RunKeys::RootOfTab(tab_), row.Name, row.Command);
  StartUp::ModalScope open;
  form.showModal(this);
  if (form.Written()) Relist();
}

void MainForm::cmdDelete() {
  int index = ListView.selectedIndex();
  if (!readable_ || rows_.empty() || index < 0 || index >= static_cast<int>(rows_.size())) return;
  // The entry is taken by its name before the question, and the question
  // names it: what is deleted is what the user said Yes to, whatever the
  // list does meanwhile.
  const std::wstring name = rows_[static_cast<std::size_t>(index)].Name;
  const platform::RegHandle root = RunKeys::RootOfTab(tab_);
  if (StartUp::Ask(DeleteQuestion(StartUp::Lang(325), name), Lang(305).empty() ? L"Delete Key" : Lang(305),
                   platform::kMbYesNo | platform::kMbIconQuestion | platform::kMbDefButton2) != platform::kIdYes)
    return;
  auto result = RunKeys::DeleteEntry(root, name);
  if (result.Error != RunKeys::EditError::None)
    StartUp::Ask(Lang(338) + L"\r\r" + name + L"\r" + AdvancedRegistryCM::ErrorText(result.Code), Lang(334),
                 platform::kMbOk | platform::kMbIconError);
  Relist();
}

std::wstring MainForm::DeleteQuestion(const std::wstring& question, const std::wstring& name) {
  return (question.empty() ? std::wstring(L"Do you really want to delete this start-up entry?") : question) +
         L"\r\r" + name;
}

void MainForm::cmdClose() {
  StartUp::Menu().StopRefresh();
  hide();
}
