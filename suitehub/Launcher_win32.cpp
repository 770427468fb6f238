/*
 * Sets up the borderless main window and turns its clicks into programs, dialogs and tray
 * behaviour. A tile click goes to ChooseCategory, which swaps the picture and passes the number as
 * text to setText1; a change there runs Text1_Change, which shows the hot-spots that have a
 * program. A hot-spot click goes to StartRow, which looks the program up by the current category.
 * onLoad fills in tray, captions, pictures and icons, so the language table and ProgramFolder must
 * be set before the window loads.
 */
#include "suitehub/Launcher_win32.h"

#include "common/PlaySoundsM.h"
#include "suitehub/AboutForm_win32.h"
#include "suitehub/LangForm_win32.h"
#include "suitehub/core/Main_ModuleM.h"
#include "suitehub/imaging/PictureFile.h"

using namespace forms;
using Main_ModuleM::LanguageTable;
using Main_ModuleM::ProgramFolder;

namespace {

constexpr std::uint32_t kDisabledCaption = ThemeButton::rgb(183, 182, 186);

FontSpec sans(double size, bool bold = false) { return {.name = L"MS Sans Serif", .size = size, .bold = bold}; }

void tileLook(ThemeButton& b) {
  b.setIconAlignment(2);
  b.setTransparencyICO(80);
  b.setFocusDottedRect(false);
  b.setCaptionEffectColor(ThemeButton::rgb(255, 255, 255));
  b.setCaptionDisableColor(kDisabledCaption);
}

void linkButtonLook(ThemeButton& b) {
  b.setFocusDottedRect(true);
  // The caption is centred over the whole button, icon included: moved a
  // little to the right, the longest one ("Language") clears the icon.
  b.setCaptionOffsetX(6);
  b.setCaptionDisableColor(kDisabledCaption);
}

void smallButtonLook(ThemeButton& b, std::uint32_t effect) {
  b.setFocusDottedRect(false);
  b.setCaptionEffectColor(effect);
  b.setCaptionDisableColor(kDisabledCaption);
}

}  // namespace

// SysTray receives a reference to a launcher that is still being built: Text1_ and backgrounds_
// are initialised after it, so its constructor may store the reference but must not use those
// members.
Launcher::Launcher() : SysTray(*this) {
  Caption = Main_ModuleM::kLauncherCaption;
  Width = 9750;
  Height = 7560;
  BorderStyle = Border::None;
  BackColor = 0xFFFFFF;
  DragByBody = true;

  const Props tileProps{.Width = 4095, .Height = 1005, .Font = sans(9.75), .Style = 5};
  // Props comes in by value, so each call changes its own copy and the shared tile or link
  // settings stay as they are.
  auto at = [](Props p, int left, int top, std::wstring caption) {
    p.Left = left, p.Top = top, p.Caption = std::move(caption);
    return p;
  };
  add(Image1, at(tileProps, 360, 1725, L"Cleaning Tools"));
  add(Image9, at(tileProps, 360, 2955, L"Tuning Tools"));
  add(Image2, at(tileProps, 360, 4200, L"Tweaking Tools"));
  add(Image3, at(tileProps, 360, 5415, L"Privacy Tools"));
  const Props link{.Width = 1575, .Height = 615, .ForeColor = 0xFFFFFF, .Font = sans(8.25), .Style = 2};
  // These three captions are placeholders until ApplyLauncherLanguage sets them from the language
  // table.
  add(SettingsLCB, at(link, 4730, 480, L"Language"));
  add(HelpLCB, at(link, 6395, 480, L"Language"));
  add(AboutLCB, at(link, 8060, 480, L"Language"));
  add(ThemeButton2, {.Left = 8880, .Top = 40, .Width = 375, .Height = 255, .Caption = L"-",
                     .ForeColor = ThemeButton::rgb(0, 0, 255), .Font = sans(8.25, true), .Style = 5});
  add(ThemeButton1, {.Left = 9240, .Top = 40, .Width = 375, .Height = 255, .Caption = L"X",
                     .ForeColor = ThemeButton::rgb(255, 128, 0), .Font = sans(8.25, true), .Style = 5});
  // Row 1 takes array index 0, so row 2 sits at 3480. The spots start hidden, as no category is
  // chosen yet.
  for (int row = 1; row <= LaunchTable::kRows; ++row)
    add(hotSpot(row), {.Left = 4920, .Top = std::array{2160, 3480, 4680, 5880}[row - 1], .Width = 4695,
                       .Height = 855, .Visible = false});

  for (int c = 1; c <= LaunchTable::kCategories; ++c) tileLook(tile(c).button());
  for (auto* b : {&SettingsLCB, &HelpLCB, &AboutLCB}) linkButtonLook(b->button());
  smallButtonLook(ThemeButton2.button(), ThemeButton::rgb(0, 0, 255));
  smallButtonLook(ThemeButton1.button(), ThemeButton::rgb(255, 0, 0));

  // The number is captured by value, because the handler runs after the loop variable is gone.
  for (int c = 1; c <= LaunchTable::kCategories; ++c) tile(c).button().onClick = [this, c] { ChooseCategory(c); };
  for (int row = 1; row <= LaunchTable::kRows; ++row) hotSpot(row).onClick = [this, row] { StartRow(row); };
  SettingsLCB.button().onClick = [this] {
    LangForm lang(*this);
    lang.showModal(this);
  };
  HelpLCB.button().onClick = [] { LaunchTable::StartProgram(ProgramFolder, L"Help.chm"); };
  AboutLCB.button().onClick = [this] {
    AboutForm about;
    about.showModal(this);
  };
  ThemeButton1.button().onClick = [this] { close(); };
  ThemeButton2.button().onClick = [this] { minimize(); };
}

