#pragma once
// The about box of the privacy programs: the version, the maker's web and
// mail addresses, and a notice. privscrub's box shows the version and build
// that its start set, and both addresses are links; webscrub's and
// tweaker's show the fixed version line of their release, and only the web
// address is a link. tweaker's box has no Ok button: its title bar's close
// button closes it.

#include <string>

#include "forms/Drawn.h"
#include "forms/Form.h"
#include "forms/XPLook.h"

struct CleanerProgram;

enum class AboutVariant { Privacy, Web, Tweaker };

struct AboutFacts {
  std::wstring folder;          // the program folder, which holds the picture
  std::wstring version, build;  // shown by privscrub's box only
  std::wstring site, mail;      // the maker's addresses
};

class AboutForm : public forms::Form {
 public:
  AboutForm(AboutVariant variant, AboutFacts facts);
  // privscrub's or webscrub's box, as the program's variant says.
  explicit AboutForm(const CleanerProgram& program);

  // The fixed version line of webscrub's and tweaker's box; empty for
  // privscrub's.
  static std::wstring FixedVersionText(AboutVariant variant);
  // The notice under the addresses.
  static std::wstring NoticeText(AboutVariant variant);
  AboutVariant variant() const { return variant_; }
  // Shows the box as tweaker does: modal and owned by no window, so that
  // it keeps a place of its own (and its own task-bar button, so that it
  // can't be lost behind `blocked`); `blocked` takes no input meanwhile.
  void showUnowned(forms::Form& blocked);

  forms::Image Image1;  // the title band at the top
  forms::Image Image2;  // and the one at the foot
  forms::Label VersionCaptionL;  // "Version :" before the fixed version line
  forms::Label VersionL, BuildL, WWWL, SiteURLL, EmailL, SiteEmailL, NoticeL;
  forms::XPButton FlexButton1;  // "Ok", but in tweaker's box

 protected:
  void onLoad() override;

 private:
  bool fixedText() const { return variant_ != AboutVariant::Privacy; }

  AboutVariant variant_;
  AboutFacts facts_;
};

// Opens a web address through the shell; anything but http and https is
// not opened.
bool OpenWebAddress(const std::wstring& address);
