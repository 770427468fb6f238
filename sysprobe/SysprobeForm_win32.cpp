/*
 * Builds and runs the borderless computer information window with its five tabs. place adds the
 * controls, wires their handlers and records in pages_ which tab owns which control; showTab uses
 * that record to show one page at a time. Figures are read from the platform when a tab is opened
 * or a timer fires and go straight into labels and lists, and the saved reports are read back from
 * those controls. Two slow jobs must not freeze the window: the public address comes from a worker
 * thread, and the hardware scan pumps messages as it goes.
 */
#include "sysprobe/SysprobeForm_win32.h"

#include <algorithm>
#include <thread>

#include "common/LanguageChoice.h"
#include "common/TextFile.h"
#include "common/modLanguage.h"
#include "forms/Dialogs.h"
#include "platform/environment.h"
#include "platform/shellextras.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "platform/winfacts.h"
#include "suitehub/imaging/PictureFile.h"
#include "sysprobe/core/DriveList.h"
#include "sysprobe/core/GetInfomation.h"
#include "sysprobe/core/ProfileList.h"
#include "sysprobe/core/PublicAddress.h"
#include "sysprobe/core/ReportFile.h"

using namespace forms;

namespace {

constexpr Colour kPanel = 0xF4F0EC, kDarkGrey = 0x404040, kBlue = 0xA04010;
// The tab control's area; the controls of a page are placed relative to it.
constexpr int kTabLeft = 240, kTabTop = 1200, kTabWidth = 9255, kTabHeight = 5775, kTabsStrip = 360;
// Where a hardware scan shows its wait panel, within the tab control.
constexpr int kWaitLeft = 2500, kWaitTop = 2500;

FontSpec tahoma(double size, bool bold = false) { return {.name = L"Tahoma", .size = size, .bold = bold}; }

// The System Info rows: design caption, caption entry, and the row's top.
struct InfoCaption {
  const wchar_t* design;
  int entry;
};
// The position is also the index into captionLabels and valueLabels, so the order must agree with
// the names used there, such as Ram and WanAddress. Entry 905 is not a row: ApplyCaptions gives it
// to Label17.
constexpr InfoCaption kInfoCaptions[14] = {
    {L"Processor :", 896},           {L"Number of processors :", 897},  {L"System Drive :", 898},
    {L"Wan Ip Address :", 899},      {L"Network Ip Address :", 900},    {L"Screen Resolution :", 901},
    {L"Operating System :", 902},    {L"Total Physical Memory (RAM) :", 903},
    {L"Free Physical Memory (RAM) :", 906}, {L"Total Paging File :", 907}, {L"Free Paging File :", 908},
    {L"Number of running programs :", 909}, {L"Printer :", 910},         {L"DirectX Version :", 911},
};

constexpr const wchar_t* kTabNames[5] = {L"  Computer Profile  ", L"  System Info  ", L"  Drives Space  ",
                                         L"  Processes  ", L"  Hardware information  "};

constexpr wchar_t kEmptyBins[] =
    L"Empty the recycle bins of all drives? Every file in them is deleted for good.";
constexpr wchar_t kEndOne[] = L"End the selected process? What it has not saved is lost.";
constexpr wchar_t kEndSeveral[] = L"End the selected processes? What they have not saved is lost.";

constexpr wchar_t kReportTitle[] = L"Make Log File...";
constexpr wchar_t kReportFilter[] = L"Text File (*.txt)|*.txt|";

}  // namespace

SysprobeForm::SysprobeForm(SysprobeProgram& program) : program_(program) {
  Caption = L"Computer information";
  Width = 9735;
  Height = 7425;
  // Without a border there is no title bar, so dragging by the body and the x and _ buttons that
  // place adds stand in for one.
  BorderStyle = Border::None;
  MaxButton = false;
  DragByBody = true;
  TopMost = true;
  BackColor = kPanel;
  place();
}

