#pragma once
// Decides, hit by hit, which registry entries that a search reports are
// invalid: as a rule, entries that name a file or folder that is missing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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

  // The ignore-list entries upper-cased and sorted, with every entry that
  // begins with another one left out (that one already passes over every
  // name it would). No entry then begins with another, so at each place of
  // a name only the greatest entry not after the rest of the name can
  // start there. Entries are grouped by a prefix whose length depends on
  // theirs (the whole of entries up to 3 characters, then 4, 8, 16, 32 or
  // 64 characters), and a bit filter over the groups' hashes turns nearly
  // every place of a name away in a few steps without touching an entry.
  // A name then costs the same, however many and however long the entries.
  struct Range {
    std::uint32_t first = 0, last = 0;
  };
  bool startsAnEntry(std::wstring_view rest, std::size_t at, const std::uint64_t* hashes) const;
  std::vector<std::wstring> ignore_;
  std::unordered_map<std::uint64_t, Range> ignoreGroups_;
  std::vector<std::uint64_t> ignoreFilter_;
  unsigned ignoreLevels_ = 0;  // bit i: some entry is grouped by the i-th prefix length
  bool ignoreAll_ = false;  // an empty entry is in every text
  std::wstring windowsFolder_;
};

}  // namespace scan
