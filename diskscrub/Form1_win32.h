#pragma once
// diskscrub's wizard window: the welcome and drive pages over a sidebar and
// six pages (Status, Scan, Result, Settings, the scan choices, About), one
// shown at a time. A scan runs inside the start button's click through the
// portable DiskScanRun; this window shows it, keeps the patterns and lists
// of the Settings page, deletes the checked results and hands over to the
// privacy cleaner.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "diskscrub/core/Deletion.h"
#include "diskscrub/core/DiskScanRun.h"
#include "forms/CommonControls.h"
#include "forms/Controls.h"
#include "forms/Drawn.h"
#include "forms/FlexButtonControl.h"
#include "forms/Form.h"
#include "forms/Timer.h"
#include "forms/XPLook.h"
#include "regscrub/controls/AniGif_win32.h"

class Form1 : public forms::Form {
 public:
  enum Tab { StatusTab, ScanTab, ResultTab, SettingsTab, ChoicesTab, AboutTab };

  Form1();
  ~Form1() override;

  // Puts the language table's texts on the controls.
  void ApplyMainFormLanguage();
  // The page shown (the welcome and drive pages cover all of them).
  Tab tab() const { return tab_; }
  bool welcomeShown() const { return welcomeShown_; }
  bool drivePageShown() const { return drivePageShown_; }
  const DiskScanRun& scanRun() const { return run_; }
  const std::vector<std::wstring>& driveQueue() const { return queue_; }
  const std::wstring& scanPath() const { return scanPath_; }

  // Top bar and sidebar.
  forms::Image Banner;
  forms::Label Label45, Label35, Scan_Folders, Scan_Files;
  forms::FlexButtonControl FlexButton1, FlexButton13, FlexButton18;
  forms::Shape Picture3;
  forms::AniGifLoader AniGif1;
  forms::Image Image23;
  forms::Shape PageShape;
  forms::Label PageCaption;

  // Status. The two frames are drawn, so that the labels drawn inside them
  // show (a frame window would cover them).
  forms::Shape XPFrame1, XPFrame2;
  forms::Label XPFrame1Caption, XPFrame2Caption;
  forms::Image Image2;
  forms::Label Label5, Label6, Label7, Label8, Label9, Label10, Label13, Label15;
  forms::FlexButtonControl FlexButton24, FlexButton25;
  forms::Label Label25, Label24, Label23, Label30, Label19_3, Label31, Label26, Label14, Label27, Label12;

  // Scan.
  forms::Label Label19_0, Label51, Label28, NUMFILES, Label41, FindPath;
  forms::ListView ListView2;
  forms::FlexButtonControl FlexButton2, FlexButton4, FlexButton3;

  // Result.
  forms::Label Label50;
  forms::ListView ListView1;
  forms::Label Label40, p2;
  forms::ProgBarXP p;
  forms::FlexButtonControl FlexButton6, FlexButton7, FlexButton8, FlexButton5;

  // Settings, with its own tabs: the strip shows only the tabs, the page
  // under them is drawn.
  forms::TabStrip SSTab2;
  forms::Shape SettingsBody;
  forms::Label Label49;
  forms::ListView lstvew;
  forms::FlexButtonControl FlexButton28, FlexButton29;
  forms::Label Label47;
  forms::TextBox Text1;
  forms::FlexButtonControl FlexButton26, FlexButton27;
  forms::ListBox lc;
  forms::Label Label48;
  forms::TextBox Text2;
  forms::FlexButtonControl FlexButton34, FlexButton35;
  forms::ListBox List2;
  forms::XPFrame Frame2;
  forms::XPCheck Check15;
  forms::OptionButton XPOption1, XPOption2;
  forms::FlexButtonControl FlexButton14;

  // Scan choices.
  forms::Image ChoiceIcon[5];
  forms::FlexButtonControl FlexButton15, FlexButton17, FlexButton16, FlexButton19, FlexButton21;

