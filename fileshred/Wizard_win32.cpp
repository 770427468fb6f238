/*
 * Leads the user through four pages and shreds the ticked files one after another. The constructor
 * builds the controls once and notes those of each page in pages_; ShowPage then only switches
 * visibility, while Next and Back decide the moves. StartShred walks paths_, which must match
 * Files row for row, and cmdShredgo passes each file to the one cShred engine, whose callbacks
 * drive the progress display. The run takes place inside a click handler that lets messages
 * through, so running_, cancel_ and LockWindow keep other actions from disturbing it. Folders
 * bypass the later pages: Next opens a Form1 with the current options.
 */
#include "fileshred/Wizard_win32.h"

#include <algorithm>

#include "fileshred/FolderForm_win32.h"
#include "fileshred/Look_win32.h"
#include "fileshred/core/Module1.h"
#include "forms/Dialogs.h"
#include "platform/ui.h"
#include "suitehub/imaging/PictureFile.h"

using namespace forms;
using namespace shredlook;
using Module1::LanguageTable;

namespace {

// The pages' place on the window's picture.
constexpr int kPageLeft = 240, kPageTop = 1320;
// The results list's width, and what its frame and scroll bar take of it.
constexpr int kResultsWidth = 8700, kScrollBar = 420;

}  // namespace