void SysprobeForm::place() {
  add(FlexButton3, {.Left = 9360, .Top = 50, .Width = 240, .Height = 255, .Caption = L"x", .Style = 2});
  add(FlexButton4, {.Left = 9120, .Top = 50, .Width = 240, .Height = 255, .Caption = L"_", .Style = 2});
  add(SSTab1, {.Left = kTabLeft, .Top = kTabTop, .Width = kTabWidth, .Height = kTabsStrip});
  for (auto* name : kTabNames) SSTab1.addTab(name);
  // The page background starts 30 twips up under the tab strip and is 30 higher in return, which
  // leaves its bottom edge at kTabTop + kTabHeight = 6975.
  add(TabArea, {.Left = kTabLeft, .Top = kTabTop + kTabsStrip - 30, .Width = kTabWidth,
                .Height = kTabHeight - kTabsStrip + 30, .BackColor = kPanel});

  // The props are taken by value because the offset is added to them: List1 asks for 120, 360 and
  // lands at 360, 1560 on the form. A control that is not entered in pages_ is left alone by
  // showTab.
  auto page = [&](int tab, Control& control, Props props) {
    props.Left += kTabLeft;
    props.Top += kTabTop;
    add(control, props);
    pages_[tab].push_back(&control);
  };
  const FontSpec text = tahoma(8.25), bold = tahoma(8.25, true);

  // Tab 0
  page(0, List1, {.Left = 120, .Top = 360, .Width = 9015, .Height = 4545, .BackColor = 0xFFFFFF,
                  .Font = FontSpec{.name = L"Courier New", .size = 9}});
  Text2.Locked = true;
  Text2.Border = false;
  page(0, Text2, {.Left = 120, .Top = 4960, .Width = 9015, .Height = 255, .BackColor = kPanel, .Font = text});
  page(0, FlexButton1, {.Left = 120, .Top = 5280, .Width = 9015, .Height = 375,
                        .Caption = L"Save Log File of Computer Profile", .Font = bold, .Style = 3});
  // Tab 1
  for (int i = 0; i < 14; ++i) {
    const int top = 600 + 360 * i;
    page(1, captionLabels[i], {.Left = 360, .Top = top, .Width = 4200, .Height = 255,
                               .Caption = kInfoCaptions[i].design, .ForeColor = kDarkGrey, .Font = bold,
                               .BackTransparent = true});
    // The memory figures stop short of the free-memory bar beside them; the
    // bar and its label stand 720 twips further right than the first design
    // put them, so that the figures of today's memory sizes fit.
    const int width = (i == Ram || i == RamFree) ? 1700 : 4400;
    page(1, valueLabels[i], {.Left = 4680, .Top = top, .Width = width, .Height = 255, .ForeColor = kBlue,
                             .Font = text, .BackTransparent = true});
  }
  page(1, Label17, {.Left = 6480, .Top = 3240, .Width = 2535, .Height = 255, .Caption = L"Free Memory",
                    .Font = text, .BackTransparent = true});
  // The bar begins 100 twips past the narrowed memory figures, which end at 4680 + 1700 = 6380.
  page(1, ProgressBar1, {.Left = 6480, .Top = 3495, .Width = 2535, .Height = 195});
  page(1, FlexButton2, {.Left = 6000, .Top = 5280, .Width = 3135, .Height = 375,
                        .Caption = L"Save log file of System Info", .Font = bold, .Style = 3});
  // Tab 2
  page(2, lvwHD, {.Left = 120, .Top = 360, .Width = 9015, .Height = 4815, .Font = text});
  page(2, Command2, {.Left = 6000, .Top = 5280, .Width = 3135, .Height = 375, .Caption = L"Empty The Recycle Bin",
                     .Font = bold, .Style = 3});
  // Tab 3
  LvW.MultiSelect = true;
  page(3, LvW, {.Left = 120, .Top = 360, .Width = 9015, .Height = 4575, .Font = text});
  page(3, LabelProcesses, {.Left = 120, .Top = 5040, .Width = 2900, .Height = 255, .Caption = L"Total Processes :",
                           .Font = bold, .BackTransparent = true});
  page(3, Processeslbl, {.Left = 3120, .Top = 5040, .Width = 1500, .Height = 255, .Font = bold,
                         .BackTransparent = true});
  page(3, Command1, {.Left = 4800, .Top = 5040, .Width = 2055, .Height = 375, .Caption = L"Refresh List",
                     .Font = bold, .Style = 3});
  page(3, terminateprocess, {.Left = 7080, .Top = 5040, .Width = 2055, .Height = 375,
                             .Caption = L"Terminate Selected", .Font = bold, .Style = 3});
  // The processor meter lies below the tab area: it is kept current but not
  // seen.
  add(Label2, {.Left = 240, .Top = 6000 + kTabTop, .Width = 1500, .Height = 255, .Caption = L"CPU Usage",
               .Visible = false});
  add(ProgressBar2, {.Left = 2040, .Top = 5880 + kTabTop, .Width = 6255, .Height = 375, .Visible = false});
  add(CPUPercentage, {.Left = 7200, .Top = 6000 + kTabTop, .Width = 900, .Height = 255, .Visible = false});
  // Tab 4
  page(4, Label21, {.Left = 120, .Top = 400, .Width = 4275, .Height = 255, .Caption = L"Hardware list:",
                    .Font = text, .BackTransparent = true});
  page(4, trvComputer, {.Left = 120, .Top = 720, .Width = 4275, .Height = 4275, .Font = text});
  // The form draws the frame under its labels, so that a label's repaint
  // never leaves a gap in the frame's border.
  page(4, fraProperties, {.Left = 4560, .Top = 480, .Width = 4515, .Height = 4695, .Caption = L"Device properties:",
                          .BackColor = kPanel, .Font = text});
  // Positions here are relative to the frame, so the tab offset is not added. The children still
  // go into pages_ and are switched with the page in their own right.
  auto inFrame = [&](Control& control, const Props& props) {
    fraProperties.add(control, props);
    pages_[4].push_back(&control);
  };
  // "Gerät": the escape keeps the text right whatever character set the
  // compiler assumes.
  inFrame(Label20, {.Left = 120, .Top = 300, .Width = 4275, .Height = 255, .Caption = L"Ger\u00e4t", .Font = text,
                    .BackTransparent = true});
  txtDevice.Locked = true;
  inFrame(txtDevice, {.Left = 120, .Top = 600, .Width = 4275, .Height = 315, .Font = text});
  inFrame(Label19, {.Left = 120, .Top = 1020, .Width = 4275, .Height = 240, .Caption = L"Ger\u00e4t", .Font = text,
                    .BackTransparent = true});
  inFrame(lsvProperties, {.Left = 120, .Top = 1260, .Width = 4275, .Height = 3195, .Font = text});
  page(4, cmdRefresh, {.Left = 720, .Top = 5280, .Width = 8115, .Height = 345, .Caption = L"Start Hardware Scan",
                       .Font = text});

  // The wait panel belongs to no page: a scan shows it over the current one.
  add(picWait, {.Left = kTabLeft + kWaitLeft, .Top = kTabTop + kWaitTop, .Width = 4275, .Height = 1635,
                .Visible = false, .BackColor = kPanel});
  picWait.add(Label18, {.Left = 120, .Top = 120, .Width = 4035, .Height = 495,
                        .Caption = L"Bitte warten Sie auf die Erkennung der Hardware...", .Font = bold, .Alignment = 2,
                        .BackTransparent = true});
  picWait.add(prbDetecting, {.Left = 120, .Top = 720, .Width = 4035, .Height = 315});
  picWait.add(Shape2, {.Left = 0, .Top = 0, .Width = 4275, .Height = 1635});

  // Timer1 reads the processor and Timer3 the paging file once a second; Timer4 fires once to
  // begin the first hardware scan. The disabled ones are started where they are needed: Timer2
  // once after processes were ended, RAMtimer by FillSystemInfo and AddressTimer with an address
  // fetch.
  add(Timer1, {.Interval = 1000});
  add(Timer4, {.Interval = 500});
  add(Timer2, {.Interval = 1000, .Enabled = false});
  add(Timer3, {.Interval = 1000});
  add(RAMtimer, {.Interval = 1000, .Enabled = false});
  add(AddressTimer, {.Interval = 100, .Enabled = false});
  AddressTimer.onTimer = [this] { AddressTimer_Timer(); };

  // Each column is 9255 / 5 - 60 = 1791 twips and the last one 60 less: together 8895, inside the
  // list's 9015.
  for (int i = 0; i < 5; ++i) lvwHD.addColumn(L"", kTabWidth / 5 - (i == 4 ? 60 : 0) - 60);
  LvW.addColumn(L"", 9015 * 3 / 4);
  LvW.addColumn(L"", 9015 / 4 - 120);
  // The property list's headers are German in every language; the language
  // file has no entries for them ("Schlüssel": the escape keeps the text
  // right whatever character set the compiler assumes).
  lsvProperties.addColumn(L"Schl\u00fcssel", 4275 / 2 - 40);
  lsvProperties.addColumn(L"Wert", 4275 / 2 - 40);

  FlexButton3.onClick = [] { PostQuitMessage(0); };
  FlexButton4.onClick = [this] { minimize(); };
  SSTab1.onChange = [this] { SSTab1_Click(); };
  List1.onClick = [this] {
    if (int i = List1.listIndex(); i >= 0) Text2.setText(List1.list(i));
  };
  FlexButton1.onClick = [this] { SaveProfileLog(); };
  FlexButton2.onClick = [this] { SaveSystemInfoLog(); };
  Command1.onClick = [this] { processeslisting(); };
  terminateprocess.onClick = [this] { terminateprocess_Click(); };
  Command2.onClick = [this] {
    // Emptying cannot be undone: the user confirms first, and Enter says No.
    if (msgBox(kEmptyBins, platform::kMbYesNo | platform::kMbIconQuestion | platform::kMbDefButton2) ==
        platform::kIdYes)
      platform::shellExtras().emptyRecycleBin(reinterpret_cast<platform::WindowId>(hwnd()));
  };
  Timer1.onTimer = [this] { Timer1_Timer(); };
  Timer2.onTimer = [this] {
    processeslisting();
    Timer2.setEnabled(false);
  };
  Timer3.onTimer = [this] { showPagingFile(); };
  RAMtimer.onTimer = [this] { RAMtimer_Timer(); };
  Timer4.onTimer = [this] {
    // It stops itself first because the scan pumps messages, and a tick arriving meanwhile would
    // come back in here. Afterwards the window stands on the hardware tab; showTab is called
    // directly, so the page is switched whatever setSelectedTab triggers.
    Timer4.setEnabled(false);
    cmdRefresh_Click();
    SSTab1.setSelectedTab(4);
    showTab();
  };
  cmdRefresh.onClick = [this] { cmdRefresh_Click(); };
  trvComputer.onNodeClick = [this](TreeView::Node node) { trvComputer_NodeClick(node); };
}

