/*
 * Shows registry policies as check boxes on two sets of tabbed pages, Windows and Internet
 * Explorer, and writes back what was changed. The kPolicies table drives it: box i in policyBoxes_
 * stands for policy i, and the states and applied values use the same index. The constructor
 * builds the controls, onLoad fills them from the registry and records them as the applied values,
 * and Apply compares against that record to build its list of writes. Page switching only hides
 * and shows controls, so edits on a hidden page still count when Apply runs.
 */
#include "privacy/tweaker/TweakerForm_win32.h"

#include <tuple>

#include "common/QString.h"
#include "forms/SystemUi.h"
#include "suitehub/imaging/PictureFile.h"
#include "platform/shellextras.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "privacy/core/CEnvironment.h"
#include "privacy/core/PolicyApply.h"
#include "privacy/core/WindowsVersionText.h"
#include "privacy/core/modRegistryS.h"
#include "privacy/privscrub/AboutForm_win32.h"
#include "privacy/privscrub/CleanerForm_win32.h"

using namespace forms;
using PolicyFrame = PolicyTable::Frame;
using PolicyTable::kPolicies;

namespace {

constexpr Colour kPanel = 0xF7EFE8, kNavy = 0x5F3A1F;
// Both tab strips and their pages share this one rectangle, in the units of the 9750 by 7575 form.
// kPageHeight includes the tab row, so the page body is 4860 - 375 = 4485 high.
constexpr int kPageLeft = 480, kPageTop = 1920, kPageWidth = 8790, kTabsHeight = 375, kPageHeight = 4860;
// Boxes are 255 high, so a step of 270 leaves 15 between rows. Raising the box height in
// layOutPage needs a larger step here.
constexpr int kBoxStep = 270, kFrameHead = 330, kFrameFoot = 90;

FontSpec tahoma(double size, bool bold = false) { return {.name = L"Tahoma", .size = size, .bold = bold}; }

// The frames' captions: a language entry, a design text, or none.
struct FrameCaption {
  PolicyFrame frame;
  int entry;
  const wchar_t* design;
};
// Entry 0 means there is no language text to look up, and the design text stays. The table also
// lists the frames that place() creates and LoadCaptions() captions, so a new frame needs a row
// here as well as a place in a layOutPage call.
constexpr FrameCaption kFrameCaptions[] = {
    {PolicyFrame::DesktopStartButton, 0, L"Desktop and Start menu"}, {PolicyFrame::Network, 0, L"Network"},
    {PolicyFrame::WindowsExplorer, 0, L""}, {PolicyFrame::ControlPanel, 0, L""}, {PolicyFrame::Display, 0, L""},
    {PolicyFrame::Printers, 0, L""}, {PolicyFrame::BrowserOptions, 0, L""}, {PolicyFrame::General, 244, L"General"},
    {PolicyFrame::Privacy, 256, L"Privacy"}, {PolicyFrame::Security, 259, L"Security"}, {PolicyFrame::Content, 263, L"Content"},
    {PolicyFrame::Connections, 268, L"Connections"}, {PolicyFrame::Advanced, 272, L"Advanced"},
    {PolicyFrame::Programs, 273, L"Programs"}, {PolicyFrame::OtherOptions, 277, L"Menu and other options"},
};

// Counts by scanning the whole policy table, so a policy added there makes its frame taller
// without a change here.
int boxCount(PolicyFrame f) {
  int n = 0;
  for (auto& p : kPolicies) n += p.frame == f;
  return n;
}

// Frames without a caption need no room for one.
int frameHead(PolicyFrame f) {
  // A language entry or a non-empty design text is enough to reserve the caption's room.
  // WindowsExplorer has neither, so its first box starts at 150 instead of 330. A frame missing
  // from the table gets the full 330.
  for (auto& c : kFrameCaptions)
    if (c.frame == f) return c.entry || *c.design ? kFrameHead : 150;
  return kFrameHead;
}

// With five boxes a captioned frame is 330 + 5 * 270 + 90 = 1770 high, and one without a caption
// 150 + 1350 + 90 = 1590.
int frameHeight(PolicyFrame f) { return frameHead(f) + boxCount(f) * kBoxStep + kFrameFoot; }

// The tabs' design captions, before the language file names them.
constexpr const wchar_t* kWindowsTabs[] = {L"Desktop", L"Network", L"Explorer", L"Control Panel"};
constexpr const wchar_t* kExplorerTabs[] = {L"General", L"Content", L"Programs"};

// The same two names serve the read in onLoad and the write in OkBtn_Click, so both work on the
// same registry value.
constexpr wchar_t kRegisteredOwner[] = L"RegisteredOwner";
constexpr wchar_t kRegisteredOrganization[] = L"RegisteredOrganization";

}  // namespace

