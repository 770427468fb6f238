#pragma once
// The window of privscrub and webscrub: application, Windows and browser
// traces on pages, ticked and removed with one Start Clean. webscrub is the
// same window set up for the browsers alone: it shows only the Internet
// page, starts with only the internet items ticked and speaks German.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "forms/CommonControls.h"
#include "forms/DrawnXPButton.h"
#include "forms/Drawn.h"
#include "forms/FlexButtonControl.h"
#include "forms/Form.h"
#include "forms/XPLook.h"
#include "privacy/core/CURLHistory.h"
#include "privacy/core/CleanerChecks.h"
#include "privacy/core/LangM.h"

enum class CleanerVariant { Privacy, Web };

struct CleanerProgram {
  CleanerVariant variant = CleanerVariant::Privacy;
  LangM::RangeTable texts{401, 500};
  std::wstring folder;  // the program folder
  std::wstring title;   // the program's title (task bar, message boxes)
  std::wstring version, build, site, mail;
};

class CleanerForm : public forms::Form {
 public:
  explicit CleanerForm(CleanerProgram& program);
  ~CleanerForm() override;

  void LoadMainFLang();
  // The visible Start Clean: confirmation, the outside browser cleaner,
  // then the clean sequence.
  void StartClean();
  const CleanerChecks::State& checks() const { return checks_; }

  forms::FlexButtonControl FlexButton1, FlexButton2;  // close, minimise (privscrub)
  forms::DrawnXPButton XPButton4, XPButton5;          // close, minimise (webscrub)
  forms::Label Label6, lcd;
  forms::DrawnXPButton Label3, Label5, Label4;
  forms::XPCheck lcdck;
  // The pages, stacked in one place.
  forms::DrawnFrame XPFrame7, XPFrame2, XPFrame3, XPFrame5;
  // Facts page.
  forms::Label Label7, WindowsVersion, Label9, Label8, Label11, Label10;
  // Software page.
  forms::Label lblSoftwareCleaning;
  forms::DrawnFrame fraSoftware;
  forms::Label lblWinZIp, lblExcel, lblVisualBasic, lblWordPad, lblPaint, lblWindowsMedia;
  forms::CheckBox chkWzip1, chkWzip2, chkExcel, chkVb, chkFlash, chkDreamWeaver, chkFireworks, chkWordPad, chkPbrush,
      chkMediaPlayer, chkstream;
  // Windows page.
  forms::Label lblWindowsCleaning;
  forms::DrawnFrame fraCleanWindows;
  forms::CheckBox chkRecentDocuments, chkRun, chkWindowsTemp, chkSearch, chkRecycle, chkclipboard, Check1;
  // Internet page.
  forms::DrawnFrame XPFrame6, XPFrame1, XPFrame4;
  forms::ListView lstIeHistory;
  forms::CheckBox chkieurls, chkCleanIeCache, NetScape1, netscape2, Check2;
  forms::Label Label2;
  forms::DrawnXPButton Label12, XPButton3;  // Start Clean (privscrub, webscrub)
  forms::DrawnXPButton About, XPButton2;    // about box, Exit
  forms::CheckBox chkAll;

 protected:
  void onLoad() override;
  // Not while a clean runs: it lets window messages run, so the window
  // stays on until the clean has returned.
  bool onQueryUnload() override { return !cleaning_; }
  void onUnload() override;

 private:
  void place();
  void bindBoxes();
  void ShowPage(CleanerChecks::Page page);
  void boxClicked(CleanerChecks::Box box);
  void chkAll_Click();
  void lcdck_Click();
  // Shows the check state, after a rule changed many boxes at once.
  void showChecks(bool cacheChanged);
  void ListUrlCache();
  void tickAddresses(bool on);
  void cmdClean_Click();
  void endAtOnce();
  std::wstring itemName(CleanerChecks::Box box) const;
  const std::wstring& T(int entry) const { return program_.texts[entry]; }
  std::wstring T(int entry, std::wstring_view design) const { return program_.texts.textOr(entry, design); }
  bool web() const { return program_.variant == CleanerVariant::Web; }

  CleanerProgram& program_;
  CleanerChecks::State checks_;
  std::map<CleanerChecks::Box, forms::CheckBox*> boxes_;
  std::map<CleanerChecks::Page, std::vector<forms::Control*>> pages_;
  std::unique_ptr<CURLHistory> UrlHistory;
  // What each row of lstIeHistory stands for, row by row.
  std::vector<std::wstring> addresses_;
  CleanerChecks::Page page_ = CleanerChecks::Page::None;
  bool cleaning_ = false;
  bool endWanted_ = false;
  bool syncing_ = false;
};

// The start procedure of privscrub and webscrub: the program's settings,
// the language slice, then the window until it closes.
int RunCleanerProgram(CleanerVariant variant);
