/*
 * Builds the main window in code and moves settings between its controls and the registry tables.
 * Loading fills the boxes from the registry; Optimize turns them into a plan of writes, saves a
 * backup, runs the plan in a modal progress window and reports the result. boxes_ pairs each table
 * index with its check box, which lets Settings and SetSettings treat the window's state as one
 * value. running_ blocks a second run, and closing, while a run is under way; restartFlag_ carries
 * the news of a successful write to the closing step.
 */
#include "netboost/SpeedSystemForm_win32.h"

#include "common/AdvancedRegistryCM.h"
#include "common/RegBackupFile.h"
#include "netboost/NetBoost_win32.h"
#include "netboost/ProcessingForm_win32.h"
#include "netboost/core/Optimizer.h"
#include "platform/shellextras.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "suitehub/imaging/PictureFile.h"

using namespace forms;
using namespace SpeedTables;
using NetBoost::Lang;

namespace {

constexpr Colour kWhite = 0xFFFFFF, kGreen = 0x008000, kGrey64 = 0x404040;
// The white panel that carries the two groups, and the network frame in it.
constexpr int kPanelLeft = 240, kPanelTop = 1440;
// Window coordinates, 240 + 4680 = 4920 and 1440 + 840 = 2280, so the frame follows when the panel
// is moved.
constexpr int kFrameLeft = kPanelLeft + 4680, kFrameTop = kPanelTop + 840;
// The number boxes show a value read from the registry whole, up to ten
// digits, and still end inside their group: each starts a little left of
// its designed place and its check box leaves it room.
constexpr int kNumberWidth = 1320;
// A numbered system box ends at 120 + 3000 = 3120, just short of this, and the number box ends at
// 3150 + 1320 = 4470, before the dividing line at 4560.
constexpr int kNumberLeft = 3150;       // in the panel, for Text1 and Text2; in the frame for Text3
constexpr int kNumberedBoxWidth = 3000;

FontSpec arial(double size, bool bold, bool underline = false) {
  return {.name = L"Arial", .size = size, .bold = bold, .underline = underline};
}

// How many failed writes the report lists by name.
constexpr std::size_t kListedFailures = 8;

}  // namespace