// The window has no border, so DragByBody is what lets the user move it by its surface. Registry
// values and translated texts come later, in onLoad.
TweakerForm::TweakerForm(TweakerProgram& program) : program_(program) {
  Caption = L"Zentravio tweaker";
  Width = 9750;
  Height = 7575;
  BorderStyle = Border::None;
  MaxButton = false;
  DragByBody = true;
  BackColor = kPanel;
  place();
}

// Adds every control with its design text and binds the handlers. The tabs are added before the
// pages are laid out, and the index given to layOutPage must match the order in which they were
// added.
void TweakerForm::place() {
  add(FlexButton4, {.Left = 9360, .Top = 50, .Width = 255, .Height = 255, .Caption = L"x", .Style = 2});
  add(FlexButton5, {.Left = 9120, .Top = 50, .Width = 255, .Height = 255, .Caption = L"_", .Style = 2});
  add(lblWelcomeUser, {.Left = 480, .Top = 1400, .Width = 4300, .Height = 255, .ForeColor = kNavy,
                       .Font = tahoma(9.75, true), .BackTransparent = true});
  add(Label9, {.Left = 5040, .Top = 1380, .Width = 4200, .Height = 240, .Caption = L"Dieser Computer arbeiten seit ",
               .Font = tahoma(8.25), .BackTransparent = true});
  // Four uptime labels side by side, 1050 apart, at 5040, 6090, 7140 and 8190.
  int x = 5040;
  for (Label* l : {&lblDays, &lblHrs, &lblMins, &lblSecs}) {
    add(*l, {.Left = x, .Top = 1620, .Width = 1050, .Height = 240, .Font = tahoma(8.25, true), .BackTransparent = true});
    x += 1050;
  }
  add(Label8, {.Left = 9000, .Top = 1380, .Width = 480, .Height = 240, .Caption = L"?", .ForeColor = 0xFF0000,
               .Font = tahoma(9.75, true), .Alignment = 2, .BackTransparent = true});
  // Invisible and placed below the form's bottom edge of 7575; it only holds the version text that
  // onLoad sets.
  add(WindowsVersion, {.Left = 0, .Top = 7600, .Width = 100, .Height = 100, .Visible = false});

  add(SSTab1, {.Left = kPageLeft, .Top = kPageTop, .Width = kPageWidth, .Height = kTabsHeight});
  add(SSTab2, {.Left = kPageLeft, .Top = kPageTop, .Width = kPageWidth, .Height = kTabsHeight});
  for (auto* text : kWindowsTabs) SSTab1.addTab(text);
  for (auto* text : kExplorerTabs) SSTab2.addTab(text);
  // Starts at 2265, 30 above the lower edge of the tab strips at 2295, so the two overlap. It
  // belongs to no page in members_, so switching tabs leaves it shown.
  add(PageArea, {.Left = kPageLeft, .Top = kPageTop + kTabsHeight - 30, .Width = kPageWidth,
                 .Height = kPageHeight - kTabsHeight + 30, .BackColor = kPanel});

  for (auto& c : kFrameCaptions) frames_[c.frame];
  layOutPage(SSTab1, 0, {PolicyFrame::DesktopStartButton}, 0);
  layOutPage(SSTab1, 1, {PolicyFrame::Network}, 0);
  layOutPage(SSTab1, 2, {PolicyFrame::WindowsExplorer, PolicyFrame::ControlPanel}, 0);
  // The last argument reserves height for text fields. Only one page of each strip may pass a
  // non-zero value, because the fields are single members and would otherwise be added twice. Here
  // they reach down to 690 + 300 = 990 of the 1000 reserved.
  layOutPage(SSTab1, 3, {PolicyFrame::Display, PolicyFrame::Printers}, 1000);
  layOutPage(SSTab2, 0, {PolicyFrame::BrowserOptions, PolicyFrame::General, PolicyFrame::Privacy, PolicyFrame::Security}, 720);
  layOutPage(SSTab2, 1, {PolicyFrame::Content, PolicyFrame::Connections}, 0);
  layOutPage(SSTab2, 2, {PolicyFrame::Advanced, PolicyFrame::Programs, PolicyFrame::OtherOptions}, 0);

  add(FlexButton1, {.Left = 480, .Top = 6960, .Width = 1800, .Height = 435, .Caption = L"Windows",
                    .Font = tahoma(8.25, true), .Style = 3});
  add(FlexButton2, {.Left = 2400, .Top = 6960, .Width = 1800, .Height = 435, .Caption = L"Internet Explorer",
                    .Font = tahoma(8.25, true), .Style = 3});
  add(CancelBtn, {.Left = 5280, .Top = 6960, .Width = 1800, .Height = 435, .Caption = L"Exit",
                  .Font = tahoma(8.25, true), .Style = 3});
  add(OkBtn, {.Left = 7200, .Top = 6960, .Width = 2070, .Height = 435, .Caption = L"APPLY",
              .Font = tahoma(8.25, true), .Style = 3});
  add(tmrCheckTime, {.Interval = 1000});

  // The cross ends the message loop directly, while CancelBtn goes through close().
  FlexButton4.onClick = [] { PostQuitMessage(0); };
  FlexButton5.onClick = [this] { minimize(); };
  FlexButton1.onClick = [this] { showPages(SSTab1); };
  FlexButton2.onClick = [this] { showPages(SSTab2); };
  SSTab1.onChange = [this] { showTab(); };
  SSTab2.onChange = [this] { showTab(); };
  OkBtn.onClick = [this] { OkBtn_Click(); };
  CancelBtn.onClick = [this] { close(); };
  Label8.onClick = [this] {
    // The box is a local of this handler and is destroyed as soon as showUnowned returns.
    AboutForm box(AboutVariant::Tweaker, {.folder = program_.folder,
                                          .site = L"https://www.zentravio.example/",
                                          .mail = L"support@zentravio.example"});
    box.showUnowned(*this);
  };
  tmrCheckTime.onTimer = [this] { tmrCheckTime_Timer(); };
}

