/*
 * Runs the cleaner window for both programs; web() tells which one, and layout, texts and select
 * all depend on it. The constructor places the controls and ties the Box values to them; onLoad
 * then fills in texts, ticks, computer facts and the address list. checks_ holds the state of the
 * boxes and the controls show it: a click goes into checks_, and showChecks copies the result
 * back. StartClean leads to cmdClean_Click, which asks, hands the ticked items to
 * CleanItems::RunAll and reports. That run lets window messages in, so cleaning_ and endWanted_
 * deal with clicks that arrive meanwhile.
 */
#include "privacy/privscrub/CleanerForm_win32.h"

#include "forms/Dialogs.h"
#include "forms/SystemUi.h"
#include "suitehub/imaging/PictureFile.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "privacy/core/BrowserTraces.h"
#include "privacy/core/CEnvironment.h"
#include "privacy/core/CleanItems.h"
#include "privacy/core/HandOver.h"
#include "privacy/core/WindowsVersionText.h"
#include "privacy/privscrub/AboutForm_win32.h"

using namespace forms;
using CleanerChecks::Box;
using CleanerChecks::Page;

namespace {

constexpr Colour kPanel = 0xF7EFE8;     // the skin's light page colour
constexpr Colour kDarkRed = 192, kGreen = 0x008000, kWhite = 0xFFFFFF;
// The XP buttons' gradients run from these to black.
constexpr Colour kDarkGrey = 4210752, kGrey = 8421504, kBlack = 0;

FontSpec tahoma(double size, bool bold = false) { return {.name = L"Tahoma", .size = size, .bold = bold}; }

Props box(int left, int top, int width, const wchar_t* caption) {
  return {.Left = left, .Top = top, .Width = width, .Height = 255, .Caption = caption, .BackColor = kPanel};
}
Props label(int left, int top, int width, const wchar_t* caption, bool bold = false) {
  return {.Left = left, .Top = top, .Width = width, .Height = 240, .Caption = caption, .Font = tahoma(8.25, bold),
          .BackTransparent = true};
}

// The German texts of webscrub's two message boxes.
constexpr wchar_t kWebQuestion[] = L"Sind Sie sicher, dass die ausgew\u00E4hlten Elemente gel\u00F6scht werden sollen?";
constexpr wchar_t kWebQuestionTitle[] = L"Bitte best\u00E4tigen\u2026";
constexpr wchar_t kWebDone[] = L"Die ausgew\u00E4hlten Elemente wurden verarbeitet.";
constexpr wchar_t kWebDoneTitle[] = L"Vorgang vollst\u00E4ndig\u2026";

// privscrub's message texts when the language file lacks them.
constexpr wchar_t kQuestion[] = L"The checked traces will be removed for good. Do you want to go on?";
constexpr wchar_t kQuestionTitle[] = L"Please confirm";
constexpr wchar_t kDone[] = L"The checked traces have been processed.";
constexpr wchar_t kDoneTitle[] = L"Cleaning finished";

}  // namespace

// web() reads program_, so the caller must have set the variant before the window is built.
CleanerForm::CleanerForm(CleanerProgram& program) : program_(program) {
  Caption = web() ? L"PC-Brizel Browser Cleaner" : L"Zentravio - Privacy Brizel 2008";
  Width = web() ? 9690 : 9750;
  Height = 7575;
  BorderStyle = Border::None;
  MaxButton = false;
  DragByBody = true;
  BackColor = kPanel;
  place();
  bindBoxes();
}

// Defined here, where CURLHistory is a complete type, so that the UrlHistory pointer can delete
// what it owns.
CleanerForm::~CleanerForm() = default;