frmMain::frmMain() {
  Caption = L"Dateischredder";
  Width = 9750;
  Height = 7560;
  BorderStyle = Border::None;
  BackColor = kWhite;
  DragByBody = true;

  const Props small{.Width = 375, .Height = 255, .ForeColor = kWhite, .Font = sans(8.25, true), .Style = 3};
  auto at = [](Props p, int left, int top, std::wstring caption = {}) {
    p.Left = left, p.Top = top, p.Caption = std::move(caption);
    return p;
  };
  add(Title, {.Left = 1260, .Top = 300, .Width = 6000, .Height = 480, .Caption = L"File Shredder", .ForeColor = kWhite,
              .Font = tahoma(18, true), .BackTransparent = true});
  add(FlexButton7, at(small, 8880, 60, L"-"));
  add(FlexButton6, at(small, 9280, 60, L"X"));
  const Props bottom{.Width = 1455, .Height = 420, .Font = sans(8.25, true), .Style = 3};
  add(FlexButton2, at(bottom, 4920, 6900, L"Back"));
  add(FlexButton1, at(bottom, 6480, 6900, L"Next"));
  add(FlexButton3, at(bottom, 8040, 6900, L"Exit"));
  FlexButton2.setEnabled(false);

  // Places a control of page `page` relative to the pages' corner.
  auto put = [this](int page, Control& c, Props p) {
    p.Left += kPageLeft, p.Top += kPageTop;
    add(c, p);
    // ShowPage can hide only what is listed here. Controls placed with a plain add, such as Back
    // and Next, stay on view on every page.
    pages_[page].push_back(&c);
  };
  const Props heading{.Width = 8700, .Height = 420, .ForeColor = kNavy, .Font = tahoma(12, true), .BackTransparent = true};
  const Props text{.Width = 8700, .Height = 300, .ForeColor = kInk, .Font = tahoma(8.25), .BackTransparent = true};
  auto sized = [](Props p, int left, int top, int width, int height) {
    p.Left = left, p.Top = top, p.Width = width, p.Height = height;
    return p;
  };

  // Page 0: welcome.
  put(0, Label2, sized(heading, 240, 240, 8700, 420));
  put(0, Label3, sized(text, 240, 840, 8700, 1500));
  put(0, Option1, {.Left = 480, .Top = 2640, .Width = 4200, .Height = 330, .Caption = L" Wipe files", .Font = tahoma(9.75, true),
                   .Value = 1});
  put(0, Option2, {.Left = 480, .Top = 3120, .Width = 4200, .Height = 330, .Caption = L" Wipe folders",
                   .Font = tahoma(9.75, true)});

  // Page 1: the files.
  put(1, Label1, sized(heading, 240, 240, 8700, 420));
  Files.CheckBoxes = true;
  put(1, Files, {.Left = 240, .Top = 840, .Width = 6840, .Height = 4200, .Font = tahoma(8.25)});
  Files.addColumn(L"File", 6600);
  put(1, cmdSelect, sized(bottom, 7320, 840, 1575, 420));
  put(1, FlexButton4, sized(bottom, 7320, 1380, 1575, 420));
  put(1, FlexButton5, sized(bottom, 7320, 1920, 1575, 420));

  // Page 2: deletion options; the frame groups the pass options.
  put(2, fmCommon1, {.Left = 240, .Top = 120, .Width = 8760, .Height = 4920, .Caption = L"Deletion Options",
                     .Font = tahoma(8.25, true)});
  auto inFrame = [this](Control& c, Props p) {
    // The frame is the parent, so positions count from its corner and the page offset is left out.
    // The control still joins page 2's list.
    fmCommon1.add(c, p);
    pages_[2].push_back(&c);
  };
  inFrame(lblCommon1, sized(text, 240, 360, 6000, 300));
  lblCommon1.setFont(tahoma(8.25, true));
  // The rows are 390 apart, from 720 to 1890. The last option is narrow, ending at 480 + 1300 =
  // 1780, to leave room for Custom_Text, which starts at 1860 on the same row. The third one, 16
  // passes, is the preset.
  for (int i = 0; i < 4; ++i)
    inFrame(optPasses[i], {.Left = 480, .Top = 720 + i * 390, .Width = i == 3 ? 1300 : 6000, .Height = 330,
                           .Font = tahoma(8.25), .Value = i == 2});
  inFrame(Custom_Text, {.Left = 1860, .Top = 1890, .Width = 900, .Height = 315, .Caption = L"16", .Enabled = false,
                        .Font = tahoma(8.25)});
  inFrame(lblCommon0, sized(text, 240, 2520, 6000, 300));
  lblCommon0.setFont(tahoma(8.25, true));
  inFrame(Check1, {.Left = 480, .Top = 2880, .Width = 6000, .Height = 330, .Font = tahoma(8.25)});
  inFrame(chkScatter, {.Left = 480, .Top = 3270, .Width = 6000, .Height = 330, .Font = tahoma(8.25)});
  inFrame(chkAttributes, {.Left = 480, .Top = 3660, .Width = 6000, .Height = 330, .Font = tahoma(8.25), .Value = 1});

  // Page 3: confirmation, progress and results.
  put(3, Label4, sized(heading, 240, 240, 8700, 420));
  put(3, Label5, sized(text, 240, 720, 8700, 600));
  put(3, cmdShred, sized(bottom, 240, 1440, 2895, 450));
  put(3, cmdCancel, sized(bottom, 3360, 1440, 1455, 450));
  cmdCancel.setCaption(L"Cancel");
  put(3, pbProgress, {.Left = 240, .Top = 2100, .Width = 7800, .Height = 300, .Visible = false});
  put(3, lblCommon2, {.Left = 8160, .Top = 2100, .Width = 780, .Height = 300, .Caption = L"0%", .Visible = false,
                      .ForeColor = kInk, .Font = tahoma(8.25, true), .BackTransparent = true});
  put(3, Results, {.Left = 240, .Top = 2580, .Width = kResultsWidth, .Height = 2460, .Font = tahoma(8.25)});
  Results.addColumn(L"File", 4800);
  Results.addColumn(L"Result", 3800);

  FlexButton6.button().onClick = [this] {
    endAtOnce_ = true;  // ends without the unload step
    close();
  };
  FlexButton7.button().onClick = [this] { minimize(); };
  FlexButton1.button().onClick = [this] { Next(); };
  FlexButton2.button().onClick = [this] { Back(); };
  FlexButton3.button().onClick = [this] { close(); };
  cmdSelect.button().onClick = [this] { Add(); };
  FlexButton4.button().onClick = [this] {
    // Row and path go together, because StartShred takes the path by the row's index; removing one
    // alone would pair every later row with the wrong file. The test also covers a click with no
    // row selected.
    if (int i = Files.selectedIndex(); i >= 0 && static_cast<std::size_t>(i) < paths_.size()) {
      Files.removeItem(i);
      paths_.erase(paths_.begin() + i);
    }
  };
  FlexButton5.button().onClick = [this] {
    Files.clear();
    paths_.clear();
  };
  for (auto& o : optPasses) o.onClick = [this] { Custom_Text.setEnabled(optPasses[3].value()); };
  Custom_Text.onChange = [this] { Custom_Text_Change(); };
  Check1.onClick = [this] {
    Dialog.chkOverride.setValue(Check1.value());
    SetConfirmationOff(Check1.value() == 1);
  };
  Dialog.onOverrideChanged = [this](bool off) { SetConfirmationOff(off); };
  cmdShred.button().onClick = [this] { StartShred(); };
  cmdCancel.button().onClick = [this] { cancel_ = true; };

  // Cancel also stops a long file between two of its passes.
  cShred.stopRequested = [this] { return cancel_; };
  cShred.eSCompPMax = [this](int max) {
    pbProgress.setRange(0, max);
    pbProgress.setValue(0);
    lblCommon2.setCaption(L"0%");
    pbProgress.setVisible(true);
    lblCommon2.setVisible(true);
  };
  cShred.eSCompPTick = [this](int pass) {
    pbProgress.setValue(pass);
    // After pass 3 of 16 this is 18.75, shown as 19%. p_Passes holds the count for the current
    // file, set by cmdShredgo.
    lblCommon2.setCaption(Module1::PercentText(pass, cShred.p_Passes));
  };
  cShred.eSCompComplete = [this] {
    pbProgress.setVisible(false);
    lblCommon2.setVisible(false);
  };
}