// Frames fill one column, or two when one would not hold them; the page's
// text fields come last.
void TweakerForm::layOutPage(TabStrip& strip, int tab, const std::vector<PolicyFrame>& frames, int fieldsHeight) {
  // Remembers how many controls the form had, so that everything added to it below can be recorded
  // as this page's members at the end.
  const std::size_t first = controls().size();
  // With the present constants, top is 2385 and room is 4305, so the columns end at 6690.
  const int top = kPageTop + kTabsHeight + 90, room = kPageTop + kPageHeight - 90 - top;
  int total = fieldsHeight;
  for (PolicyFrame f : frames) total += frameHeight(f) + 60;
  // The total counts a gap of 60 after each frame, the last one included. Two columns are (8790 -
  // 360) / 2 = 4215 wide each, starting at 600 and 4935; a single column is 8550 wide.
  const bool twoColumns = total > room;
  const int width = twoColumns ? (kPageWidth - 360) / 2 : kPageWidth - 240;
  int left = kPageLeft + 120, y = top;
  auto next = [&](int height) {
    // Moves to the second column at most once, since left no longer equals the first column's
    // position afterwards. A frame of 1770 due at 5000 would end at 6770, past 6690, so it goes to
    // the top of the second column at 2385. What does not fit there simply runs on downwards.
    if (twoColumns && y + height > top + room && left == kPageLeft + 120) {
      left += width + 120;
      y = top;
    }
    int at = y;
    y += height + 60;
    return at;
  };
  for (PolicyFrame f : frames) {
    DrawnFrame& frame = frames_[f];
    // next() may change left, so it has to run before left is read for the frame's position.
    const int at = next(frameHeight(f));
    add(frame, {.Left = left, .Top = at, .Width = width, .Height = frameHeight(f), .BackColor = kPanel});
    int row = 0;
    for (std::size_t i = 0; i < kPolicies.size(); ++i) {
      if (kPolicies[i].frame != f) continue;
      // Rows count only this frame's policies, in table order, while the box keeps the table index
      // i. The third box of a captioned frame sits at 330 + 2 * 270 = 870. Boxes are added to the
      // frame, not the form, with positions relative to it.
      frame.add(policyBoxes_[i], {.Left = 150, .Top = frameHead(f) + row++ * kBoxStep, .Width = width - 300,
                                  .Height = 255, .Caption = std::wstring(kPolicies[i].caption), .BackColor = kPanel});
    }
  }
  if (fieldsHeight > 0) {
    const int at = next(fieldsHeight);
    // The strip alone decides which fields appear: owner and organisation for the Windows pages,
    // the browser title for the Internet Explorer pages.
    if (&strip == &SSTab1) {
      add(lblRegisterInformation, {.Left = left, .Top = at, .Width = width, .Height = 255,
                                   .Caption = L"Registered Owner and Organization ", .Font = tahoma(8.25, true),
                                   .BackTransparent = true});
      add(lblOwner, {.Left = left, .Top = at + 360, .Width = 1500, .Height = 255, .Caption = L"Owner",
                     .BackTransparent = true});
      add(RegisteredOwner, {.Left = left + 1560, .Top = at + 330, .Width = width - 1560, .Height = 300});
      add(lblOrganization, {.Left = left, .Top = at + 720, .Width = 1500, .Height = 255, .Caption = L"Organization",
                            .BackTransparent = true});
      add(RegisteredOrganization, {.Left = left + 1560, .Top = at + 690, .Width = width - 1560, .Height = 300});
    } else {
      add(lblNavigatorTitle, {.Left = left, .Top = at, .Width = width, .Height = 255, .Caption = L"Browser Title",
                              .Font = tahoma(8.25, true), .BackTransparent = true});
      add(BrowserTitle, {.Left = left, .Top = at + 300, .Width = width, .Height = 300,
                         .Caption = L"Microsoft Internet Explorer"});
    }
  }
  // Takes the controls from the remembered count to the end, so nothing that belongs to another
  // page may be added to the form during this call. showTab() relies on this list.
  members_[{&strip, tab}].assign(controls().begin() + static_cast<std::ptrdiff_t>(first), controls().end());
}