// The order of the add calls matters: endPage below sorts controls into pages by their place in
// controls(), so a page's control must be added between the right two endPage calls.
void CleanerForm::place() {
  if (web()) {
    add(XPButton4, {.Left = 9360, .Top = 50, .Width = 240, .Height = 255, .Caption = L"x"});
    add(XPButton5, {.Left = 9120, .Top = 45, .Width = 240, .Height = 255, .Caption = L"_"});
    for (auto* glyph : {&XPButton4, &XPButton5}) glyph->setShowFocusRect(false);
    XPButton4.onClick = [this] { endAtOnce(); };
    XPButton5.onClick = [this] { minimize(); };
  } else {
    add(FlexButton1, {.Left = 9360, .Top = 50, .Width = 255, .Height = 255, .Caption = L"x", .Style = 2});
    add(FlexButton2, {.Left = 9120, .Top = 50, .Width = 255, .Height = 255, .Caption = L"_", .Style = 2});
    // The close glyph ends the program at once: the unload does not run.
    FlexButton1.onClick = [this] { endAtOnce(); };
    FlexButton2.onClick = [this] { minimize(); };
  }
  add(Label6, {.Left = 2520, .Top = 1440, .Width = 7005, .Height = 555, .Visible = !web(),
               .Font = tahoma(8.25, true), .BackTransparent = true});
  const bool pages = !web();
  // A shared pattern for the three page buttons; `at` takes it by value, so each call changes a
  // copy. In webscrub they are added but hidden.
  const Props pageButton{.Width = 1575, .Height = 495, .Visible = pages, .ForeColor = kWhite, .Font = tahoma(9.75, true)};
  auto at = [](Props p, int left, int top, const wchar_t* caption) {
    p.Left = left, p.Top = top, p.Caption = caption;
    return p;
  };
  add(Label3, at(pageButton, 480, 3480, L"Software"));
  add(Label5, at(pageButton, 480, 4080, L"Windows"));
  add(Label4, at(pageButton, 480, 4680, L"Internet"));
  for (auto* page : {&Label3, &Label5, &Label4}) page->setGradient(kDarkGrey, kBlack);
  add(lcdck, {.Left = 2520, .Top = 2040, .Width = 195, .Height = 195, .Visible = false, .BackColor = kPanel, .Value = 1});
  add(lcd, {.Left = 3120, .Top = 2010, .Width = 5415, .Height = 255, .Visible = false, .Font = tahoma(8.25, true),
            .BackTransparent = true});

  // The page area: four frames in one place, the facts page in front.
  const int areaLeft = web() ? 2040 : 2520, areaTop = web() ? 1320 : 2280;
  // The areas leave room for what stands below them: privscrub's ends at 2280 + 4020 = 6300, above
  // the start bar at 6360, and webscrub's at 1320 + 5580 = 6900, above select all at 6990.
  const int areaWidth = web() ? 7575 : 6975, areaHeight = web() ? 5580 : 4020;
  for (DrawnFrame* f : {&XPFrame7, &XPFrame2, &XPFrame3, &XPFrame5})
    add(*f, {.Left = areaLeft, .Top = areaTop, .Width = areaWidth, .Height = areaHeight, .BackColor = kPanel});

  // The index of the first control of the page being filled. It starts after the four frames,
  // which is why endPage adds each page's frame by hand.
  std::size_t first = controls().size();
  // Gives `page` the controls added since the last call, those in nested frames included, and
  // moves `first` on for the next page. Called too late, it would take in controls of the page
  // that follows, and ShowPage would show and hide them with the wrong page.
  auto endPage = [&](Page page, DrawnFrame& frame) {
    auto& members = pages_[page];
    members.assign(controls().begin() + static_cast<std::ptrdiff_t>(first), controls().end());
    members.push_back(&frame);
    // Check1 is kept out of the page, since ShowPage would make it visible with the others.
    std::erase(members, static_cast<Control*>(&Check1));
    first = controls().size();
  };
  XPFrame7.add(Label7, label(240, 360, 1700, L"Windows Version:", true));
  XPFrame7.add(WindowsVersion, {.Left = 2040, .Top = 360, .Width = 4700, .Height = 555, .BackTransparent = true});
  XPFrame7.add(Label9, label(240, 1080, 1700, L"Computer Name:", true));
  XPFrame7.add(Label8, label(2040, 1080, 4700, L""));
  XPFrame7.add(Label11, label(240, 1440, 1700, L"User Name:", true));
  XPFrame7.add(Label10, label(2040, 1440, 4700, L""));

  endPage(Page::None, XPFrame7);
  XPFrame2.add(lblSoftwareCleaning, label(240, 120, 4000, L"Software", true));
  XPFrame2.add(fraSoftware, {.Left = 120, .Top = 420, .Width = 6735, .Height = 3480, .BackColor = kPanel});
  fraSoftware.add(lblWinZIp, label(120, 240, 3000, L"WinZip", true));
  // As wide as the room before the right column, for the longer texts of
  // the language file.
  fraSoftware.add(chkWzip1, box(240, 480, 3240, L"Recent files in File Menu"));
  fraSoftware.add(chkWzip2, box(240, 780, 3240, L"Recent files in Extract Menu"));
  fraSoftware.add(lblExcel, label(120, 1080, 3000, L"Excel 2003", true));
  fraSoftware.add(chkExcel, box(240, 1320, 3000, L"Recent files"));
  fraSoftware.add(lblVisualBasic, label(120, 1620, 3000, L"Visual Basic 6", true));
  fraSoftware.add(chkVb, box(240, 1860, 3000, L"Recent files"));
  fraSoftware.add(chkFlash, box(120, 2220, 3100, L"Recent files in Flash"));
  fraSoftware.add(chkDreamWeaver, box(120, 2520, 3100, L"Recent files in  Dreamweaver"));
  fraSoftware.add(chkFireworks, box(120, 2820, 3100, L"Recent files in Fireworks"));
  fraSoftware.add(lblWordPad, label(3480, 240, 3000, L"WordPad", true));
  fraSoftware.add(chkWordPad, box(3600, 480, 3000, L"Recent files"));
  fraSoftware.add(lblPaint, label(3480, 780, 3000, L"Paint", true));
  fraSoftware.add(chkPbrush, box(3600, 1020, 3000, L"Recent files"));
  fraSoftware.add(lblWindowsMedia, label(3480, 1320, 3000, L"Windows Media", true));
  fraSoftware.add(chkMediaPlayer, box(3600, 1560, 3000, L"Recent files"));
  fraSoftware.add(chkstream, box(3600, 1860, 3000, L"Reproduction list"));

  endPage(Page::Software, XPFrame2);
  XPFrame3.add(lblWindowsCleaning, label(240, 120, 4000, L"Windows", true));
  XPFrame3.add(fraCleanWindows, {.Left = 120, .Top = 420, .Width = 6735, .Height = 3480, .BackColor = kPanel});
  // Six boxes, 420 apart: the first at 360, the last at 360 + 5 * 420 = 2460. The loop leaves y at
  // 2880.
  int y = 360;
  for (auto [check, caption] : {std::pair{&chkRecentDocuments, L"Recent Documents"}, {&chkRun, L"Run in Start Menu"},
                                {&chkWindowsTemp, L"Windows Temp Folder"},
                                {&chkSearch, L"Search (History of files and folders)"}, {&chkRecycle, L"Recycle Byn"},
                                {&chkclipboard, L"Clipboard Empaty content"}}) {
    fraCleanWindows.add(*check, box(360, y, 5000, caption));
    y += 420;
  }
  // The clipboard box's copy lies behind the frame: never seen.
  fraCleanWindows.add(Check1, {.Left = 360, .Top = y, .Width = 100, .Height = 255, .Visible = false});

  endPage(Page::Windows, XPFrame3);
  // The two lower frames share this width with a gap of 120. For privscrub w is 6975 - 240 = 6735
  // and each frame is 3367 - 60 = 3307 wide; the left one ends at 3427 and the right one starts at
  // 120 + 3367 + 60 = 3547.
  const int w = areaWidth - 240;
  XPFrame5.add(XPFrame6, {.Left = 120, .Top = 120, .Width = w, .Height = areaHeight - 1800, .Caption = L"Internet Explorer",
                          .BackColor = kPanel});
  XPFrame6.add(lstIeHistory, {.Left = 120, .Top = 300, .Width = w - 240, .Height = areaHeight - 2700});
  XPFrame6.add(chkieurls, box(120, areaHeight - 2280, 3000, L" URL's visited"));
  XPFrame6.add(chkCleanIeCache, box(3360, areaHeight - 2280, 3000, L"Cache Files"));
  XPFrame5.add(XPFrame1, {.Left = 120, .Top = areaHeight - 1620, .Width = w / 2 - 60, .Height = 1500,
                          .Caption = L"Netscape", .BackColor = kPanel});
  XPFrame1.add(NetScape1, box(120, 360, w / 2 - 300, L"Entered URL's"));
  XPFrame1.add(netscape2, box(120, 720, w / 2 - 300, L"Cache folder"));
  XPFrame5.add(XPFrame4, {.Left = 120 + w / 2 + 60, .Top = areaHeight - 1620, .Width = w / 2 - 60, .Height = 1500,
                          .Caption = L"Fire Fox", .BackColor = kPanel});
  XPFrame4.add(Check2, box(120, 360, w / 2 - 300, L"Clean Fire Fox"));
  XPFrame4.add(Label2, {.Left = 120, .Top = 720, .Width = w / 2 - 300, .Height = 600,
                        .Caption = L"Please Close Fire Fox before clean it.", .BackTransparent = true});
  endPage(Page::Internet, XPFrame5);
  // A check list of addresses: one column and no header row above it.
  lstIeHistory.CheckBoxes = true;
  lstIeHistory.ColumnHeaders = false;
  lstIeHistory.addColumn(L"", (w - 600));

  if (web()) {
    add(XPButton3, {.Left = 240, .Top = 5640, .Width = 1695, .Height = 1215, .Caption = L"Start Clean",
                    .ForeColor = kWhite, .Font = tahoma(9.75, true)});
    XPButton3.setGradient(kGrey, kBlack);
    XPButton3.onClick = [this] { StartClean(); };
  } else {
    add(Label12, {.Left = 2520, .Top = 6360, .Width = 6975, .Height = 615, .Caption = L"Start Clean",
                  .ForeColor = kDarkRed, .Font = tahoma(12, true)});
    Label12.onClick = [this] { StartClean(); };
  }
  // Select all, About and Exit stand in the visible part of the window:
  // select all at its designed size under the page area, where its longer
  // caption ("Remove selection") has room in its large type.
  add(chkAll, {.Left = areaLeft, .Top = web() ? 6990 : 7035, .Width = 4095, .Height = 375, .Caption = L"Select all",
               .ForeColor = kGreen, .BackColor = kPanel, .Font = tahoma(14.25, true)});
  add(About, {.Left = 240, .Top = web() ? 4560 : 6360, .Width = 1700, .Height = 315, .Caption = L"About"});
  add(XPButton2, {.Left = 240, .Top = web() ? 4980 : 6720, .Width = 1700, .Height = 315, .Caption = L"Exit"});

  Label3.onClick = [this] { ShowPage(Page::Software); };
  Label5.onClick = [this] { ShowPage(Page::Windows); };
  Label4.onClick = [this] { ShowPage(Page::Internet); };
  lcdck.onClick = [this] { lcdck_Click(); };
  chkAll.onClick = [this] { chkAll_Click(); };
  About.onClick = [this] {
    AboutForm about(program_);
    about.showModal(this);
  };
  XPButton2.onClick = [this] { close(); };
}