void SysprobeForm::onLoad() {
  setPicture(PictureFile::Load(program_.folder + L"\\sys_skin.png"));
  ApplyCaptions();
  Timer1_Timer();  // the first reading
  TAB1INFOS();
  showPagingFile();
  // Needed once at the start, since place puts the controls of all five pages into the same area
  // and hides none of them.
  showTab();
}

// The second callback fetches text 137 only when it is called, so it reads whatever texts are
// loaded by then. Captions and profile lines are built from the texts, so both are made again;
// TAB1INFOS appends, hence the clear.
void SysprobeForm::LoadLanguage() {
  LanguageChoice::LoadStartupLanguage(
      program_.folder,
      [this](std::wstring_view path) { return modLanguage::LoadLanguageFile(path, program_.texts); },
      [this] { return T(137); });
  ApplyCaptions();
  List1.clear();
  TAB1INFOS();
}

void SysprobeForm::ApplyCaptions() {
  // An entry that the language file left empty keeps the control's own
  // text: without a file, Refresh List and Terminate Selected must not turn
  // into two blank buttons.
  using LanguageChoice::TextOr;
  // The fallback is the caption the control has now, so a second run after the language load
  // replaces only what has an entry.
  auto caption = [this](Control& control, int entry) { control.setCaption(TextOr(T(entry), control.caption())); };
  for (int i = 0; i < 5; ++i) SSTab1.setTabCaption(i, TextOr(T(880 + i), kTabNames[i]));
  caption(FlexButton1, 885);
  caption(LabelProcesses, 886);
  caption(Label2, 887);
  caption(Command1, 888);
  caption(terminateprocess, 889);
  caption(cmdRefresh, 890);
  caption(fraProperties, 891);
  caption(Label21, 892);
  caption(Command2, 894);
  caption(FlexButton2, 895);
  for (int i = 0; i < 14; ++i) captionLabels[i].setCaption(TextOr(T(kInfoCaptions[i].entry), kInfoCaptions[i].design));
  caption(Label17, 905);
  for (int i = 0; i < 5; ++i) lvwHD.setColumnText(i, T(942 + i));
  LvW.setColumnText(0, T(883));
  LvW.setColumnText(1, T(948));
  valueLabels[WanAddress].setCaption(AddressFailureText(program_.texts));
  // Tested before the colon is added, since an empty entry would otherwise leave a lone colon on
  // the label.
  if (!T(947).empty()) Label20.setCaption(T(947) + L":");
}