// Places the controls first and attaches the handlers last, so that none of them runs while the
// boxes get their first values. Nothing is read from the registry here; that waits for onLoad.
SpeedSystemForm::SpeedSystemForm() {
  Caption = L"Zentravio  PC Brizel 2009 -  Speed Up System";
  Width = 9765;
  Height = 7560;
  BorderStyle = Border::None;
  BackColor = 0x6B3D12;
  DragByBody = true;

  add(FlexButton1, {.Left = 9360, .Top = 50, .Width = 255, .Height = 255, .Caption = L"X", .ForeColor = kWhite,
                    .BackColor = kGrey64, .Style = 3});
  add(FlexButton2, {.Left = 9120, .Top = 50, .Width = 255, .Height = 255, .Caption = L"-", .ForeColor = kWhite,
                    .BackColor = kGrey64, .Style = 3});

  add(Label1, {.Left = kPanelLeft + 120, .Top = kPanelTop + 40, .Width = 9135, .Height = 270,
               .Caption = L"Optimize your registry for speed up your system.", .ForeColor = kGreen,
               .Font = arial(9.75, true), .Alignment = 2, .BackTransparent = true});
  add(Label2, {.Left = kPanelLeft + 120, .Top = kPanelTop + 400, .Width = 4200, .Height = 270,
               .Caption = L"System Optimize", .Font = arial(9.75, true), .BackTransparent = true});
  add(Label5, {.Left = kPanelLeft + 4680, .Top = kPanelTop + 400, .Width = 4500, .Height = 270,
               .Caption = L"Network - Internet Optimize", .Font = arial(9.75, true), .BackTransparent = true});
  add(Line1, {.Left = kPanelLeft + 4560, .Top = kPanelTop + 400, .Width = 0, .Height = 4400, .ForeColor = 0xC0C0C0});

  struct Design {
    CheckBox* box;
    const wchar_t* caption;
    bool checked;
  };
  // The order of the rows is the order on screen, as each one takes the next place down.
  const Design system[] = {
      {&EndHungUPCheck, L"Automatically End Hung Up Applications", true},
      {&EnaUDMA66Check, L"Enable UDMA66 Mode on Intel Chipsets", true},
      {&OptNetConCheck, L"Optimize Internet Connections", true},
      {&UnloadDllMemCheck, L"Force Windows to Unload DLLs From Memory", true},
      {&SpeedUpWinRefreshCheck, L"Speed Up windows refresh", true},
      {&SpeedUpBrowsRemoteCheck, L"Speed Up Browsing Remote Computer", true},
      {&SpeedUpNetPagesCheck, L"Speed Up loading Internet Explorer pages.", true},
      {&SpeedUpShutDownCheck, L"Speed Up Windows Shutdown.", true},
      {&SpeedUpMenuCheck, L"Speed Up the Menu Show Delay.", true},
      {&BootUPWinPrefetchCheck, L"Boot up the Windows Prefetcher Service.", true},
      {&Check1, L"Optimize I/O Page Lock Limit", false},
      {&Check2, L"Disable NT Executive Paging", false},
      {&Check3, L"Disable 8.3 Filename Creation", false},
      {&Check4, L"Disable NTFS Last Access Update", false},
      {&Check6, L"Explicitly Specify L2 Cache", false},
      {&Check7, L"CMOS/RealTimeClock Priority Boost", false},
      {&Check8, L"Clear PageFile at Shutdown", false},
  };
  // Rows are 240 apart: Check1, the eleventh, lands 720 + 10 * 240 = 3120 below the panel's top,
  // and Check6 at 4080. Text1 and Text2 have fixed places beside them, 3100 and 4060, so adding a
  // row above means moving those as well.
  int y = kPanelTop + 720;
  for (auto& d : system) {
    // The two boxes with a number box beside them leave it room.
    bool numbered = d.box == &Check1 || d.box == &Check6;
    add(*d.box, {.Left = kPanelLeft + 120, .Top = y, .Width = numbered ? kNumberedBoxWidth : 4300, .Height = 240,
                 .Caption = d.caption, .BackColor = kWhite, .Value = d.checked ? 1 : 0});
    y += 240;
  }
  // Digits are what NumberOf accepts; a box left empty gives it no number, and the write that
  // depends on it is dropped from the plan.
  Text1.DigitsOnly = Text2.DigitsOnly = Text3.DigitsOnly = true;
  Text1.Centred = Text2.Centred = Text3.Centred = true;
  Text1.MaxLength = 6;
  Text2.MaxLength = 4;
  Text3.MaxLength = 6;
  // Check1 and Check6 start unchecked, so their number boxes start hidden; the change handlers
  // below keep each pair in step.
  add(Text1, {.Left = kPanelLeft + kNumberLeft, .Top = kPanelTop + 3100, .Width = kNumberWidth, .Height = 270, .Visible = false});
  add(Text2, {.Left = kPanelLeft + kNumberLeft, .Top = kPanelTop + 4060, .Width = kNumberWidth, .Height = 270, .Visible = false});

  add(Image1, {.Left = kFrameLeft, .Top = kFrameTop, .Width = 240, .Height = 240});
  add(Label3, {.Left = kFrameLeft + 270, .Top = kFrameTop + 20, .Width = 1290, .Height = 240,
               .Caption = L"Recommended", .Font = arial(8, false), .BackTransparent = true});
  // The list leaves the label beside it room for its whole text.
  add(Combo1, {.Left = kFrameLeft + 1560, .Top = kFrameTop, .Width = 2970, .Height = 315, .Style = 2});
  // The positions matter: ApplyPreset receives the list index, with 0 for this prompt and 1 to 3
  // for the presets. ApplyCaptions fills the list again and has to keep the same order.
  for (const wchar_t* entry : {L"Select Your Connection type", L"Cable/DSL", L"DSL (PPPoE)", L"Dial Up"})
    Combo1.addItem(entry);
  const Design network[] = {
      {&Check9, L"Large TCP Window (RWIN) Support", false},   {&Check10, L"TCP Window Size (RWIN)", false},
      {&Check11, L"Enable MTU Auto Discovery", false},         {&Check12, L"Enable Selective Acknowledgement", false},
      {&Check13, L"Optimize Max Duplicate ACKs", false},       {&Check14, L"Network Adapter Onboard Processor", false},
      {&Check15, L"IE Max Connections Per Server", false},
  };
  // With steps of 315, Check10 in second place lands at 885, beside Text3's fixed 870.
  y = kFrameTop + 570;
  for (auto& d : network) {
    // The indent of 165 comes off the width, so Check10 ends 3000 from the frame's left edge and
    // stays clear of Text3 at 3150.
    add(*d.box, {.Left = kFrameLeft + 165, .Top = y, .Width = d.box == &Check10 ? kNumberedBoxWidth - 165 : 3450,
                 .Height = 240, .Caption = d.caption,
                 .BackColor = kWhite});
    y += 315;
  }
  add(Text3, {.Left = kFrameLeft + kNumberLeft, .Top = kFrameTop + 870, .Width = kNumberWidth, .Height = 270, .Caption = L"8760",
              .Visible = false});

  // The gradient button takes its look from a property bag. The caption given here lasts until
  // ApplyCaptions replaces it with language entry 670.
  PropertyBag design;
  design.write(L"Font", FontSpec{L"Tahoma", 14.25, true});
  design.write(L"Caption", std::wstring(L"Optimize and speed up Internet-Network Connections"));
  design.write(L"ForeColor", std::int32_t{16777215});
  design.write(L"CaptionHighLite", true);
  design.write(L"CaptionHighLiteColor", std::int32_t{14737632});
  design.write(L"IconHighLiteColor", std::int32_t{3977354});
  design.write(L"PictureAlignment", std::int32_t{2});
  design.write(L"Style", std::int32_t{2});
  design.write(L"Checked", false);
  design.write(L"ColorButtonUp", std::int32_t{128});
  design.write(L"ColorButtonHover", std::int32_t{160});
  design.write(L"ColorButtonDown", std::int32_t{240});
  design.write(L"ColorBright", std::int32_t{255});
  design.write(L"BorderBrightness", std::int32_t{0});
  design.write(L"ColorScheme", std::int32_t{4});
  design.write(L"DisplayHand", true);
  add(OptSystemCB, {.Left = 120, .Top = 6480, .Width = 9495, .Height = 495, .ToolTipText = L"Start the optimization"});
  OptSystemCB.readProperties(design);
  ResetCounterL.WordWrap = false;
  // Placed so that its whole text fits inside the window.
  add(ResetCounterL, {.Left = 7980, .Top = 7200, .Width = 1700, .Height = 240, .Caption = L"Windows Default",
                      .ForeColor = kWhite, .Font = arial(8.25, true, true),
                      .ToolTipText = L"Restore the the default settings", .BackTransparent = true});

  // The order has to follow SpeedTables::Box, whose values index this array. Settings and
  // SetSettings pair boxes_[b] with Checked[b], so two entries swapped here would make one box
  // carry out the other's tweak.
  boxes_ = {&EndHungUPCheck, &EnaUDMA66Check, &OptNetConCheck, &UnloadDllMemCheck, &SpeedUpWinRefreshCheck,
            &SpeedUpBrowsRemoteCheck, &SpeedUpNetPagesCheck, &SpeedUpShutDownCheck, &SpeedUpMenuCheck,
            &BootUPWinPrefetchCheck, &Check1, &Check2, &Check3, &Check4, &Check6, &Check7, &Check8,
            &Check9, &Check10, &Check11, &Check12, &Check13, &Check14, &Check15};

  // The close glyph ends the program at once: closing from here asks
  // nothing, so the restart is not offered.
  FlexButton1.onClick = [this] { close(); };
  FlexButton2.onClick = [this] { minimize(); };
  OptSystemCB.button().onClick = [this] { Optimize(); };
  ResetCounterL.onClick = [this] { WindowsDefault(); };
  Combo1.onClick = [this] { Combo1_Click(); };
  // Hiding the number box keeps its text, so checking the box again brings the number back. While
  // the box is unchecked, Plan does not use the number.
  Check1.onChange = [this] { Text1.setVisible(Check1.value() == 1); };
  Check6.onChange = [this] { Text2.setVisible(Check6.value() == 1); };
  // A network box changed by hand may no longer match the chosen connection type, so the list goes
  // back to its prompt. Check10 is wired separately because it also shows and hides Text3.
  for (CheckBox* b : {&Check9, &Check11, &Check12, &Check13, &Check14, &Check15})
    b->onChange = [this] { networkBoxChanged(); };
  Check10.onChange = [this] {
    networkBoxChanged();
    Text3.setVisible(Check10.value() == 1);
  };
}

