#pragma once
// regscrub's scan-and-fix window. It shows a scan run as it goes (the key
// being searched, the thirteen categories with their bullets and counts,
// the found-errors list), then the fix list with check boxes, the fix with
// its backup, and the final report. The run itself is the portable
// scan::ScanRun; this window is its view.

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "forms/CommonControls.h"
#include "forms/Drawn.h"
#include "forms/Form.h"
#include "forms/Timer.h"
#include "forms/XPLook.h"
#include "regscrub/controls/AniGif_win32.h"
#include "regscrub/backup/FixWithBackup.h"
#include "regscrub/core/LanguageApply.h"
#include "regscrub/core/ScanRun.h"

class QScanForm : public forms::Form, private scan::ScanRun::View {
 public:
  QScanForm();
  ~QScanForm() override;

  // Shows the window and runs a scan in it. Returns when the run has ended;
  // the window stays until the user leaves it.
  void LoadScan();
  // Called when the window has gone (Home, or closed after the scan).
  std::function<void()> onLeave;

  // Controls, in tab order.
  forms::Image Label_Image;
  forms::Shape Searching_Shape;
  forms::AniGif AniGif2;
  forms::Label lblCurrentKey;
  forms::Shape ScanStatusShape;

  struct CategoryRow {
    forms::Image bullet;
    forms::Label title;
    forms::Label result;
  };
  // In the order of the scan categories (1 to 12, then 14).
  std::array<CategoryRow, 13> Categories;

  forms::Shape Report_Shape;
  forms::ListView lvwRegErrors;
  forms::ListView FixLV;

  // The final report frame's contents.
  forms::Label StaticsL;
  forms::Line StaticsLine;
  struct ReportRow {
    forms::Image bullet;
    forms::Label label;
    forms::Label value;
  };
  std::array<ReportRow, 6> ReportRows;  // total scanned, found, ignored, failed, fixed, not fixed
  forms::Shape NFShape;
  forms::Label NFNoteL;

  forms::XPButton HomeCB, PlayGameCB, StopScanCB, StartScanCB;
  forms::Label lblStatus;
  forms::AniGif AniGif1;
  forms::Image HighDamINDImg, MedDamINDImg, LowDamINDImg;
  forms::Label HighDamINDL, MedDamINDL, LowDamINDL;
  forms::XPCheck ShutDownCh;
  forms::XPButton NextCB;
  forms::Line Line1;
  forms::XPButton FixProblemCB, FinishCB;
  forms::Image Zentravio_logo;

  forms::Image Down_LabelPic;
  forms::Label CurrentProcessL, CurrentScanValueL, ScannedItemsL, ScannedItemsValL;
  forms::Label CheckAllLCB, UnCheckAllLCB, FinishLCB;

 protected:
  void onLoad() override;
  void onResize() override;
  bool onQueryUnload() override;
  void onUnload() override;

 private:
  // Scan run view.
  void categoryStarted(int category) override;
  void categoryEnded(int category, int rowsFound) override;
  void itemExamined(const std::wstring& fullKey, const std::wstring& valueName) override;
  void rowFound(const scan::ResultRow& row) override;
  void searchTerminated(std::int16_t code) override;
  void scanCompleted() override;

  void RunScan();
  // Puts the count of items examined and the latest key into their labels,
  // fits the found-errors list to the rows found, and puts the latest title
  // with the count of rows on the window.
  void ShowProgress();
  void AddError(const scan::ResultRow& row);
  // Puts the rows found since the last call into the two lists, in one go.
  void ShowFoundRows();
  void ScanCompleted();
  void StopScan();
  void ScanStopped();
  void ResetCategoryIcons();
  void ResetScanStatus();
  void ResetForNewScan();
  void ShowFixPage();
  void FixProblemCB_Click();
  void FixCheckedItems();
  void ShowFinalReport();
  void AutoRepair();
  void CheckAllItems(bool on);
  bool AnyItemChecked() const;
  void HomeCB_Click();
  void StartScanCB_Click();
  void showPopupMenus(bool fixList);
  // Places the controls for the window's size (twips).
  void layout();
  void layoutCategories();
  void layoutReport();
  void ReleaseScanObjects();

  CategoryRow* rowOf(int category);
  // The control that takes a language text; nullptr for the menus' items.
  forms::Control* textTarget(modLanguage::TextTarget target);
  // Runs `work` with the window marked busy; a close asked for meanwhile
  // is carried out when it returns.
  void busy(const std::function<void()>& work);

  // The rows the last run found, in the order the lists show them.
  const std::vector<scan::ResultRow>& foundRows() const;
  // Column `column` of the fix list's row `index`, from the run's row.
  std::wstring_view fixListText(int index, int column) const;
  std::map<int, std::wstring> categoryNames_;

  std::unique_ptr<scan::ScanRun> run_;
  forms::ImageList ImageList1{32, 28}, ImageList2{23, 16};
  ::Picture blueBullet_, nileBullet_, redBullet_, greenBullet_;
  bool CanClose = false;
  bool statisticsSaved_ = false;
  int busyDepth_ = 0;
  bool leaveWhenIdle_ = false;
  bool restartWhenIdle_ = false;
  int FixedCount = 0, FailedCount = 0, IgnoredCount = 0;
  bool lastFixBackedUp_ = false;
  int laidOutWidth_ = -1, laidOutHeight_ = -1;
  // What the progress labels, the found-errors list and the title are to
  // show at the next tick of tmrProgress.
  forms::Timer tmrProgress;
  std::wstring currentKey_;
  bool countPending_ = false, keyPending_ = false;
  // Found rows past the lists' count wait for the next ShowFoundRows.
  using Clock = std::chrono::steady_clock;
  static constexpr auto kFlushEvery = std::chrono::milliseconds(250);
  Clock::time_point lastFlush_{};
  std::optional<std::wstring> captionPending_;
};
