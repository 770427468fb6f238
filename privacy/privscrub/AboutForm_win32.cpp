#include "privacy/privscrub/AboutForm_win32.h"

#include "common/ShellModuleM.h"
#include "suitehub/imaging/PictureFile.h"
#include "privacy/privscrub/CleanerForm_win32.h"

using namespace forms;

bool OpenWebAddress(const std::wstring& address) { return ShellModuleM::OpenWebAddress(address); }

AboutForm::AboutForm(const CleanerProgram& program) : program_(program) {
  Caption = L"About";
  Width = 5625;
  Height = 3180;
  BorderStyle = Border::Dialog;
  MinButton = false;
  BackColor = 0xFFFFFF;
  ShowInTaskbar = false;
  const FontSpec bold{.name = L"Tahoma", .size = 8.25, .bold = true};
  add(Image1, {.Left = 0, .Top = 0, .Width = 5625, .Height = 600});
  add(VersionL, {.Left = 240, .Top = 720, .Width = 2600, .Height = 240, .Font = bold, .BackTransparent = true});
  add(BuildL, {.Left = 2880, .Top = 720, .Width = 2400, .Height = 240, .ForeColor = 0x800000, .Font = bold,
               .BackTransparent = true});
  add(WWWL, {.Left = 240, .Top = 1080, .Width = 900, .Height = 240, .Caption = L"WWW :", .Font = bold,
             .BackTransparent = true});
  add(SiteURLL, {.Left = 1200, .Top = 1080, .Width = 4000, .Height = 240, .ForeColor = 0xFF0000, .BackTransparent = true});
  add(EmailL, {.Left = 240, .Top = 1380, .Width = 900, .Height = 240, .Caption = L"Email :", .Font = bold,
               .BackTransparent = true});
  add(SiteEmailL, {.Left = 1200, .Top = 1380, .Width = 4000, .Height = 240, .ForeColor = 0xFF0000,
                   .BackTransparent = true});
  add(NoticeL, {.Left = 240, .Top = 1740, .Width = 3900, .Height = 480,
                .Caption = L"This program removes traces for good: what it cleans cannot be brought back.",
                .BackTransparent = true});
  add(FlexButton1, {.Left = 4320, .Top = 1860, .Width = 975, .Height = 375, .Caption = L"Ok"});
  FlexButton1.onClick = [this] { close(); };
  CancelButton = &FlexButton1;
  SiteURLL.onClick = [this] { OpenWebAddress(program_.site); };
  SiteEmailL.onClick = [this] { ShellModuleM::ShellOpen(L"mailto:" + program_.mail, L""); };
}

void AboutForm::onLoad() {
  Image1.setPicture(PictureFile::Load(program_.folder + L"\\prv_about.png"));
  VersionL.setCaption(L"Version: " + program_.version);
  BuildL.setCaption(L"Build: " + program_.build);
  SiteURLL.setCaption(program_.site);
  SiteEmailL.setCaption(program_.mail);
}