void SpeedSystemForm::onLoad() {
  ApplyCaptions();
  setPicture(PictureFile::Load(NetBoost::ProgramFolder() + L"\\netboost.png"));
  Image1.setPicture(PictureFile::Load(NetBoost::ProgramFolder() + L"\\netboost_rec.png"));
  restartFlag_ = false;
  // The boxes as designed are the starting point. ReadCurrent only switches boxes on, so one that
  // is checked by design stays checked whatever the registry holds.
  SetSettings(ReadCurrent(Settings()));
}

// Runs at load and can run again once the language table is filled, so it replaces texts and
// leaves the boxes' states alone.
void SpeedSystemForm::ApplyCaptions() {
  const std::pair<int, Control*> texts[] = {
      {650, &Label1},          {651, &Label2},          {652, &Label5},         {653, &EndHungUPCheck},
      {654, &EnaUDMA66Check},  {655, &OptNetConCheck},  {656, &UnloadDllMemCheck}, {657, &SpeedUpWinRefreshCheck},
      {658, &SpeedUpBrowsRemoteCheck}, {659, &SpeedUpNetPagesCheck}, {660, &SpeedUpShutDownCheck},
      {661, &SpeedUpMenuCheck}, {662, &BootUPWinPrefetchCheck}, {663, &Check1}, {664, &Check2}, {665, &Check3},
      {666, &Check4},          {667, &Check6},          {668, &Check7},         {669, &Check8},
      {671, &Label3},          {672, &Check9},          {673, &Check10},        {674, &Check11},
      {675, &Check12},         {676, &Check13},         {677, &Check14},        {678, &Check15},
      {679, &ResetCounterL},
  };
  // Entry 670 is absent from the table because it belongs to the gradient button, which gets it in
  // the next statement.
  for (auto& [entry, control] : texts) control->setCaption(Lang(entry));
  OptSystemCB.setCaption(Lang(670));
  // The list's first entry carries the language's text; the choice stays.
  int chosen = Combo1.listIndex();
  // Clearing the list loses the selection, which is why the index was taken beforehand and is put
  // back after the refill.
  Combo1.clear();
  for (const std::wstring& entry : {Lang(680), std::wstring(L"Cable/DSL"), std::wstring(L"DSL (PPPoE)"),
                                    std::wstring(L"Dial Up")})
    Combo1.addItem(entry);
  Combo1.setListIndex(chosen);
}

