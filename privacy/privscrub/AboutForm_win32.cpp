/*
 * Builds one about box in three variants and fills it with facts from its caller. The constructor
 * decides by variant which controls are added and what they do; onLoad, which runs later, loads
 * the pictures and sets the texts that come from facts_. fixedText() draws the line between the
 * variants in both places, so a control added in one branch only must also be filled only there.
 * Clicks on the links go out through ShellModuleM.
 */
#include "privacy/privscrub/AboutForm_win32.h"

#include "common/ShellModuleM.h"
#include "forms/MousePointer.h"
#include "privacy/privscrub/CleanerForm_win32.h"
#include "suitehub/imaging/PictureFile.h"

using namespace forms;

namespace {
// The foot band's picture is 22 pixels high.
constexpr int kFootHeight = 330;
}  // namespace

bool OpenWebAddress(const std::wstring& address) { return ShellModuleM::OpenWebAddress(address); }

std::wstring AboutForm::FixedVersionText(AboutVariant variant) {
  switch (variant) {
    case AboutVariant::Web: return L"2.0,   Build 280806";
    case AboutVariant::Tweaker: return L"1.0,   Build 100606";
    case AboutVariant::Privacy: break;
  }
  // The Privacy variant ends up here without a text, as its version comes from facts_.
  return {};
}

// The cleaners remove for good; the tweaker only switches restrictions.
std::wstring AboutForm::NoticeText(AboutVariant variant) {
  if (variant == AboutVariant::Tweaker)
    return L"Restrictions apply to the current user and take effect after the next logon or restart.";
  return L"This program removes traces for good: what it cleans cannot be brought back.";
}

// Any program variant but Web becomes Privacy. The box gets an AboutFacts of its own, so it keeps
// no reference to the program.
AboutForm::AboutForm(const CleanerProgram& program)
    : AboutForm(program.variant == CleanerVariant::Web ? AboutVariant::Web : AboutVariant::Privacy,
                {.folder = program.folder, .version = program.version, .build = program.build, .site = program.site,
                 .mail = program.mail}) {}

AboutForm::AboutForm(AboutVariant variant, AboutFacts facts) : variant_(variant), facts_(std::move(facts)) {
  Caption = L"About";
  Width = 5625;
  Height = 3180;
  BorderStyle = Border::Dialog;
  MinButton = false;
  BackColor = 0xFFFFFF;
  ShowInTaskbar = false;
  const FontSpec bold{.name = L"Tahoma", .size = 8.25, .bold = true};
  add(Image1, {.Left = 0, .Top = 0, .Width = 5625, .Height = 600});
  // Placed on the client area's foot when the window is made.
  add(Image2, {.Left = 0, .Top = 0, .Width = 5625, .Height = kFootHeight});
  // fixedText() reads variant_, which the initialiser list has already set. VersionCaptionL is
  // added in this branch only, BuildL in the other only.
  if (fixedText()) {
    add(VersionCaptionL, {.Left = 240, .Top = 720, .Width = 900, .Height = 240, .Caption = L"Version :", .Font = bold,
                          .BackTransparent = true});
    add(VersionL, {.Left = 1200, .Top = 720, .Width = 4000, .Height = 240, .Caption = FixedVersionText(variant),
                   .BackTransparent = true});
  } else {
    add(VersionL, {.Left = 240, .Top = 720, .Width = 2600, .Height = 240, .Font = bold, .BackTransparent = true});
    add(BuildL, {.Left = 2880, .Top = 720, .Width = 2400, .Height = 240, .ForeColor = 0x800000, .Font = bold,
                 .BackTransparent = true});
  }
  add(WWWL, {.Left = 240, .Top = 1080, .Width = 900, .Height = 240, .Caption = L"WWW :", .Font = bold,
             .BackTransparent = true});
  add(SiteURLL, {.Left = 1200, .Top = 1080, .Width = 4000, .Height = 240, .ForeColor = 0xFF0000,
                 .BackTransparent = true});
  add(EmailL, {.Left = 240, .Top = 1380, .Width = 900, .Height = 240, .Caption = L"Email :", .Font = bold,
               .BackTransparent = true});
  // Only privscrub's mail address is a link; the others show it as text.
  add(SiteEmailL, {.Left = 1200, .Top = 1380, .Width = 4000, .Height = 240,
                   .ForeColor = fixedText() ? 0x000000 : 0xFF0000, .BackTransparent = true});
  add(NoticeL, {.Left = 240, .Top = 1740, .Width = 3900, .Height = 480,
                .Caption = NoticeText(variant),
                .BackTransparent = true});
  // The tweaker variant never adds the button, so there it must not become the default or cancel
  // button either.
  if (variant != AboutVariant::Tweaker) {
    add(FlexButton1, {.Left = 4320, .Top = 1860, .Width = 975, .Height = 375, .Caption = L"Ok"});
    FlexButton1.onClick = [this] { close(); };
    DefaultButton = &FlexButton1;
    CancelButton = &FlexButton1;
  }
  SiteURLL.onClick = [this] { OpenWebAddress(facts_.site); };
  // The mail link goes straight to ShellOpen, as OpenWebAddress takes only http and https.
  if (!fixedText()) SiteEmailL.onClick = [this] { ShellModuleM::ShellOpen(L"mailto:" + facts_.mail, L""); };
}

void AboutForm::showUnowned(Form& blocked) {
  // Has to be set before the modal call, which returns only when the box is closed.
  ShowInTaskbar = true;
  showModalUnowned(blocked);
}

void AboutForm::onLoad() {
  Image1.setPicture(PictureFile::Load(facts_.folder + L"\\prv_about.png"));
  Image2.setPicture(PictureFile::Load(facts_.folder + L"\\prv_about_foot.png"));
  // The client height is known only now. With a height of 2700 the band's top is 2700 - 330 =
  // 2370, so it ends exactly on the foot.
  Image2.move(0, scaleHeight() - kFootHeight, Image2.width(), kFootHeight);
  if (!fixedText()) {
    VersionL.setCaption(L"Version: " + facts_.version);
    BuildL.setCaption(L"Build: " + facts_.build);
    SiteURLL.setMouseIcon(handPointer());
    SiteEmailL.setMouseIcon(handPointer());
  }
  SiteURLL.setCaption(facts_.site);
  SiteEmailL.setCaption(facts_.mail);
}
