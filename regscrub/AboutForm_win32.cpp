/*
 * Lays out the about window and fills it in when it loads. The constructor places the labels
 * without text and wires the button and the two links; onLoad then supplies the pictures, the
 * product's values from RegBrizel and two entries of LanguageTable. Those entries are used without
 * a fallback text, so the language has to be loaded before this window is.
 */
#include "regscrub/AboutForm_win32.h"

#include "common/PlaySoundsM.h"
#include "common/ShellModuleM.h"
#include "regscrub/MainForm_win32.h"
#include "regscrub/WindowHelpers_win32.h"
#include "regscrub/core/Globals.h"

using namespace forms;
using RegBrizel::LanguageTable;

namespace {
FontSpec sans(bool bold) { return WindowHelpers::sans(8.25, bold); }
}  // namespace

AboutForm::AboutForm() {
  Width = 5250;
  Height = 4050;
  // Without a border there is no title bar to drag or close by, so DragByBody lets the user move
  // the window and the Ok button closes it.
  BorderStyle = Border::None;
  BackColor = 0xFFFFFF;
  ShowInTaskbar = false;
  DragByBody = true;

  add(ThemeButton1, {.Left = 4440, .Top = 180, .Width = 735, .Height = 375, .Caption = L"Ok", .Style = 5});
  add(Image1, {.Left = 480, .Top = 840, .Width = 720, .Height = 720});
  add(VersionL, {.Left = 1200, .Top = 720, .Width = 1500, .Height = 240, .ForeColor = 0, .Font = sans(true),
                 .BackTransparent = true});
  // Colours are 0xBBGGRR: 0x800000 is a dark blue, 0x000040 on the engine label a dark red, and
  // 0xFF0000 on the two links pure blue.
  add(BuildL, {.Left = 2760, .Top = 720, .Width = 2000, .Height = 240, .ForeColor = 0x800000, .Font = sans(true),
               .BackTransparent = true});
  add(ScanEngL, {.Left = 1200, .Top = 1005, .Width = 3000, .Height = 240, .ForeColor = 0x000040, .Font = sans(true),
                 .BackTransparent = true});
  add(CoRightsL, {.Left = 1200, .Top = 1320, .Width = 3900, .Height = 480, .ForeColor = 0, .BackTransparent = true});
  add(WWWL, {.Left = 600, .Top = 2115, .Width = 1000, .Height = 240, .Font = sans(true), .BackTransparent = true});
  add(SiteURLL, {.Left = 1680, .Top = 2115, .Width = 3400, .Height = 240, .ForeColor = 0xFF0000,
                 .BackTransparent = true});
  add(EmailL, {.Left = 600, .Top = 2460, .Width = 1000, .Height = 240, .Font = sans(true), .BackTransparent = true});
  add(SiteEmailL, {.Left = 1680, .Top = 2460, .Width = 3400, .Height = 240, .ForeColor = 0xFF0000,
                   .BackTransparent = true});
  // Ends at 2880 + 885 = 3765 twips, inside the window's height of 4050; a longer warning text has
  // little room to grow.
  add(WarningL, {.Left = 480, .Top = 2880, .Width = 4335, .Height = 885, .BackTransparent = true});

  ThemeButton1.onClick = [this] { close(); };
  // The web link shows the site's address and opens the product's own
  // page there; only a web address is ever opened.
  SiteURLL.onClick = [] {
    PlaySoundsM::PlayClickSound();
    ShellModuleM::OpenWebAddress(RegBrizel::ProductPageAddress);
  };
  SiteEmailL.onClick = [] {
    PlaySoundsM::PlayClickSound();
    // The mailto: prefix turns the plain address into a link for the user's mail program; the
    // label itself shows the address without it.
    ShellModuleM::ShellOpen(L"mailto:" + RegBrizel::SupportAddress, L"");
  };
}

void AboutForm::onLoad() {
  setPicture(WindowHelpers::graphic(L"about.png"));
  Image1.setPicture(WindowHelpers::graphic(L"about_icon.png"));
  setCaption(LanguageTable[13]);
  VersionL.setCaption(L"Version: " + RegBrizel::ProductVersion);
  SiteURLL.setCaption(RegBrizel::SiteAddress);
  SiteEmailL.setCaption(RegBrizel::SupportAddress);
  BuildL.setCaption(L"Build: " + RegBrizel::ProductBuild);
  ScanEngL.setCaption(L"Scan Engine: " + RegBrizel::ScanEngineVersion);
  CoRightsL.setCaption(RightsNotice());
  // The notice is shown twice, in its own label and here after the warning, both from RightsNotice
  // so that the wording stays the same.
  WarningL.setCaption(LanguageTable[522] + L" " + RightsNotice());
  WWWL.setCaption(L"WWW :");
  EmailL.setCaption(L"Support:");
}