// Takes the number boxes as raw text, even hidden or empty ones; they are parsed only when Plan
// needs a number.
SpeedTables::Settings SpeedSystemForm::Settings() {
  SpeedTables::Settings s;
  for (int b = 0; b < kBoxCount; ++b) s.Checked[b] = boxes_[b]->value() == 1;
  s.Text1 = Text1.text();
  s.Text2 = Text2.text();
  s.Text3 = Text3.text();
  s.Combo = Combo1.listIndex();
  return s;
}

// The list comes last: a change handler run by a network box puts it at entry 0, and s.Combo has
// to win over that.
void SpeedSystemForm::SetSettings(const SpeedTables::Settings& s) {
  Text1.setText(s.Text1);
  Text2.setText(s.Text2);
  Text3.setText(s.Text3);
  for (int b = 0; b < kBoxCount; ++b) boxes_[b]->setValue(s.Checked[b] ? 1 : 0);
  Combo1.setListIndex(s.Combo);
}

void SpeedSystemForm::networkBoxChanged() { Combo1.setListIndex(0); }

// Works out the preset on a copy and then shows the copy, so the choice of the list can itself
// come back as 0 when the preset changed a box.
void SpeedSystemForm::Combo1_Click() {
  SpeedTables::Settings s = Settings();
  ApplyPreset(s, Combo1.listIndex());
  SetSettings(s);
}