void frmMain::onLoad() {
  ApplyTexts();
  p_Dialog_ = Module1::ReadConfirmationOff();
  background_ = PictureFile::Load(Module1::ProgramFolder + L"\\Graphics\\fileshred.png");
  setPicture(background_);
  ShowPage(0);
  cmdCancel.setEnabled(false);
}

void frmMain::ApplyTexts() {
  Label2.setCaption(LanguageTable[700]);
  Label3.setCaption(LanguageTable[701]);
  Option1.setCaption(LanguageTable[702]);
  Option2.setCaption(LanguageTable[703]);
  FlexButton2.setCaption(LanguageTable[704]);
  FlexButton1.setCaption(LanguageTable[705]);
  FlexButton3.setCaption(LanguageTable[706]);
  Label1.setCaption(LanguageTable[707]);
  FlexButton5.setCaption(LanguageTable[708]);
  cmdSelect.setCaption(LanguageTable[709]);
  FlexButton4.setCaption(LanguageTable[710]);
  Label4.setCaption(LanguageTable[711]);
  Label5.setCaption(LanguageTable[712]);
  cmdShred.setCaption(LanguageTable[713]);
  fmCommon1.setCaption(LanguageTable[726]);
  lblCommon1.setCaption(LanguageTable[727]);
  for (int i = 0; i < 4; ++i) optPasses[i].setCaption(LanguageTable[728 + i]);
  Check1.setCaption(LanguageTable[732]);
  lblCommon0.setCaption(LanguageTable[733]);
  chkScatter.setCaption(LanguageTable[734]);
  chkAttributes.setCaption(LanguageTable[735]);
  setCaption(LanguageTable[736].empty() ? std::wstring(L"Dateischredder") : LanguageTable[736]);
  if (Dialog.loaded()) Dialog.ApplyTexts();
}

