#pragma once
// Decides, hit by hit, which registry entries that a search reports are
// invalid: as a rule, entries that name a file or folder that is missing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace scan {

enum class Risk { Low = 1, Medium = 2, High = 3 };

// One invalid entry, as the result lists, the fix and the backup carry it.
struct ResultRow {
  std::wstring root;       // "HKEY_LOCAL_MACHINE", ...
  std::wstring key;        // path below the root
  std::wstring valueName;  // as found: a leading "\" stays, so the fix deletes this very value
  std::wstring valueData;  // as text
  Risk risk = Risk::High;
  int category = 0;  // 1 to 12 or 14; 5 rows are whole keys

  bool isWholeKey() const;
};

struct Hit {
  std::wstring root, key, name, value;
  std::int32_t foundType = 0;
};

class HitClassifier {
 public:
  // `ignore` holds the ignore-list entries; `windowsFolder` the system's
  // Windows folder.
  HitClassifier(std::vector<std::wstring> ignore, std::wstring windowsFolder);

  // Whether `text` contains an ignore-list entry, ignoring case.
  bool IsIgnored(const std::wstring& text) const;

  // A hit of the registry search while category `category` runs.
  std::optional<ResultRow> classify(const Hit& hit, int category) const;
  // A hit of the file-extension search: always an invalid entry.
  static ResultRow classifyFileExtension(const std::wstring& root, const std::wstring& key);

 private:
  std::optional<Risk> byRootRules(const Hit& hit, const std::wstring& n, const std::wstring& d, int& category) const;
  std::optional<Risk> deepScan(const Hit& hit, const std::wstring& n, const std::wstring& d) const;

  // The ignore-list entries upper-cased, and for a quick test of a text's
  // pieces: the entries as views and their lengths, shortest first. A list
  // of 100,000 entries then costs a scan no more than a short one.
  std::vector<std::wstring> ignore_;
  std::unordered_set<std::wstring_view> ignoreSet_;
  std::vector<std::size_t> ignoreLengths_;
  bool ignoreAll_ = false;  // an empty entry is in every text
  std::wstring windowsFolder_;
};

}  // namespace scan