void TweakerForm::LoadCaptions() {
  // An entry that the language file lacks leaves the design text.
  auto apply = [this](int entry, Control& control) { control.setCaption(T(entry, control.caption())); };
  apply(201, OkBtn);
  apply(202, FlexButton1);
  apply(203, FlexButton2);
  // The tab entries are consecutive, 204 to 207 here and 244 to 246 below. Entry 244 also captions
  // the General frame. The loop limits must match the lengths of the two caption arrays.
  for (int i = 0; i < 4; ++i) SSTab1.setTabCaption(i, T(204 + i, kWindowsTabs[i]));
  for (int i = 0; i < 3; ++i) SSTab2.setTabCaption(i, T(244 + i, kExplorerTabs[i]));
  apply(232, lblRegisterInformation);
  apply(233, lblOrganization);
  apply(234, lblOwner);
  apply(262, lblNavigatorTitle);
  for (auto& c : kFrameCaptions) frames_[c.frame].setCaption(c.entry ? T(c.entry, c.design) : std::wstring(c.design));
  for (std::size_t i = 0; i < kPolicies.size(); ++i) policyBoxes_[i].setCaption(T(kPolicies[i].entry, kPolicies[i].caption));
}

// Fills the controls first and takes the applied values afterwards; in the opposite order,
// untouched fields would look edited at the next Apply.
void TweakerForm::onLoad() {
  setPicture(PictureFile::Load(program_.folder + L"\\twk_skin.png"));
  LoadCaptions();
  for (std::size_t i = 0; i < kPolicies.size(); ++i) policyBoxes_[i].setValue(PolicyTable::ReadState(kPolicies[i]));
  using platform::kHkeyCurrentUser, platform::kHkeyLocalMachine;
  BrowserTitle.setText(modRegistryS::ReadValue(kHkeyCurrentUser, PolicyTable::kBrowserMainKey, PolicyTable::kWindowTitle));
  RegisteredOrganization.setText(
      modRegistryS::ReadValue(kHkeyLocalMachine, PolicyTable::kCurrentVersionKey, kRegisteredOrganization));
  RegisteredOwner.setText(modRegistryS::ReadValue(kHkeyLocalMachine, PolicyTable::kCurrentVersionKey, kRegisteredOwner));
  // The applied values are read back from the controls, not taken from the registry results, so
  // Apply compares like with like even if a control alters what it was given.
  appliedStates_ = states();
  appliedTitle_ = BrowserTitle.text();
  appliedOwner_ = RegisteredOwner.text();
  appliedOrganization_ = RegisteredOrganization.text();

  const std::wstring version = QString::QReplace(WindowsVersionText::OperatingSystemString(), L"\r\n", L" ");
  WindowsVersion.setCaption(version);
  setCaption(L"Zentravio tweaker - " + version);
  std::wstring user;
  // A user name that cannot be read is not an error for the window: user stays empty and the
  // greeting appears without a name.
  try {
    user = CEnvironment().UserName();
  } catch (const CEnvironmentError&) {
  }
  lblWelcomeUser.setCaption(T(288, L"Welcome,") + L" " + user);
  // Called directly so the uptime labels have text before the timer's first tick a second later.
  tmrCheckTime_Timer();
  // Until a page button is used, the Internet Explorer pages are in front.
  showPages(SSTab2);
}