// `using enum` makes the bare names mean the enumerators, so the controls of the same name are
// reached through this->. The click handler is the same for every box and only remembers which one
// it serves.
void CleanerForm::bindBoxes() {
  using enum Box;
  boxes_ = {{chkWzip1, &this->chkWzip1},     {chkWzip2, &this->chkWzip2},
            {NetScape1, &this->NetScape1},   {netscape2, &this->netscape2},
            {chkieurls, &this->chkieurls},   {chkVb, &this->chkVb},
            {chkWordPad, &this->chkWordPad}, {chkPbrush, &this->chkPbrush},
            {chkclipboard, &this->chkclipboard}, {chkMediaPlayer, &this->chkMediaPlayer},
            {chkstream, &this->chkstream},   {chkFlash, &this->chkFlash},
            {chkDreamWeaver, &this->chkDreamWeaver}, {chkFireworks, &this->chkFireworks},
            {chkExcel, &this->chkExcel},     {chkRecentDocuments, &this->chkRecentDocuments},
            {chkRun, &this->chkRun},         {chkSearch, &this->chkSearch},
            {chkRecycle, &this->chkRecycle}, {chkWindowsTemp, &this->chkWindowsTemp},
            {chkCleanIeCache, &this->chkCleanIeCache}, {Check1, &this->Check1},
            {Check2, &this->Check2}};
  for (auto& [b, control] : boxes_) {
    Box which = b;
    control->onClick = [this, which] { boxClicked(which); };
  }
}

