#pragma once
// Writes one backup pair: a registry export file (".reg") that the system's
// registry editor imports, and its own-format twin (".qxreg") that the
// restore manager reads back entry by entry. A writer lives for one backup.
//
// Nothing may be deleted before its backup is on disk, so DoBackUP reports
// whether the pair is in place; both files are written under temporary names
// and only then renamed into place, and an existing pair is never replaced
// unless the caller rewrites that very backup.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/system.h"
#include "regscrub/backup/BackupRecord.h"

class RegBackUPCM {
 public:
  void AddNew_Risk_Level(std::wstring_view text) { add(RiskLevelList, text); }
  void AddNew_Error_Description(std::wstring_view text) { add(ErrorDescriptionList, text); }
  void AddNew_HKEY_Root(std::wstring_view text) { add(RootList, text); }
  void AddNew_Sub_Key(std::wstring_view text) { add(SubKeyList, text); }
  void AddNew_Value_Name(std::wstring_view text) { add(ValueNameList, text); }
  void AddNew_Value_Data(std::wstring_view text) { add(ValueDataList, text); }
  // The six texts of one entry, in the order that every caller hands them
  // over: risk, root, key path, value name, value data, problem text.
  void AddNew_Entry(std::wstring_view risk, std::wstring_view root, std::wstring_view subKey,
                    std::wstring_view valueName, std::wstring_view valueData, std::wstring_view category) {
    AddNew_Risk_Level(risk);
    AddNew_HKEY_Root(root);
    AddNew_Sub_Key(subKey);
    AddNew_Value_Name(valueName);
    AddNew_Value_Data(valueData);
    AddNew_Error_Description(category);
  }
  // The entry being added stands for a whole key (the fix deletes the key).
  void AddNew_Whole_Key() { pendingWholeKey_ = true; }
  // The restore manager's rewrite: what the twin recorded for the entry
  // being added. Without it the writer reads the entry from the registry
  // as soon as the entry is complete, before anything is deleted.
  void AddNew_Raw_Capture(std::optional<BackupRecord::RawCapture> raw) { pendingRaw_ = std::move(raw); hasPendingRaw_ = true; }

  // The path of the pair without extension.
  void FilePath(std::wstring_view path) { FilePath_ = path; }
  // The rewrite of an existing backup replaces its pair; every other backup
  // takes the next free second when its name is taken.
  void ReplaceExistingPair(bool replace) { replace_ = replace; }

  // Writes both files; true when both are in place. Then releases the lists.
  bool DoBackUP();

  // The path (without extension) the pair was written to.
  const std::wstring& WrittenPath() const { return written_; }
  std::size_t EntryCount() const { return kept_.size(); }
  // False for an entry whose texts the formats cannot keep intact (a line
  // break, the record separator, a character outside the code page): it is
  // left out of the backup, and the caller must leave it in the registry.
  bool EntryKept(std::size_t index) const { return index < kept_.size() && kept_[index]; }

  // The path (without extension) that a new backup of that name is written
  // to: the name itself when it is free, else the next free second; empty
  // when none is free within the hour.
  static std::wstring FreePairPath(std::wstring_view path);

  static std::wstring QuoteRegText(std::wstring_view text);
  // "<folder>\Backup (YYYY-MM-DD HH,MM,SS)" for the given time.
  static std::wstring BackupPath(std::wstring_view folder, const platform::LocalTime& t);

 private:
  // One of the six lists: its texts one after another in one buffer, a
  // text that repeats the one before it kept once (rows repeat their root,
  // key, risk and problem texts).
  class TextList {
   public:
    void add(std::wstring_view text);
    std::wstring_view operator[](std::size_t i) const {
      return std::wstring_view(texts_).substr(spans_[i].start, spans_[i].length);
    }
    // Whether entry i is kept as the same text as entry j.
    bool shared(std::size_t i, std::size_t j) const {
      return spans_[i].start == spans_[j].start && spans_[i].length == spans_[j].length;
    }
    std::size_t size() const { return spans_.size(); }
    void clear();

   private:
    struct Span {
      std::size_t start, length;
    };
    std::wstring texts_;
    std::vector<Span> spans_;
  };

  void add(TextList& list, std::wstring_view text);
  void completeEntries();
  void appendExportLines(std::wstring& lines, std::size_t i) const;
  void appendRecordLine(std::wstring& line, std::size_t i) const;
  std::pair<std::size_t, std::size_t> expectedSizes() const;  // of the export file and the twin
  void ReleaseLists();

  TextList RootList, SubKeyList, ValueNameList, ValueDataList, RiskLevelList, ErrorDescriptionList;
  std::vector<std::optional<BackupRecord::RawCapture>> raw_;
  BackupRecord::EntryReader reader_;
  // Per list, the entry last known to fit the files (none: SIZE_MAX).
  std::array<std::size_t, 6> fitted_{SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX};
  std::wstring units_;                  // string data as text, for the test that it fits
  std::vector<bool> kept_;
  std::wstring FilePath_;
  std::wstring written_;
  bool replace_ = false;
  bool pendingWholeKey_ = false;
  bool hasPendingRaw_ = false;
  std::optional<BackupRecord::RawCapture> pendingRaw_;
};
