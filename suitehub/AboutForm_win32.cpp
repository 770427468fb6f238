/*
 * Builds the about box in two steps: the constructor places the controls and wires the clicks, and
 * onLoad fills in the picture, the cursor and the texts that come from Main_ModuleM.
 * SetProductConstants has to run before the box loads, because the captions are taken from its
 * strings at that point and the picture and cursor paths start with ProgramFolder.
 */
#include "suitehub/AboutForm_win32.h"

#include "common/ShellModuleM.h"
#include "suitehub/core/Main_ModuleM.h"
#include "suitehub/imaging/PictureFile.h"

using namespace forms;
namespace M = Main_ModuleM;

namespace {
FontSpec arial(double size, bool bold) { return {.name = L"Arial", .size = size, .bold = bold}; }
FontSpec sans(double size, bool bold) { return {.name = L"MS Sans Serif", .size = size, .bold = bold}; }
// Blue sits in the high byte here, as in a Windows COLORREF: 0xFF0000 is blue, not red.
constexpr Colour kBlue = 0xFF0000, kDarkBlue = 0x800000;
}  // namespace

AboutForm::AboutForm() {
  Width = 5250;
  Height = 4065;
  BorderStyle = Border::None;
  ShowInTaskbar = false;
  BackColor = 0xFFFFFF;

  // The labels are transparent so that the picture set in onLoad shows behind them; those added
  // without a caption get theirs there too.
  add(CoRightsL, {.Left = 480, .Top = 1200, .Width = 4600, .Height = 780, .ForeColor = 0, .Font = arial(12, true),
                  .BackTransparent = true});
  add(VersionL, {.Left = 1440, .Top = 720, .Width = 1320, .Height = 255, .ForeColor = 0, .Font = sans(9.75, true),
                 .BackTransparent = true});
  // A little right of its designed 2760, so that a wider stand-in for the
  // designed font leaves a gap after "Version: 4.0".
  add(BuildL, {.Left = 2880, .Top = 720, .Width = 2180, .Height = 255, .ForeColor = kDarkBlue,
               .Font = sans(9.75, true), .BackTransparent = true});
  add(WWWL, {.Left = 240, .Top = 2160, .Width = 700, .Height = 255, .Caption = L"WWW :", .Font = arial(8.25, true),
             .BackTransparent = true});
  add(SiteURLL, {.Left = 960, .Top = 2160, .Width = 4000, .Height = 255, .ForeColor = kBlue,
                 .Font = arial(8.25, true), .BackTransparent = true});
  add(EmailL, {.Left = 240, .Top = 2520, .Width = 700, .Height = 255, .Caption = L"Email :",
               .Font = arial(8.25, true), .BackTransparent = true});
  add(SiteEmailL, {.Left = 960, .Top = 2520, .Width = 4000, .Height = 255, .ForeColor = kBlue,
                   .Font = arial(8.25, true), .BackTransparent = true});
  add(Label2, {.Left = 240, .Top = 3120, .Width = 4815, .Height = 885, .ForeColor = 0, .Font = arial(8.25, false),
               .BackTransparent = true});
  add(ThemeButton1, {.Left = 4560, .Top = 120, .Width = 615, .Height = 375, .Caption = L"OK",
                     .Font = sans(8.25, false), .Style = 5});
  ThemeButton1.button().setCaptionEffectColor(ThemeButton::rgb(255, 255, 255));

  // The web link opens the product's own page, not the maker's address
  // that the label shows.
  SiteURLL.onClick = [] { ShellModuleM::ShellOpen(M::ProductPageAddress, L""); };
  // The address is read at the click, not when the box is built; the mailto: prefix makes the
  // shell open the mail program.
  SiteEmailL.onClick = [] { ShellModuleM::ShellOpen(L"mailto:" + M::SupportAddress, L""); };
  ThemeButton1.button().onClick = [this] { close(); };
  // The box closes from the keyboard too: Enter and Escape press OK.
  DefaultButton = &ThemeButton1;
  CancelButton = &ThemeButton1;
}

void AboutForm::onLoad() {
  setPicture(PictureFile::Load(M::ProgramFolder + L"\\Launcher\\about.png"));
  // One cursor handle serves both links.
  HCURSOR hand = loadCursorFile(M::ProgramFolder + L"\\Launcher\\link.cur");
  SiteURLL.setMouseIcon(hand);
  SiteEmailL.setMouseIcon(hand);
  VersionL.setCaption(L"Version: " + M::ProductVersion);
  // With build 150908 this reads "Build: 150908F".
  BuildL.setCaption(L"Build: " + M::ProductBuild + L"F");
  SiteURLL.setCaption(M::SiteAddress);
  SiteEmailL.setCaption(M::SupportAddress);
  CoRightsL.setCaption(M::RightsNotice());
  Label2.setCaption(L"Warnung: Dieses Programm ist durch Urheberrechtsgesetze und internationale Vertr\u00e4ge "
                    L"gesch\u00fctzt. " + M::RightsNotice());
}