// Sets captions by entry number. An entry may serve several controls: 430 names four "Recent
// files" boxes and 419 two address boxes. itemName reads these captions later, so the item names
// in the question and the report match those in the window.
void CleanerForm::LoadMainFLang() {
  const std::pair<int, Control*> captions[] = {
      {401, &chkAll},         {403, &About},          {404, &XPButton2},
      {405, &Label3},         {406, &Label5},          {407, &Label4},          {409, &Label7},
      {410, &Label9},         {411, &Label11},         {412, &chkRecentDocuments}, {413, &chkRun},
      {414, &chkWindowsTemp}, {415, &chkSearch},       {416, &chkRecycle},      {417, &chkclipboard},
      {418, &XPFrame6},       {419, &chkieurls},       {419, &NetScape1},       {420, &chkCleanIeCache},
      {421, &XPFrame1},       {422, &netscape2},       {423, &XPFrame4},        {424, &Check2},
      {425, &Label2},         {426, &lblWinZIp},       {427, &chkWzip1},        {428, &chkWzip2},
      {429, &lblExcel},       {430, &chkExcel},        {430, &chkPbrush},       {430, &chkVb},
      {430, &chkMediaPlayer}, {431, &lblPaint},        {432, &lblVisualBasic},  {433, &chkFlash},
      {434, &chkDreamWeaver}, {435, &chkFireworks},    {436, &lblWindowsMedia}, {437, &chkstream},
  };
  // An entry that the language file lacks leaves the design text.
  auto apply = [this](int entry, Control& control) { control.setCaption(T(entry, control.caption())); };
  for (auto& [entry, control] : captions) apply(entry, *control);
  if (web()) {
    apply(408, XPButton3);
  } else {
    apply(408, Label12);
    apply(405, lblSoftwareCleaning);
    apply(406, lblWindowsCleaning);
  }
}