void SysprobeForm::SSTab1_Click() {
  showTab();
  switch (SSTab1.selectedTab()) {
    case 0:
      List1.clear();
      TAB1INFOS();
      RAMtimer.setEnabled(false);
      break;
    case 1:
      FillSystemInfo();
      break;
    case 2:
      // The drives are read on the first visit only; later visits show the same rows.
      if (!drivesFilled_) {
        FillListview();
        drivesFilled_ = true;
      }
      break;
    case 3:
      processeslisting();
      break;
    default:
      break;
  }
}

// Sets the controls of all pages, not just those of the tab being left, so the result does not
// depend on what was shown before. Controls outside pages_, such as the wait panel and the
// processor meter, keep their state.
void SysprobeForm::showTab() {
  const int current = SSTab1.selectedTab();
  for (auto& [tab, controls] : pages_)
    for (Control* c : controls) c->setVisible(tab == current);
}

// Appends to List1 without clearing it, so a caller that refills the list clears it first.
void SysprobeForm::TAB1INFOS() {
  GetInfomation facts;
  auto name = platform::environment().computerName();
  for (auto& line : ProfileLines(program_.texts, facts, platform::probe().uptimeMs(), name)) List1.addItem(line);
  Timer1.setEnabled(true);
}

// Runs on each visit to tab 1. Local readings are shown at once, the memory figures come with the
// next tick of RAMtimer, and the public address arrives later through AddressTimer_Timer.
void SysprobeForm::FillSystemInfo() {
  std::wstring error;
  valueLabels[LocalAddress].setCaption(platform::probe().localAddress(error).value_or(std::wstring()));
  showPagingFile();
  valueLabels[DirectX].setCaption(GetDirectXVersion());
  valueLabels[Printer].setCaption(ReadRegistryValue(L"HKEY_CURRENT_USER\\Printers\\DeviceOld"));
  valueLabels[Programs].setCaption(ReadRegistryValue(L"HKEY_CURRENT_USER\\SessionInformation\\ProgramCount"));
  valueLabels[Processors].setCaption(GetInfomation::Environment(L"Number_Of_Processors"));
  valueLabels[SystemDrive].setCaption(GetInfomation::Environment(L"SystemDrive"));
  RAMtimer.setEnabled(true);
  valueLabels[Screen].setCaption(ScreenModeText(platform::probe().displayMode()));
  if (auto windows = WindowsText(platform::windowsVersion())) valueLabels[Windows].setCaption(*windows);
  std::wstring processor = ReadRegistryValue(
      L"HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0\\ProcessorNameString");
  valueLabels[Processor].setCaption(TextFile::TrimSpaces(processor));
  refresh();
  // The page is fetched on a worker thread, so the window never waits for
  // the network; the address shows when it comes. A visit during a fetch
  // waits for that fetch.
  if (address_) return;
  valueLabels[WanAddress].setCaption(L"...");
  address_ = std::make_shared<AddressFetch>();
  // The thread shares ownership of the AddressFetch and captures nothing of the form, so it may
  // finish after the form is gone. The fetch comes before the lock: a lock held across the network
  // call would make AddressTimer_Timer, and with it the window, wait.
  std::thread([fetch = address_, url = AddressPage()] {
    auto address = FetchPublicAddress(url);
    std::lock_guard<std::mutex> hold(fetch->lock);
    fetch->address = std::move(address);
    // Set under the same lock as the address, so whoever sees done also sees the finished address.
    fetch->done = true;
  }).detach();
  AddressTimer.setEnabled(true);
}

