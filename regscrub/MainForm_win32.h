#pragma once
// regscrub's main window: the scan statistics with their reset, and the
// buttons that open the scan, the backups, the ignore list, the about and
// language windows and the help file. It hides itself while the scan window
// is open; closing it ends the program.

#include <memory>

#include "forms/Drawn.h"
#include "forms/FlexButtonControl.h"
#include "forms/Form.h"

class QScanForm;

class MainForm : public forms::Form {
 public:
  MainForm();
  ~MainForm() override;

  // Applies the language table to the window and takes the risk texts.
  void LangMainForm();
  // Shows the scan statistics.
  void PutStatic();
  void ResetCounter();

  forms::FlexButtonControl ThemeButton1, ThemeButton2, LangCB, HelpLCB;
  forms::Label SelectActL;
  forms::FlexButtonControl StartScanPicCB, RestorePicCB, ShowIgnoresListCB, AboutImage;
  forms::Line Line1;
  forms::FlexButtonControl StartScanCB;
  forms::Label Label8scan, StaticsL;
  forms::Line StaticsLine;
  forms::Image LastScanPic, LastErrorsPic, TotalErrorPic;
  forms::Label LastScanL, LastErrorsL, TotalErrorL;
  forms::Label LastScanRL, LastErrorsRL, TotalErrorRL;
  forms::Label ResetCounterL, MVersionL, ZentravioCoL;

 protected:
  void onLoad() override;
  bool onQueryUnload() override;
  void onActivate(bool active) override;

 private:
  void ApplyTitleTexts();
  void StartScan_Click();
  void About_Click();
  void Lang_Click();

  std::unique_ptr<QScanForm> scanForm_;
};

// The rights notice that the main and about windows show.
std::wstring RightsNotice();