// Exactly one strip is left visible, and showTab() uses that to tell which set of pages is in
// front, so the visibility must be set first.
void TweakerForm::showPages(TabStrip& strip) {
  SSTab1.setVisible(&strip == &SSTab1);
  SSTab2.setVisible(&strip == &SSTab2);
  showTab();
}

// Goes through the members of every page, hiding all but those of the selected tab on the visible
// strip. Each strip keeps its own selected tab, so returning to it brings back the page last used
// there.
void TweakerForm::showTab() {
  TabStrip& shown = SSTab1.visible() ? SSTab1 : SSTab2;
  for (auto& [page, controls] : members_) {
    const bool visible = page.first == &shown && page.second == shown.selectedTab();
    for (Control* c : controls) c->setVisible(visible);
  }
}

// Returns the box values in the order of kPolicies, which lets OkBtn_Click compare them index by
// index.
std::vector<int> TweakerForm::states() const {
  std::vector<int> out;
  for (auto& box : policyBoxes_) out.push_back(box.value());
  return out;
}

// Collects one edit per changed value, lets PolicyApply::Run work through them, then reports the
// outcome. Each edit carries its registry location next to the function that does the write.
void TweakerForm::OkBtn_Click() {
  using platform::kHkeyCurrentUser, platform::kHkeyLocalMachine;
  // Only what the user changed since the load (or the last Apply) is
  // written; what a write takes in becomes the new starting point.
  std::vector<PolicyApply::Edit> edits;
  const std::vector<int> now = states();
  for (std::size_t i = 0; i < kPolicies.size(); ++i) {
    if (now[i] == appliedStates_[i]) continue;
    const int state = now[i];
    // The function captures i and state by value because it outlives this loop pass. The applied
    // state moves on only after a successful write, so a failed one still counts as changed and is
    // tried again at the next Apply.
    edits.push_back({kHkeyCurrentUser, PolicyTable::KeyPath(kPolicies[i]), std::wstring(kPolicies[i].valueName),
                     [this, i, state] {
                       const bool ok = PolicyTable::WriteState(kPolicies[i], state);
                       if (ok) appliedStates_[i] = state;
                       return ok;
                     }});
  }
  const std::wstring title = BrowserTitle.text(), owner = RegisteredOwner.text(),
                     organization = RegisteredOrganization.text();
  // A title the user has emptied is an edit like any other, unlike an emptied owner or
  // organisation.
  if (title != appliedTitle_)
    edits.push_back({kHkeyCurrentUser, std::wstring(PolicyTable::kBrowserMainKey), std::wstring(PolicyTable::kWindowTitle),
                     [this, title] {
                       const bool ok = PolicyTable::WriteBrowserTitle(title);
                       if (ok) appliedTitle_ = title;
                       return ok;
                     }});
  // An empty owner or organisation leaves the stored one alone.
  for (auto [text, applied, name] : {std::tuple{owner, &appliedOwner_, kRegisteredOwner},
                                     std::tuple{organization, &appliedOrganization_, kRegisteredOrganization}}) {
    // The applied text is held through a pointer to the member, so one loop body can serve both
    // fields and still update the right one on success.
    if (text.empty() || text == *applied) continue;
    edits.push_back({kHkeyLocalMachine, std::wstring(PolicyTable::kCurrentVersionKey), name,
                     [text, applied, name] {
                       const bool ok = PolicyTable::WriteRegistered(name, text);
                       if (ok) *applied = text;
                       return ok;
                     }});
  }
  const auto outcome =
      PolicyApply::Run(edits, program_.folder + L"\\TweakBackups", L"tweaker", platform::system().localTime());
  // A failed backup or a single refused edit is enough for the warning icon. The restart prompt
  // below depends only on the number written, so it can follow a warning too.
  const bool trouble = outcome.backupFailed || !outcome.refused.empty();
  platform::messageBox(PolicyApply::ClosingText(outcome), L"",
                       platform::kMbOk | (trouble ? platform::kMbIconWarning : platform::kMbIconInformation));
  // Policies take effect at the next logon: offer a restart when something
  // was written, and let the other programs ask to save their work.
  if (outcome.written > 0) platform::shellExtras().restartPrompt(reinterpret_cast<platform::WindowId>(hwnd()), false);
}

// Works the uptime out afresh from the tick count each time, so a late or missed tick does not
// make the display drift.
void TweakerForm::tmrCheckTime_Timer() {
  const auto up = PolicyTable::SplitUptime(platform::system().tickCount());
  lblDays.setCaption(std::to_wstring(up.days) + L" " + T(289, L"days"));
  lblHrs.setCaption(std::to_wstring(up.hours) + L" " + T(290, L"hours"));
  lblMins.setCaption(std::to_wstring(up.minutes) + L" " + T(291, L"min."));
  lblSecs.setCaption(std::to_wstring(up.seconds) + L" " + T(292, L"sec."));
}

// The language is loaded before the form runs because onLoad takes its captions from
// program.texts. program is declared before form, so it is destroyed after it and stays valid for
// the form's whole life.
int RunTweakerProgram() {
  TweakerProgram program;
  program.folder = platform::system().folder(platform::Folder::ProgramFolder);
  platform::setDefaultMessageTitle(L"Zentravio tweaker");
  LangM::LoadStartupLanguage(program.folder, program.texts);
  TweakerForm form(program);
  return forms::run(form);
}