void SysprobeForm::AddressTimer_Timer() {
  if (!address_) return AddressTimer.setEnabled(false);
  std::optional<std::wstring> address;
  {
    // The copy is made under the lock, whose scope ends before the reset below: resetting may
    // destroy the AddressFetch with its mutex, which must not be held at that moment.
    std::lock_guard<std::mutex> hold(address_->lock);
    if (!address_->done) return;
    address = address_->address;
  }
  address_.reset();
  AddressTimer.setEnabled(false);
  valueLabels[WanAddress].setCaption(address.value_or(AddressFailureText(program_.texts)));
}

void SysprobeForm::showPagingFile() {
  platform::MemoryStatus memory;
  // When the status cannot be read, the labels keep their last figures instead of showing zeros.
  if (!platform::machine().memoryStatus(memory)) return;
  const NumberFormat format = NumberFormat::User();
  valueLabels[PagingTotal].setCaption(PagingText(memory.totalPageFile, format));
  valueLabels[PagingFree].setCaption(PagingText(memory.availPageFile, format));
}

void SysprobeForm::RAMtimer_Timer() {
  platform::MemoryStatus memory;
  if (!platform::machine().memoryStatus(memory)) return;
  const NumberFormat format = NumberFormat::User();
  // The bar takes int values, so both figures go in as KB and are capped: 16 GB is 16777216 KB,
  // and the cap is met only at 2 TB.
  const int totalKb = static_cast<int>(std::min<std::uint64_t>(memory.totalPhys / 1024, 0x7FFFFFFF));
  ProgressBar1.setRange(0, totalKb);
  ProgressBar1.setValue(static_cast<int>(std::min<std::uint64_t>(memory.availPhys / 1024, 0x7FFFFFFF)));
  valueLabels[Ram].setCaption(MemoryText(memory.totalPhys, format));
  valueLabels[RamFree].setCaption(MemoryText(memory.availPhys, format));
}

