#pragma once
// tweaker's window: 67 Windows and Internet Explorer policy boxes on two
// sets of tabbed pages, the browser's title and Windows' registered owner
// and organisation; Apply writes what the user changed, after saving the
// values as they were, and when something was written offers to restart
// Windows. It greets the user and shows the uptime.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "forms/CommonControls.h"
#include "forms/Drawn.h"
#include "forms/FlexButtonControl.h"
#include "forms/Form.h"
#include "forms/Timer.h"
#include "privacy/core/LangM.h"
#include "privacy/core/PolicyTable.h"

struct TweakerProgram {
  LangM::RangeTable texts{200, 300};
  std::wstring folder;
};

class TweakerForm : public forms::Form {
 public:
  explicit TweakerForm(TweakerProgram& program);

  // Apply: saves, then writes, the boxes and fields that changed; says what
  // was written, refused and saved where; the restart prompt follows a write.
  void OkBtn_Click();
  // The box of a policy (an index of PolicyTable::kPolicies).
  forms::CheckBox& policyBox(std::size_t index) { return policyBoxes_[index]; }
  bool windowsPagesShown() const { return SSTab1.visible(); }

  forms::FlexButtonControl FlexButton4, FlexButton5;  // close, minimise
  forms::Label lblWelcomeUser, Label9, lblDays, lblHrs, lblMins, lblSecs, Label8;
  forms::TabStrip SSTab1, SSTab2;
  forms::DrawnFrame PageArea;
  forms::Label lblRegisterInformation, lblOwner, lblOrganization, lblNavigatorTitle;
  forms::TextBox RegisteredOwner, RegisteredOrganization, BrowserTitle;
  forms::FlexButtonControl FlexButton1, FlexButton2;  // "Windows", "Internet Explorer"
  forms::FlexButtonControl CancelBtn, OkBtn;          // Exit, Apply
  forms::Label WindowsVersion;
  forms::Timer tmrCheckTime;

 protected:
  void onLoad() override;

 private:
  struct Page {
    forms::TabStrip* strip;
    int tab;
  };
  void place();
  void layOutPage(forms::TabStrip& strip, int tab, const std::vector<PolicyTable::Frame>& frames, int fieldsHeight);
  void showPages(forms::TabStrip& strip);
  void showTab();
  void LoadCaptions();
  void tmrCheckTime_Timer();
  std::vector<int> states() const;
  const std::wstring& T(int entry) const { return program_.texts[entry]; }
  std::wstring T(int entry, std::wstring_view design) const { return program_.texts.textOr(entry, design); }

  TweakerProgram& program_;
  std::array<forms::CheckBox, PolicyTable::kPolicyCount> policyBoxes_;
  std::map<PolicyTable::Frame, forms::DrawnFrame> frames_;
  std::map<std::pair<forms::TabStrip*, int>, std::vector<forms::Control*>> members_;
  // What the registry held at load or took in at the last Apply.
  std::vector<int> appliedStates_;
  std::wstring appliedTitle_, appliedOwner_, appliedOrganization_;
};

int RunTweakerProgram();
