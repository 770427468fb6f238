#pragma once
// The folder wipe window: the user picks a folder (or types nothing and
// picks nothing), confirms, and every file in it goes through the
// shredding engine; the result names what was shredded and what stays.

#include "fileshred/core/Shredder.h"
#include "forms/Controls.h"
#include "forms/Drawn.h"
#include "forms/FlexButtonControl.h"
#include "forms/Form.h"

class Form1 : public forms::Form {
 public:
  // The wipe runs with the wizard's pass count and options.
  explicit Form1(const Shredder& settings);

  forms::Label Label1;
  forms::TextBox Text1;
  forms::FlexButtonControl FlexButton1;  // "....": the folder dialog
  forms::FlexButtonControl Command1;     // Shred

  void ApplyTexts();
  // The wipe of Command1, for the path in Text1.
  void Wipe();
  bool busy() const { return busy_; }

 protected:
  void onLoad() override;
  // Closing the window during a wipe stops it after the pass under way;
  // the window goes when the result has been shown.
  bool onQueryUnload() override;

 private:
  void ChooseFolder();
  Shredder settings_;
  bool busy_ = false;
  bool stopAsked_ = false;
};
