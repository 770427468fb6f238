#pragma once
// One window with every button type in every look: a row per type, a
// column per look (up, hovered, down, focused, disabled, with a picture,
// toggled on), and two live buttons below for driving with the mouse.

#include <array>

#include "forms/Drawn.h"
#include "forms/FlexButtonControl.h"
#include "forms/Form.h"

// A grid button can be told that the pointer is over it, so that the hover
// look can be shown without a pointer.
class DemoButton : public forms::FlexButtonControl {
 public:
  bool pretendHovered = false;

 protected:
  bool pointerOver() const override { return pretendHovered || FlexButtonControl::pointerOver(); }
};

class FlexButtonDemoForm : public forms::Form {
 public:
  static constexpr int kTypes = 14;
  enum Look { Up, Hovered, Down, Focused, Disabled, WithPicture, Toggled, kLooks };

  FlexButtonDemoForm();

  std::array<forms::Label, kLooks> lblLook;
  std::array<forms::Label, kTypes> lblType;
  std::array<std::array<DemoButton, kLooks>, kTypes> cmdGrid;
  forms::FlexButtonControl cmdLive;
  forms::FlexButtonControl chkLive;
  forms::Label lblStatus;

  int liveClicks = 0, liveOvers = 0, liveOuts = 0, toggles = 0;

 protected:
  void onLoad() override;

 private:
  void cmdLive_Click();
};