  // About.
  forms::Shape AboutBar1, AboutBar2;
  forms::Label AboutName, AboutVersion, Label3_1, Label11;
  forms::Image Image1;
  forms::FlexButtonControl FlexButton9;

  // Welcome page and drive page, each over the whole window.
  forms::Shape Frame3, Frame4;
  forms::Image WelcomePicture;
  forms::Label WelcomeHeading, Label43;
  forms::FlexButtonControl FlexButton20, Command21;
  forms::Label DriveHeading, Label52;
  forms::ListView ListView3;
  forms::FlexButtonControl Command18, Command19;

  forms::Timer Timer1;

  // Page routines (the hidden command buttons of the design).
  void ShowTab(Tab tab);
  void Command3();   // results, when there are any
  void Command10();  // results after a scan
  void Command13();  // back to Status, results cleared
  void Command16();  // prepare a scan of the queued drives
  void StartButton_Click();  // the Scan page's start button
  void FullScan_Click();     // "Start Scan ..." of the scan choices
  void FastScan_Click();
  void CustomScan_Click();
  void Delete_Click();
  void Finish_Click();
  void DriveNext_Click();
  void ClearStatistics_Click();
  // Closes the window; while a scan or a deletion runs, stops it and closes
  // when it has returned.
  void Leave();

 protected:
  void onLoad() override;
  bool onQueryUnload() override;
  void onKeyDown(int key, int shift) override;

 private:
  void layoutPages();
  void FillDrives();
  void ScanRoutine();
  void ScanEnded();
  void setRunCaption(const std::wstring& caption);
  void setSidebarEnabled(bool on);
  void clearResults();
  void chkx();
  std::wstring BuiltInText() const;
  void SaveCheckStates();
  void ld();
  // Writes the user's patterns, and the lines of the file that are not used.
  bool SaveUserPatterns();
  std::vector<std::wstring> listItems(const forms::ListBox& list) const;
  void addHit(const Deletion::Row& hit);
  // Puts the hits found since the last call into both lists, in one go.
  void showFoundRows();
  void showStatistics(const DiskStatistics::Values& v);
  void refreshScanCounters();
  // Shows the folder the walk entered last and the count of folders.
  void showWalkProgress();

  DiskScanRun run_;
  std::vector<Deletion::Row> results_;  // one per row of ListView1
  // Lines of the user's pattern file that are not used (refused, or past
  // the cap): kept, so that a save loses none of them.
  std::vector<std::wstring> unusedPatterns_;
  // Hits found but not yet in the lists; they go in at the latest
  // kShowEvery after the last rows did.
  std::vector<Deletion::Row> pendingHits_;
  using Clock = std::chrono::steady_clock;
  static constexpr auto kShowEvery = std::chrono::milliseconds(250);
  Clock::time_point lastShown_{};
  std::optional<std::wstring> pendingFolder_;  // entered since showWalkProgress
  static constexpr auto kLabelsEvery = std::chrono::milliseconds(100);
  Clock::time_point lastLabels_{};
  std::vector<std::wstring> queue_;     // the drive queue
  std::wstring scanPath_ = L"C:";       // start path of a folder walk
  bool queueMode_ = false;              // walk the queue, not scanPath_
  bool driveMode_ = true;               // walk every drive of the chosen kinds
  bool removable_ = false;              // removable drives too
  bool recycle_ = true;
  bool tx_ = false;                     // Finish hands over to the privacy cleaner
  bool deleting_ = false;
  bool closeWhenIdle_ = false;
  bool welcomeShown_ = true, drivePageShown_ = true;
  Tab tab_ = StatusTab;
  int settingsTab_ = 0;
  forms::ImageList driveIcons_{16, 16};

  struct Page {
    std::vector<forms::Control*> controls;
  };
  Page sidebar_, tabs_[6], settingsTabs_[4], welcome_, drivePage_;
};