void CleanerForm::onLoad() {
  setPicture(PictureFile::Load(program_.folder + (web() ? L"\\web_skin.png" : L"\\prv_skin.png")));
  LoadMainFLang();
  if (web()) {
    showChecks(checks_.webDefaults());
    // Only the Internet page is seen; nothing switches pages.
    ShowPage(Page::Internet);
    // ShowPage has just made these two visible, so hiding them has to come after it.
    lcd.setVisible(false);
    lcdck.setVisible(false);
  } else {
    ShowPage(Page::None);
    // Sets the box and then runs its handler, so that checks_ and the caption follow.
    chkAll.setValue(1);
    chkAll_Click();
  }
  const std::wstring version = WindowsVersionText::OperatingSystemString();
  WindowsVersion.setCaption(version);
  Label6.setCaption(version);
  // If one of these calls throws, the ones after it are skipped and the window still opens.
  try {
    CEnvironment env;
    Label8.setCaption(env.ComputerName());
    Label10.setCaption(env.UserName());
  } catch (const CEnvironmentError&) {
    // The names stay empty.
  }
  ListUrlCache();
  // Made before the request below is looked at, as cmdClean_Click hands this object to the clean.
  UrlHistory = std::make_unique<CURLHistory>();
  // The disk cleaner asks for a clean at once with "5". This comes before
  // the window is first shown, so the question stands on its own.
  if (HandOver::TakeCleanRequest()) StartClean();
  tickAddresses(true);
}

void CleanerForm::onUnload() { HandOver::Clear(); }

// The close glyph ends the program without unloading the window; during a
// clean it waits for the clean to return.
void CleanerForm::endAtOnce() {
  if (cleaning_) {
    // Only a note is made here; cmdClean_Click posts the quit message once RunAll has returned.
    endWanted_ = true;
    return;
  }
  PostQuitMessage(0);
}

// Shows the members of one page and hides the others, using the lists that endPage made.
// Page::None is the facts page: it has neither title nor page tick box, so the method stops before
// these.
void CleanerForm::ShowPage(Page page) {
  page_ = page;
  for (auto& [p, members] : pages_)
    for (Control* c : members) c->setVisible(p == page);
  if (page == Page::None) return;
  // The title is also state: lcdck_Click passes this caption and the same entry 438 to PageOfTitle
  // to find the page it acts on, so writing and reading must change together.
  lcd.setCaption(std::wstring(CleanerChecks::PagePrefix(page)) + T(438));
  lcd.setVisible(true);
  lcdck.setVisible(true);
}

