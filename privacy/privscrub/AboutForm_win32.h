#pragma once
// The about box of the privacy programs: version and build, the maker's
// web and mail addresses (links that open through the shell), and a notice.

#include "forms/Drawn.h"
#include "forms/Form.h"
#include "forms/XPLook.h"

struct CleanerProgram;

class AboutForm : public forms::Form {
 public:
  explicit AboutForm(const CleanerProgram& program);

  forms::Image Image1;
  forms::Label TitleL, VersionL, BuildL, WWWL, SiteURLL, EmailL, SiteEmailL, NoticeL, BottomL;
  forms::XPButton FlexButton1;  // "Ok"

 protected:
  void onLoad() override;

 private:
  const CleanerProgram& program_;
};

// Opens a web address through the shell; anything but http and https is
// not opened.
bool OpenWebAddress(const std::wstring& address);
