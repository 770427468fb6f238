#pragma once
// The about window: version, build and engine texts, the rights notice, a
// web link and a support mail link.

#include "forms/Drawn.h"
#include "forms/FlexButtonControl.h"
#include "forms/Form.h"

class AboutForm : public forms::Form {
 public:
  AboutForm();

  forms::FlexButtonControl ThemeButton1;
  forms::Image Image1;
  forms::Label VersionL, BuildL, ScanEngL, CoRightsL, WWWL, SiteURLL, EmailL, SiteEmailL, WarningL;

 protected:
  void onLoad() override;
};