// Copies checks_ to the window. syncing_ makes boxClicked ignore clicks that setValue may raise,
// which would otherwise feed a half-copied state back into checks_. The address ticks are touched
// only when the cache box changed, so that a choice of single addresses survives clicks on other
// boxes.
void CleanerForm::showChecks(bool cacheChanged) {
  syncing_ = true;
  for (auto& [b, control] : boxes_) {
    control->setValue(checks_.value(b));
    control->setEnabled(checks_.enabled(b));
  }
  syncing_ = false;
  if (cacheChanged) tickAddresses(checks_.value(Box::chkCleanIeCache) != 0);
}

void CleanerForm::boxClicked(Box box) {
  if (syncing_) return;
  // checks_.set may change more than the clicked box, so the whole window is set again from
  // checks_.
  showChecks(checks_.set(box, boxes_[box]->value()));
}

void CleanerForm::chkAll_Click() {
  const bool on = chkAll.value() != 0;
  // webscrub shows its Internet page alone: its select all reaches only
  // the items the user can see there, never the hidden pages' recycle bin,
  // temporary folder or recent-file lists.
  showChecks(web() ? checks_.pageToggle(Page::Internet, on) : checks_.selectAll(on));
  chkAll.setCaption(on ? L"Remove selection" : L"Select all");
}

void CleanerForm::lcdck_Click() {
  const Page page = CleanerChecks::PageOfTitle(lcd.caption(), T(438));
  showChecks(checks_.pageToggle(page, lcdck.value() != 0));
}

// addresses_ runs parallel to the rows: an address is kept only when addItem took it. Of a, b and
// c with b refused, rows 0 and 1 are a and c, and addresses_ holds the same two. Whoever clears
// one must clear the other.
void CleanerForm::ListUrlCache() {
  lstIeHistory.clear();
  addresses_.clear();
  for (auto& address : BrowserTraces::ListUrlCache())
    if (lstIeHistory.addItem(address) >= 0) addresses_.push_back(address);
}

void CleanerForm::tickAddresses(bool on) {
  for (int i = 0; i < lstIeHistory.count(); ++i) lstIeHistory.setChecked(i, on);
}

void CleanerForm::StartClean() {
  // doEvents in the running clean can deliver another click on the start control; it ends here.
  if (cleaning_) return;
  cmdClean_Click();
}

std::wstring CleanerForm::itemName(Box box) const {
  // The page's item names; the four "Recent files" boxes carry their
  // program's name before them.
  const std::pair<Box, const Control*> heads[] = {{Box::chkExcel, &lblExcel},
                                                  {Box::chkVb, &lblVisualBasic},
                                                  {Box::chkWordPad, &lblWordPad},
                                                  {Box::chkPbrush, &lblPaint},
                                                  {Box::chkMediaPlayer, &lblWindowsMedia},
                                                  {Box::chkstream, &lblWindowsMedia},
                                                  {Box::chkWzip1, &lblWinZIp},
                                                  {Box::chkWzip2, &lblWinZIp},
                                                  {Box::chkieurls, &XPFrame6},
                                                  {Box::chkCleanIeCache, &XPFrame6},
                                                  {Box::NetScape1, &XPFrame1},
                                                  {Box::netscape2, &XPFrame1}};
  // For chkPbrush the caption "Recent files" becomes "Paint: Recent files". A box without an entry
  // above, such as chkRun, keeps its caption alone, and so does one whose heading is empty.
  std::wstring name = boxes_.at(box)->caption();
  for (auto& [b, head] : heads)
    if (b == box && !head->caption().empty()) name = head->caption() + L": " + name;
  // A caption may hold line breaks, but an item has to stay on one line in the question's list.
  for (auto& c : name)
    if (c == L'\r' || c == L'\n') c = L' ';
  return name;
}