// The caller must pass 1 to kCategories, as nothing is checked here; 2 gives Image9, the second
// tile from the top.
ThemeButtonControl& Launcher::tile(int category) {
  std::array<ThemeButtonControl*, LaunchTable::kCategories> tiles{&Image1, &Image9, &Image2, &Image3};
  return *tiles[category - 1];
}

HotSpot& Launcher::hotSpot(int row) {
  std::array<HotSpot*, LaunchTable::kRows> spots{&Image6, &Image5, &Image4, &Image7};
  return *spots[row - 1];
}

void Launcher::onLoad() {
  // The hidden window of the tray icon loads with the launcher.
  SysTray.load();
  SysTray.ApplyTrayMenuLanguage();
  ApplyLauncherLanguage();
  setCaption(Main_ModuleM::kLauncherCaption);
  backgrounds_[0] = PictureFile::Load(ProgramFolder + L"\\Launcher\\launcher.png");
  for (int c = 1; c <= LaunchTable::kCategories; ++c)
    backgrounds_[c] = PictureFile::Load(ProgramFolder + L"\\Launcher\\category" + std::to_wstring(c) + L".png");
  setPicture(backgrounds_[0]);
  HCURSOR hand = loadCursorFile(ProgramFolder + L"\\Launcher\\link.cur");
  for (int row = 1; row <= LaunchTable::kRows; ++row) hotSpot(row).setMouseIcon(hand);

  // The icons, in the order the buttons take them; each change repaints.
  const std::pair<ThemeButtonControl*, const wchar_t*> icons[] = {
      {&Image3, L"\\1.png"},           {&Image2, L"\\reload_256x256.png"},
      {&Image1, L"\\Search Computer.png"}, {&Image9, L"\\Control Panel.png"},
      {&SettingsLCB, L"\\package_games_sports.png"}, {&HelpLCB, L"\\xfce-man.png"},
      {&AboutLCB, L"\\emblem-info.png"}};
  for (auto& [button, file] : icons) button->button().setIconSource(ProgramFolder + file);
  for (auto& [button, file] : icons) button->button().setIcon(true);
}

void Launcher::ApplyLauncherLanguage() {
  for (int c = 1; c <= LaunchTable::kCategories; ++c)
    tile(c).button().setCaption(LanguageTable[LaunchTable::kTileEntries[c - 1]]);
  HelpLCB.button().setCaption(LanguageTable[LaunchTable::kHelpEntry]);
  AboutLCB.button().setCaption(LanguageTable[LaunchTable::kAboutEntry]);
  SettingsLCB.button().setCaption(LanguageTable[LaunchTable::kSettingsEntry]);
}

// A second click on the same tile plays the sound and sets the picture again, but setText1 then
// finds no change and leaves the hot-spots alone.
void Launcher::ChooseCategory(int category) {
  PlaySoundsM::PlayClickSound();
  setPicture(backgrounds_[category]);
  setText1(std::to_wstring(category));
}

void Launcher::setText1(std::wstring text) {
  if (text == Text1_) return;
  Text1_ = std::move(text);
  Text1_Change();
}

int Launcher::category() const {
  for (int c = 1; c <= LaunchTable::kCategories; ++c)
    if (Text1_ == std::to_wstring(c)) return c;
  return 0;
}

void Launcher::Text1_Change() {
  const int category = this->category();
  // Without a valid category the hot-spots keep their last state. Category 1 hides row 1 and shows
  // rows 2 to 4.
  if (!category) return;
  for (int row = 1; row <= LaunchTable::kRows; ++row)
    hotSpot(row).setVisible(LaunchTable::HotSpotVisible(category, row));
}

// Category 3 and row 1 give netboost.exe. With category 0 ProgramOf returns an empty name, and
// StartProgram then starts nothing, though the sound has been asked for.
void Launcher::StartRow(int row) {
  PlaySoundsM::PlayFormLoadSound();
  LaunchTable::StartProgram(ProgramFolder, LaunchTable::ProgramOf(category(), row));
}

// The "-" button only minimises; the move to the notification area happens here. The icon is added
// before the window hides, so the user keeps a way back to it.
void Launcher::onResize() {
  if (!minimized()) return;
  SysTray.AddTrayIcon(programIcon(), Main_ModuleM::ProductTitle);
  hide();
}
