#pragma once
// suitehub's about box: version and build, a web link, a support mail link
// and the maker's rights notice. None of its texts come from the language
// file.

#include "forms/Drawn.h"
#include "forms/Form.h"
#include "suitehub/imaging/ThemeButton_win32.h"

class AboutForm : public forms::Form {
 public:
  AboutForm();

  forms::Label CoRightsL, VersionL, BuildL, WWWL, SiteURLL, EmailL, SiteEmailL, Label2;
  forms::ThemeButtonControl ThemeButton1;

 protected:
  void onLoad() override;
};
