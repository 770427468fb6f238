#pragma once
// The confirmation before a file is shredded: the file's path, a warning,
// Proceed and Cancel, and the choice not to be asked again. Cancel is the
// default (Enter, and the focus when it shows); closing it by its close box
// answers Cancel too.

#include <functional>

#include "forms/Controls.h"
#include "forms/Drawn.h"
#include "forms/FlexButtonControl.h"
#include "forms/Form.h"

class frmDialog : public forms::Form {
 public:
  frmDialog();

  forms::Label File_name, lblCommon0, lblCommon1;
  forms::FlexButtonControl cmdQuery0, cmdQuery1;  // Proceed, Cancel
  forms::CheckBox chkOverride;

  // True after Proceed.
  bool p_Query() const { return query_; }
  // Asks about `path` over `owner`; true when the user chose Proceed.
  bool Ask(const std::wstring& path, forms::Form* owner);
  // Raised when the user ticks or clears chkOverride.
  std::function<void(bool)> onOverrideChanged;

  void ApplyTexts();

 protected:
  void onLoad() override;
  void onActivate(bool active) override;

 private:
  bool query_ = false;
};