// Visits the controls of all four pages, so it works from any page to any other. The progress bar
// and its label are hidden on leaving page 3 but not shown on entering it; the engine's eSCompPMax
// callback does that.
void frmMain::ShowPage(int page) {
  page_ = page;
  for (int p = 0; p < 4; ++p)
    for (Control* c : pages_[p]) {
      // The progress display shows only while a file is shredded.
      if (c == &pbProgress || c == &lblCommon2) {
        if (p != page) c->setVisible(false);
        continue;
      }
      c->setVisible(p == page);
    }
}

void frmMain::Next() {
  switch (page_) {
    case 0:
      if (Option1.value()) {
        ShowPage(1);
        FlexButton2.setEnabled(true);
      } else if (Option2.value()) {
        // The settings are those of page 2 as it stands now; if it was never changed, that means
        // 16 passes.
        Form1 wipe(WipeSettings());
        wipe.showModal(this);
      }
      break;
    case 1:
      // Counts rows, not ticks: a list with no ticked row goes on to page 3, where the run then
      // produces no results.
      if (Files.count() == 0) {
        msgBox(LanguageTable[724], platform::kMbIconError);
        break;
      }
      ShowPage(2);
      break;
    case 2:
      ShowPage(3);
      FlexButton1.setEnabled(false);
      break;
    default: break;
  }
}

void frmMain::Back() {
  switch (page_) {
    case 1:
      ShowPage(0);
      FlexButton2.setEnabled(false);
      break;
    case 2: ShowPage(1); break;
    case 3:
      ShowPage(2);
      FlexButton1.setEnabled(true);
      break;
    default: break;
  }
}

void frmMain::AddFile(const std::wstring& path) {
  // A negative answer means that no row was made, so no path may be stored either, or the two
  // lists would no longer match.
  if (Files.addItem(path) < 0) return;
  paths_.push_back(path);
  Files.autoSizeColumns(0);  // a long path reads whole, the list scrolls sideways
}

void frmMain::Add() {
  std::wstring root = Module1::ProgramFolder.substr(0, 3);
  auto chosen = fileDialog({.kind = FileDialogRequest::Open, .title = L"Dateiauswahl",
                            .filter = L"All files (*.*)|*.*|Text files (*.txt)|*.txt", .initialFolder = root});
  if (!chosen || chosen->empty()) return;
  // The list takes only what the shredder would destroy (the folder
  // window's rule); the shred checks each file again.
  if (auto why = WipeRefusal(*chosen)) {
    msgBox(*why, platform::kMbIconError);
    return;
  }
  AddFile(*chosen);
}

// Text that is no number is replaced with 1. A number out of range, such as 0 or 1001, brings the
// same message but stays in the box; PassCount turns it down when the run starts.
void frmMain::Custom_Text_Change() {
  auto passes = Module1::ParsePassText(Custom_Text.text());
  if (!passes) {
    msgBox(LanguageTable[725], platform::kMbIconError);
    Custom_Text.setText(L"1");
  } else if (!Module1::PassCountAllowed(*passes)) {
    msgBox(LanguageTable[725], platform::kMbIconError);
  }
}

// The fixed options are tried first, so the custom text does not matter while one of them is
// chosen. Otherwise the text is parsed again here: 2.5 rounds to 2 and is accepted, 1001 gives
// nullopt. With tell false the failure stays silent.
std::optional<int> frmMain::PassCount(bool tell) {
  if (optPasses[0].value()) return 4;
  if (optPasses[1].value()) return 8;
  if (optPasses[2].value()) return 16;
  auto passes = Module1::ParsePassText(Custom_Text.text());
  if (passes && Module1::PassCountAllowed(*passes)) return static_cast<int>(*passes);
  if (tell) msgBox(LanguageTable[725], platform::kMbIconError);
  return std::nullopt;
}

