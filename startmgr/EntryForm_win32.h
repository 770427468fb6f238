#pragma once
// The create and modify windows of startmgr: a name and a command for an
// entry of the Run key of the list window's tab. OK checks both boxes,
// writes through the Run-key access and closes; a refusal or a failure is
// shown and the window stays.

#include <string>

#include "forms/Controls.h"
#include "forms/Drawn.h"
#include "forms/Form.h"
#include "platform/registry.h"

class EntryForm : public forms::Form {
 public:
  enum class Mode { Create, Modify };
  EntryForm(Mode mode, platform::RegHandle root, std::wstring name = {}, std::wstring command = {});

  forms::Label DescL;
  forms::TextBox txtName;
  forms::Label CommandL;
  forms::TextBox txtData;
  forms::Button cmdOK, cmdCancel;

  // True once OK has written the entry.
  bool Written() const { return written_; }

 protected:
  void onLoad() override;

 private:
  void cmdOK_Click();

  Mode mode_;
  platform::RegHandle root_;
  std::wstring oldName_;
  bool written_ = false;
};