// Sets the boxes and runs Optimize at once, with the same backup and report as a click on the
// button. The call needs its namespace, as this method hides the function of the same name.
void SpeedSystemForm::WindowsDefault() {
  SpeedTables::Settings s = Settings();
  SpeedTables::WindowsDefault(s);
  SetSettings(s);
  Optimize();
}

void SpeedSystemForm::Optimize() {
  if (running_) return;
  running_ = true;
  // The plan is made once and serves both the backup and the run, so the file covers the very
  // writes that follow, even if a box were to change in between.
  auto plan = SpeedTables::Plan(Settings());
  // The values as they are now go into a file first; without it nothing is
  // changed.
  std::wstring path = RegBackupFile::FreePath(NetBoost::BackupFolder(), L"netboost", platform::system().localTime());
  if (!RegBackupFile::Save(path, Optimizer::BackupText(plan))) {
    platform::messageBox(Lang(683) + L"\r\n\r\n" + path, L"", platform::kMbOk | platform::kMbIconError);
    // Each way out has to clear running_, or the window could neither optimize again nor close.
    running_ = false;
    return;
  }
  // Recorded only after the file was saved, so a failed save leaves the previous path in place.
  lastBackup_ = path;
  // The window works on its own copy of the plan. It finishes the remaining writes before it
  // closes, so the outcome is complete once showModal returns.
  ProcessingForm progress(plan);
  progress.showModal(this);
  const auto& outcome = progress.Outcome();
  // Skipped or refused writes alone ask for no restart. The flag stays set over later runs that
  // write nothing.
  if (outcome.Written > 0) restartFlag_ = true;
  if (!outcome.Failures.empty()) {
    std::wstring list;
    // With 11 failures the report names eight and ends with the total, 11, not with the three left
    // out.
    for (std::size_t i = 0; i < outcome.Failures.size() && i < kListedFailures; ++i) {
      const auto& f = outcome.Failures[i];
      // Creating or deleting a key has no value name, so the key stands alone there without a
      // trailing backslash.
      list += L"\r\n" + f.Step.Key + (f.Step.Name.empty() ? L"" : L"\\" + f.Step.Name) + L"  (" +
              AdvancedRegistryCM::ErrorText(f.Code) + L")";
    }
    if (outcome.Failures.size() > kListedFailures)
      list += L"\r\n... (" + std::to_wstring(outcome.Failures.size()) + L")";
    platform::messageBox(Lang(682) + L"\r\n" + list, L"", platform::kMbOk | platform::kMbIconError);
  }
  // The backup's path is shown whether or not anything was written, after the message about
  // failures if there was one.
  std::wstring where = Lang(681) + L"\r\n" + path;
  if (outcome.Written > 0)
    platform::messageBox(L"A system reboot is necessary for changes to take effect.\r\n\r\n" + where, L"",
                         platform::kMbOk | platform::kMbIconWarning);
  else
    platform::messageBox(where, L"", platform::kMbOk | platform::kMbIconInformation);
  // Cleared only after the last message, so the window refuses to close while the report is still
  // up.
  running_ = false;
}

// Refusing to close during a run keeps the form alive for Optimize, which still uses its members.
// Otherwise the window closes whatever the answer to the restart prompt is.
bool SpeedSystemForm::onQueryUnload() {
  if (running_) return false;
  // Programs may still ask their user to save: the restart does not force
  // them closed.
  if (restartFlag_) platform::shellExtras().restartPrompt(reinterpret_cast<platform::WindowId>(hwnd()), false);
  return true;
}
