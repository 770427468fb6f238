#pragma once
// The XP-styled outside controls that some windows were designed with map
// onto our own: with the common controls 6 manifest the system draws these in
// the current visual style already.
//   XPButton  - a button that reports its click and shows its caption
//   XPCheck   - a check box that keeps its value
//   XPFrame   - a frame
//   ProgBarXP - a progress bar

#include "forms/Controls.h"

namespace forms {

using XPButton = Button;
using XPCheck = CheckBox;
using XPFrame = Frame;
using ProgBarXP = ProgressBar;

}  // namespace forms