Shredder frmMain::WipeSettings() {
  Shredder s;
  // Asked without a message; a custom count that is not valid falls back to 16, so the folder wipe
  // still gets a usable number.
  s.passes = PassCount(false).value_or(16);
  s.scattered = chkScatter.value() == 1;
  s.resetAttributes = chkAttributes.value() == 1;
  return s;
}

void frmMain::SetConfirmationOff(bool off) {
  Module1::WriteConfirmationOff(off);
  p_Dialog_ = off;
}

void frmMain::LockWindow(bool locked) {
  for (Control* c : std::initializer_list<Control*>{&FlexButton1, &FlexButton2, &FlexButton3, &FlexButton6, &cmdShred})
    c->setEnabled(!locked);
  // Unlocking turned everything on, so Back and Next are set again for the page; after a run on
  // page 3, Next goes off and Back stays on.
  if (!locked) FlexButton1.setEnabled(page_ < 3), FlexButton2.setEnabled(page_ > 0);
  cmdCancel.setEnabled(locked);
}

void frmMain::StartShred() {
  // The pump in the loop below lets clicks through, so this can be entered again while a run is
  // under way.
  if (running_) return;
  // Settled once, before anything is locked or cleared: an invalid count ends here with the old
  // results intact, and every file of the run gets the same number.
  auto passes = PassCount();
  if (!passes) return;
  running_ = true;
  cancel_ = false;
  LockWindow(true);
  Results.clear();
  // The paths come from the window's own list, never back from the list
  // control, which might hand back a cut or changed text.
  const int count = std::min(Files.count(), static_cast<int>(paths_.size()));
  for (int i = 0; i < count; ++i) {
    if (!Files.checked(i)) continue;
    const std::wstring path = paths_[i];
    // After a cancel the loop goes on, so each ticked file that was not reached still gets a row
    // that says so.
    std::wstring result = cancel_ ? L"not shredded: the run was cancelled" : cmdShredgo(path, *passes);
    int row = Results.addItem(path);
    Results.setSubItem(row, 1, result);
    Results.ensureVisible(row);
    platform::pump();
  }
  // Each result reads whole beside its path, which gives way to it (page 1
  // shows the paths whole).
  Results.autoSizeColumns(1);
  // With a result column of 3000 the path gets 8700 - 420 - 3000 = 5280. A result of 7000 would
  // leave 1280, so the path keeps its minimum of 8700 / 4 = 2175 and the list is wider than its
  // frame.
  Results.setColumnWidth(0, std::max(kResultsWidth / 4, kResultsWidth - kScrollBar - Results.columnWidth(1)));
  pbProgress.setVisible(false);
  lblCommon2.setVisible(false);
  running_ = false;
  LockWindow(false);
}

// Answers with the text for the file's row in Results. Each early return comes before the engine
// is called, and a missing file never gets as far as the question.
std::wstring frmMain::cmdShredgo(const std::wstring& fle, int passes) {
  if (fle.empty()) {
    msgBox(L"Please supply a file name before proceeding!", platform::kMbIconInformation, L"No File Selected!");
    return L"not shredded: no file name";
  }
  if (!clsShredder::File_Exists(fle)) {
    msgBox(L"File does not exist! Please select a proper file before proceeding!", platform::kMbIconInformation,
           L"Invalid Input!");
    return OutcomeText(ShredOutcome::Missing);
  }
  if (!p_Dialog_ && !Dialog.Ask(fle, this)) return L"not shredded: declined";
  // The same cShred serves every file, so all its inputs are set anew before each call.
  cShred.p_Attributes = chkAttributes.value() == 1;
  cShred.p_Scattered = chkScatter.value() == 1;
  cShred.p_Passes = passes;
  cShred.p_SourceFile = fle;
  ShredOutcome outcome = cShred.File_Shred();
  return outcome == ShredOutcome::Refused ? cShred.refusal : OutcomeText(outcome);
}

bool frmMain::onQueryUnload() { return !running_; }

void frmMain::onUnload() {
  if (!endAtOnce_) Module1::WriteUnloadMark();
}