void SysprobeForm::FillListview() {
  lvwHD.clear();
  const NumberFormat format = NumberFormat::User();
  for (auto& row : DriveRows(platform::probe().fixedDrives(), format)) {
    int index = lvwHD.addItem(row[0]);
    for (int c = 1; c < 5; ++c) lvwHD.setSubItem(index, c, row[static_cast<std::size_t>(c)]);
  }
}

// Rebuilds listed_ and the rows of LvW together and in the same order, because
// terminateprocess_Click finds the process of row i in listed_[i]. A failed reading gives an empty
// list and a count of 0, not the rows of an earlier reading.
void SysprobeForm::processeslisting() {
  LvW.clear();
  listed_.clear();
  if (std::vector<platform::ProcessEntry> running; platform::machine().processes(running)) listed_ = std::move(running);
  for (auto& p : listed_) {
    int index = LvW.addItem(p.exeName);
    LvW.setSubItem(index, 1, std::to_wstring(p.id));
  }
  Processeslbl.setCaption(std::to_wstring(listed_.size()));
}

void SysprobeForm::terminateprocess_Click() {
  // Ending a program loses what it has not saved: the user confirms first.
  int chosen = 0;
  // Counted first, because the number decides whether to ask at all and which question fits.
  // Bounding by listed_.size() as well keeps the index inside the vector.
  for (int i = 0; i < LvW.count() && i < static_cast<int>(listed_.size()); ++i) chosen += LvW.selected(i) ? 1 : 0;
  if (chosen > 0 && msgBox(chosen == 1 ? kEndOne : kEndSeveral,
                           platform::kMbYesNo | platform::kMbIconWarning | platform::kMbDefButton2) != platform::kIdYes)
    return;
  for (int i = 0; i < LvW.count() && i < static_cast<int>(listed_.size()); ++i) {
    if (!LvW.selected(i)) continue;
    auto& p = listed_[static_cast<std::size_t>(i)];
    // A refusal is reported for that process alone, and the loop goes on with the next one.
    std::wstring error = platform::machine().endProcess(p.id, p.exeName);
    if (!error.empty()) msgBox(p.exeName + L" (" + std::to_wstring(p.id) + L"): " + error, platform::kMbOk);
  }
  // A process may take a moment to disappear after it was ended, so the list is read now and, by
  // Timer2, again a second later.
  processeslisting();
  Timer2.setEnabled(true);
}

void SysprobeForm::Timer1_Timer() {
  platform::ProcessorTimes times;
  // A failed reading is passed on as no value. While Sample has no percentage to give, the meter
  // keeps its last figure.
  auto percent = cpu_.Sample(platform::machine().processorTimes(times) ? std::optional(times) : std::nullopt);
  if (!percent) return;
  ProgressBar2.setValue(*percent);
  CPUPercentage.setCaption(std::to_wstring(*percent) + L"%");
}

