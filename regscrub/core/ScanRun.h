#pragma once
// One registry scan: the thirteen categories in order, their searches, the
// classification of every hit and the end of the run. The scan window
// shows what the run reports through ScanRun::View; the run itself holds no
// window.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "regscrub/core/HitClassifier.h"
#include "regscrub/engine/RegBrizel_FileExtCM.h"
#include "regscrub/engine/RegBrizel_ScanEngCM.h"

namespace scan {

class ScanRun : private RegBrizel_ScanEngCM::Events, private RegBrizel_FileExtCM::Events {
 public:
  class View {
   public:
    virtual ~View() = default;
    virtual void categoryStarted(int category) {}
    virtual void categoryEnded(int category, int rowsFound) {}
    // Every key entered and every value read (valueName empty for a key).
    virtual void itemExamined(const std::wstring& fullKey, const std::wstring& valueName) {}
    virtual void rowFound(const ResultRow& row) {}
    // A search ended early: code 1 for a stop, anything else is the code of
    // the failure that ended it. Either way the run ends there.
    virtual void searchTerminated(std::int16_t code) {}
    // The last search of the last category ended normally.
    virtual void scanCompleted() {}
  };

  enum class Outcome { Completed, Stopped };

  ScanRun(View& view, std::vector<std::wstring> ignoreList, std::wstring windowsFolder);
  ~ScanRun() override;

  // Runs every category; returns when the run has ended. Window messages
  // run between keys and values, so stop() may come from inside.
  Outcome run();
  // Asks the running search to stop; the run skips what is left.
  void stop();

  bool stopRequested() const { return stopRequested_; }
  int currentCategory() const { return currentCategory_; }
  long itemsExamined() const { return itemsExamined_; }
  const std::vector<ResultRow>& rows() const { return rows_; }
  int rowsInCategory(int category) const;

 private:
  void runCategory(const struct Category& category);
  void addRow(ResultRow row);

  // Events of the registry search.
  void SearchFound(const std::wstring& Root, const std::wstring& Key, const std::wstring& Name,
                   const std::wstring& Value, std::int32_t FoundType) override;
  void ScanFinished(bool Completed) override;
  void ScanTerminated(std::int16_t Code) override;
  void SearchKeyChanged(const std::wstring& FullKey, const std::wstring& ValueName) override;
  // Events of the file-extension search.
  void SearchFound(const std::wstring& Root, const std::wstring& Key, const std::wstring& Name,
                   const std::wstring& Value) override;
  void SearchKeyChanged(const std::wstring& FullKey) override;

  View& view_;
  HitClassifier classifier_;
  std::unique_ptr<RegBrizel_ScanEngCM> regFind_;
  std::unique_ptr<RegBrizel_FileExtCM> regFileExt_;
  std::vector<ResultRow> rows_;
  // Every row's root, key and value name, folded: no value is reported
  // twice in one scan.
  std::unordered_set<std::wstring> reported_;
  // Rows found so far in each category, counted as they come.
  std::map<int, int> rowsPerCategory_;
  int currentCategory_ = 0;
  long itemsExamined_ = 0;
  bool stopRequested_ = false;
  bool finalSearchStarted_ = false;
  bool completed_ = false;
  bool running_ = false;
};

}  // namespace scan