void CleanerForm::cmdClean_Click() {
  // The question names the ticked items, and No is its default.
  std::wstring items;
  // Each entry begins with a line break, and another one goes before the whole list, so an empty
  // line parts it from the question.
  for (Box b : checks_.tickedItems()) items += L"\n- " + itemName(b);
  const unsigned style = platform::kMbYesNo | platform::kMbIconQuestion | platform::kMbDefButton2;
  const bool yes = web() ? msgBox(kWebQuestion + (L"\n" + items), style, kWebQuestionTitle) == platform::kIdYes
                         : msgBox(T(440, kQuestion) + L"\n" + items, style, T(441, kQuestionTitle)) == platform::kIdYes;
  if (!yes) return;
  // Set only after the answer, so a No has nothing to undo. From here until RunAll returns,
  // StartClean refuses and endAtOnce waits.
  cleaning_ = true;
  // The outside browser cleaner starts only now, and only when it is there.
  if (checks_.value(Box::Check2)) {
    const std::wstring helper = program_.folder + L"\\FireFox.exe";
    if (platform::files().exists(helper))
      platform::shell().open({.file = helper, .directory = program_.folder, .show = 2 /* minimised */});
  }
  CleanItems::Report report;
  {
    // Lives only in this block, so the wait cursor is gone before the report's message box opens.
    WaitCursor busy;
    CleanItems::Context context;
    context.owner = reinterpret_cast<platform::WindowId>(hwnd());
    context.emptyClipboard = [this] { return emptyClipboard(this); };
    // The addresses as the cache gave them, never read back from the list.
    for (int i = 0; i < lstIeHistory.count() && static_cast<std::size_t>(i) < addresses_.size(); ++i)
      if (lstIeHistory.checked(i)) context.addresses.push_back(addresses_[i]);
    context.history = UrlHistory.get();
    // Taken before the run: the callback disables boxes in checks_, so a list asked for later
    // could be a different one.
    const auto items = checks_.tickedItems();
    report = CleanItems::RunAll(items, context, [this](Box b) {
      // Disabled in checks_ as well as on the window, since the next showChecks would otherwise
      // set the control from the old state.
      checks_.disable(b);
      boxes_[b]->setEnabled(false);
      if (b == Box::chkCleanIeCache) {
        lstIeHistory.clear();
        addresses_.clear();
      }
      // Lets the window repaint and take clicks although the clean is still running in this
      // thread.
      forms::doEvents();
    });
  }
  cleaning_ = false;
  // A click on the close glyph during the clean ends the program now, without the report.
  if (endWanted_) {
    PostQuitMessage(0);
    return;
  }
  // Describe gets itemName as a callback, so the report calls the items by the same names as the
  // question did.
  const std::wstring account =
      web() ? CleanItems::Describe(report, [this](Box b) { return itemName(b); }, L"Bereinigt:",
                                   L"Nicht bereinigt:")
            : CleanItems::Describe(report, [this](Box b) { return itemName(b); }, T(444, L"Cleaned:"),
                                   T(445, L"Could not be cleaned:"));
  // The empty line is added only with an account, so the text never ends in blank lines.
  const std::wstring text = (web() ? std::wstring(kWebDone) : T(442, kDone)) + (account.empty() ? L"" : L"\r\n\r\n" + account);
  const unsigned icon = report.failed.empty() ? platform::kMbIconInformation : platform::kMbIconWarning;
  msgBox(text, platform::kMbOk | icon, web() ? std::wstring(kWebDoneTitle) : T(443, kDoneTitle));
}

// Fills in the program's facts, then opens the window and returns the result of its run. The
// folder must be set before the language is loaded from it, and the texts must be there before the
// form's onLoad reads them. `program` is declared before `form` and so outlives it.
int RunCleanerProgram(CleanerVariant variant) {
  CleanerProgram program;
  program.variant = variant;
  program.folder = platform::system().folder(platform::Folder::ProgramFolder);
  const bool webOnly = variant == CleanerVariant::Web;
  program.title = webOnly ? L"PC-Brizel Browser Cleaner" : L"Privacy Brizel";
  program.version = webOnly ? L"2.0," : L"2.5";
  program.build = webOnly ? L"280806" : L"230507";
  program.site = L"https://www.zentravio.example/";
  program.mail = L"support@zentravio.example";
  platform::setDefaultMessageTitle(program.title);
  LangM::LoadStartupLanguage(program.folder, program.texts);
  CleanerForm form(program);
  return forms::run(form);
}