void SysprobeForm::cmdRefresh_Click() {
  // Messages run between the classes; a second scan waits for this one.
  if (scanning_) return;
  // Set before doEvents can run: from then on the user can press buttons and timers fire, and a
  // second scan would clear the tree under this one.
  scanning_ = true;
  cmdRefresh.setEnabled(false);
  trvComputer.setEnabled(false);
  trvComputer.clear();
  // devices_ is keyed by tree nodes, so it is emptied together with the tree; old keys would stand
  // for nodes that no longer exist.
  devices_.clear();
  prbDetecting.setValue(0);
  picWait.move(kTabLeft + kWaitLeft, kTabTop + kWaitTop, picWait.width(), picWait.height());
  picWait.setVisible(true);
  auto scan = ScanHardware([this](std::size_t i) {
    prbDetecting.setValue(ScanProgress(i + 1));
    // The scan holds the window's own thread, so only this call lets the bar repaint and the
    // window answer.
    doEvents();
  });
  TreeView::Node parent = nullptr;
  // parent ends as the last computer added, and the classes hang below that one. Without a
  // computer the tree stays empty.
  for (auto& computer : scan.computers) parent = trvComputer.addNode(nullptr, computer);
  if (parent) {
    for (auto& cls : scan.classes) {
      TreeView::Node classNode = trvComputer.addNode(parent, cls.nodeText);
      for (std::size_t i = 0; i < cls.devices.size(); ++i) {
        auto& device = cls.devices[i];
        // The node is tied to all that trvComputer_NodeClick needs later. The occurrence goes
        // along because the path alone need not tell two devices of a class apart.
        devices_[trvComputer.addNode(classNode, device.caption)] = {std::wstring(cls.className), device.path,
                                                                     device.caption, PathOccurrence(cls.devices, i)};
      }
    }
    trvComputer.expand(parent);
  }
  picWait.setVisible(false);
  trvComputer.setEnabled(true);
  cmdRefresh.setEnabled(true);
  scanning_ = false;
}

void SysprobeForm::trvComputer_NodeClick(TreeView::Node node) {
  auto it = devices_.find(node);
  if (it == devices_.end()) return;  // the computer or a class
  txtDevice.setText(it->second.caption);
  lsvProperties.clear();
  // Properties are read at the click, not during the scan, which keeps the scan shorter.
  for (auto& [name, value] : DeviceProperties(it->second.className, it->second.path, it->second.occurrence)) {
    int row = lsvProperties.addItem(name);
    lsvProperties.setSubItem(row, 1, value);
  }
  lsvProperties.autoSizeColumns();
}

// Takes the rows from the labels themselves, so the report holds what the window shows, in its
// language, and not a new reading.
InfoRows SysprobeForm::systemInfoRows() const {
  InfoRows rows;
  for (int i = 0; i < 14; ++i) rows[i] = {captionLabels[i].caption(), valueLabels[i].caption()};
  return rows;
}

namespace {

// Asks for a name and writes the lines there; a cancelled dialog writes nothing and keeps
// lastName. Both save buttons pass lastReport_, so each offers the name last chosen through
// either.
void saveReport(std::wstring& lastName, const std::vector<std::wstring>& lines) {
  FileDialogRequest request;
  request.kind = FileDialogRequest::Save;
  request.title = kReportTitle;
  request.filter = kReportFilter;
  request.fileName = lastName;
  // A name typed without an extension becomes a .txt file, as the filter
  // offers.
  request.defaultExtension = L"txt";
  auto chosen = fileDialog(request);
  if (!chosen || chosen->empty()) return;
  // Remembered before the write, so that after a failure the dialog offers the same name again.
  lastName = *chosen;
  // A file that cannot be written (a folder without rights, a file held by
  // another program) is named; the user must not take the report for saved.
  if (!SaveReport(*chosen, lines))
    platform::messageBox(L"The report could not be written:\r\n" + *chosen, L"", platform::kMbOk | platform::kMbIconError);
}

}  // namespace

void SysprobeForm::SaveProfileLog() {
  std::vector<std::wstring> lines;
  for (int i = 0; i < List1.listCount(); ++i) lines.push_back(List1.list(i));
  saveReport(lastReport_, lines);
  // lines.back() needs at least one line. The lines were copied from List1, so the last of them is
  // the text of the row selected here.
  if (List1.listCount() > 0) {
    List1.setListIndex(List1.listCount() - 1);
    Text2.setText(lines.back());
  }
}

void SysprobeForm::SaveSystemInfoLog() { saveReport(lastReport_, SystemInfoReportLines(systemInfoRows())); }

int RunSysprobeProgram() {
  // Declared before the form and so destroyed after it; the form works on the folder and the texts
  // held here.
  SysprobeProgram program;
  // Must be known before the form loads: onLoad looks for its picture in this folder, and
  // LoadLanguage starts from it too.
  program.folder = platform::system().folder(platform::Folder::ProgramFolder);
  platform::setDefaultMessageTitle(L"Computer information");
  SysprobeForm form(program);
  form.later([&form] { form.LoadLanguage(); });
  return forms::run(form);
}
