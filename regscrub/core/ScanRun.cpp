#include "regscrub/core/ScanRun.h"

#include <algorithm>

#include "common/PathExistCache.h"
#include "platform/textcase.h"
#include "platform/ui.h"
#include "regscrub/core/ScanCategories.h"
#include "regscrub/engine/KeyAlias.h"
#include "regscrub/engine/ScanState.h"

namespace scan {

ScanRun::ScanRun(View& view, std::vector<std::wstring> ignoreList, std::wstring windowsFolder)
    : view_(view), classifier_(std::move(ignoreList), std::move(windowsFolder)) {}

ScanRun::~ScanRun() = default;

int ScanRun::rowsInCategory(int category) const {
  auto it = rowsPerCategory_.find(category);
  return it == rowsPerCategory_.end() ? 0 : it->second;
}

ScanRun::Outcome ScanRun::run() {
  stopRequested_ = false;
  finalSearchStarted_ = false;
  completed_ = false;
  running_ = true;
  rows_.clear();
  reported_.clear();
  rowsPerCategory_.clear();
  itemsExamined_ = 0;
  regFind_ = std::make_unique<RegBrizel_ScanEngCM>(static_cast<RegBrizel_ScanEngCM::Events&>(*this));
  // The paths that hits name are judged from one listing of each folder,
  // for this run only.
  CheckPathExistM::PathExistCache folders;
  platform::pump();
  for (auto& category : kCategories) {
    if (stopRequested_) break;
    currentCategory_ = category.number;
    CurrentScanCategory = category.number;
    view_.categoryStarted(category.number);
    runCategory(category);
    view_.categoryEnded(category.number, rowsInCategory(category.number));
  }
  currentCategory_ = 0;
  CurrentScanCategory = 0;
  running_ = false;
  regFind_.reset();
  // Only a run that reached the end of its last search unstopped is
  // complete; a stop after that point still counts as a stop.
  return completed_ && !stopRequested_ ? Outcome::Completed : Outcome::Stopped;
}

void ScanRun::runCategory(const Category& category) {
  if (category.number == kFileExtensionCategory) {
    regFileExt_ = std::make_unique<RegBrizel_FileExtCM>(static_cast<RegBrizel_FileExtCM::Events&>(*this));
    regFileExt_->SubKey(kFileExtsKey);
    try {
      regFileExt_->StartMission();
    } catch (...) {
      // A failure inside this walk ends the run as one in the registry
      // search does (code 5: the walk could not go on).
      ScanTerminated(5);
    }
    regFileExt_.reset();
    return;
  }
  for (std::size_t i = 0; i < category.searches.size(); ++i) {
    if (i > 0 && stopRequested_) return;
    if (category.number == kDeepScanCategory && i + 1 == category.searches.size()) finalSearchStarted_ = true;
    const Search& s = category.searches[i];
    regFind_->RootKey(s.root);
    regFind_->SearchFlags(s.flags);
    regFind_->SearchString(s.text);
    regFind_->SubKey(s.subKey);
    regFind_->DoSearch();
  }
}

void ScanRun::stop() {
  stopRequested_ = true;
  if (!running_) return;
  if (currentCategory_ == kFileExtensionCategory && regFileExt_)
    regFileExt_->StopSearch();
  else if (regFind_)
    regFind_->StopSearch();
}

namespace {

// What a row stands for: the key by the one name it has whatever root
// reached it, then whether the row is the whole key or one of its values,
// then the value's name (names are the same in any case). The NULs keep
// the parts apart: no key path holds one.
std::wstring rowIdentity(const ResultRow& row) {
  std::wstring id = KeyAlias::CanonicalKey(row.root, row.key);
  id += L'\0';
  id += row.isWholeKey() ? L'K' : L'V';
  id += L'\0';
  id += platform::toUpper(row.valueName);
  return id;
}

}  // namespace

void ScanRun::addRow(ResultRow row) {
  // One value, one row: the deep scan walks keys that a category has
  // judged already, and a search that tests both a value's name and its
  // data can hit one value twice.
  if (!reported_.insert(rowIdentity(row)).second) return;
  rows_.push_back(std::move(row));
  ++rowsPerCategory_[rows_.back().category];
  view_.rowFound(rows_.back());
}

void ScanRun::SearchFound(const std::wstring& Root, const std::wstring& Key, const std::wstring& Name,
                          const std::wstring& Value, std::int32_t FoundType) {
  if (auto row = classifier_.classify({Root, Key, Name, Value, FoundType}, currentCategory_)) addRow(std::move(*row));
}

void ScanRun::SearchFound(const std::wstring& Root, const std::wstring& Key, const std::wstring&,
                          const std::wstring&) {
  addRow(HitClassifier::classifyFileExtension(Root, Key));
}

void ScanRun::ScanFinished(bool) {
  if (finalSearchStarted_ && !stopRequested_ && !completed_) {
    completed_ = true;
    view_.scanCompleted();
  }
}

void ScanRun::ScanTerminated(std::int16_t Code) {
  if (Code == 0) return;
  // A walk that failed cannot go on: its search stays ended, so the run
  // ends as after a stop.
  stopRequested_ = true;
  view_.searchTerminated(Code);
}

void ScanRun::SearchKeyChanged(const std::wstring& FullKey, const std::wstring& ValueName) {
  ++itemsExamined_;
  view_.itemExamined(FullKey, ValueName);
}

void ScanRun::SearchKeyChanged(const std::wstring& FullKey) {
  ++itemsExamined_;
  view_.itemExamined(FullKey, L"");
}

}  // namespace scan
