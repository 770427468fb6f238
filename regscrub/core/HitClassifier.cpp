/*
 * Turns a registry hit into a result row when the entry proves invalid, and into nothing
 * otherwise. A hit whose name contains an ignore-list entry is dropped first; then a deep scan
 * tests the found text itself, while the other categories go through a rule table chosen by root
 * and key. Both rest mainly on whether a file or folder exists, and the rule or the file's ending
 * sets the risk. The constructor builds the ignore index once and later calls only read it, so
 * that a long list costs little per name.
 */
#include "regscrub/core/HitClassifier.h"

#include <algorithm>
#include <array>

#include "common/QString.h"
#include "platform/textcase.h"
#include "regscrub/core/ScanCategories.h"
#include "regscrub/engine/RegBrizel_ScanEngineM.h"

namespace scan {

namespace {

using namespace RegBrizel_ScanEngineM;

enum class KeyTest { Equals, Contains, StartsWith };

// D is the value data and N the value name without a leading backslash. R reports a text that
// resolves to a missing drive path, E one for which ScanPathExists fails. R lets a text pass that
// yields no drive path; E has no such exemption.
enum class Check {
  Resolve,            // R(D)
  ResolveLastDrive,   // R(the text from D's last drive path on)
  ExistsName,         // E(N)
  ExistsExpanded,     // E(D with its placeholders expanded)
  ExistsData,         // E(D)
  HelpFile,           // E(D joined with N)
  Font,               // E(D, or the fonts folder joined with D)
  Startup,
  SharedTools,
};

struct Rule {
  std::wstring_view root;
  KeyTest test;
  std::array<std::wstring_view, 4> keys;  // any of them; empty slots unused
  Check check;
  Risk risk;
  int category;
};

constexpr std::wstring_view HKCR = L"HKEY_CLASSES_ROOT";
constexpr std::wstring_view HKCU = L"HKEY_CURRENT_USER";
constexpr std::wstring_view HKLM = L"HKEY_LOCAL_MACHINE";
constexpr std::wstring_view HKU = L"HKEY_USERS";

// Tried in this order; the first rule of the hit's root whose key test
// holds decides the hit.
constexpr Rule kRules[] = {
    {HKCR, KeyTest::StartsWith, {L"CLSID", L"TypeLib"}, Check::Resolve, Risk::High, 12},
    {HKCR, KeyTest::Contains, {L"Installer\\Products"}, Check::Resolve, Risk::Medium, 3},
    {HKCU, KeyTest::Equals,
     {L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", L"Software\\Microsoft\\Windows\\CurrentVersion\\Runonce"},
     Check::Startup, Risk::High, 1},
    {HKCU, KeyTest::Contains, {L"AppEvents\\Schemes\\Apps"}, Check::ResolveLastDrive, Risk::High, 9},
    {HKLM, KeyTest::Equals,
     {L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce",
      L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnceEx",
      L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunServices"},
     Check::Startup, Risk::High, 1},
    {HKLM, KeyTest::Equals, {L"Software\\Microsoft\\Windows\\CurrentVersion\\Installer\\Folders"}, Check::ExistsName,
     Risk::High, 3},
    {HKLM, KeyTest::Contains, {L"SOFTWARE\\Classes\\Installer\\Products"}, Check::Resolve, Risk::High, 3},
    {HKLM, KeyTest::Equals, {L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders"},
     Check::ExistsExpanded, Risk::High, 11},
    {HKLM, KeyTest::Equals, {L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"},
     Check::ExistsData, Risk::High, 11},
    {HKLM, KeyTest::Contains, {L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"}, Check::ResolveLastDrive,
     Risk::High, 4},
    {HKLM, KeyTest::Contains, {L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths"}, Check::ResolveLastDrive,
     Risk::High, 8},
    {HKLM, KeyTest::Equals, {L"SOFTWARE\\Microsoft\\Windows\\Help"}, Check::HelpFile, Risk::Low, 7},
    {HKLM, KeyTest::Equals, {L"SOFTWARE\\Microsoft\\Windows\\HTML Help"}, Check::HelpFile, Risk::Low, 7},
    {HKLM, KeyTest::Equals, {L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDlls"}, Check::ExistsName,
     Risk::High, 2},
    {HKLM, KeyTest::Equals, {L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts"}, Check::Font, Risk::High, 6},
    {HKLM, KeyTest::Contains, {L"SOFTWARE\\Microsoft\\Shared Tools"}, Check::SharedTools, Risk::High, 10},
    {HKU, KeyTest::Contains, {L".DEFAULT\\AppEvents"}, Check::ResolveLastDrive, Risk::High, 9},
};

bool keyTestHolds(const Rule& rule, const std::wstring& key) {
  std::wstring folded = platform::toLower(key);
  for (auto k : rule.keys) {
    // An empty text is found in every key, so an unused slot would make a Contains or StartsWith
    // rule match any key of its root.
    if (k.empty()) continue;
    std::wstring want = platform::toLower(k);
    switch (rule.test) {
      case KeyTest::Equals:
        if (folded == want) return true;
        break;
      case KeyTest::Contains:
        if (folded.find(want) != std::wstring::npos) return true;
        break;
      case KeyTest::StartsWith:
        // compare stops at the end of the key, so a key shorter than the wanted text simply
        // compares unequal.
        if (folded.compare(0, want.size(), want) == 0) return true;
        break;
    }
  }
  return false;
}

// Also true of an empty text; a tab does not count as blank.
bool isBlank(std::wstring_view text) { return text.find_first_not_of(L' ') == std::wstring_view::npos; }

// R(P): the resolved path must be a drive path that is missing.
bool resolvesToMissing(const std::wstring& text) {
  std::wstring p = ResolveFilePath(text);
  // A text that yields no drive path gives false, so what cannot be judged is not reported.
  return !p.empty() && IsDrivePath(p) && !ScanPathExists(p);
}

// The exemptions come before the blank test, so an entry named OptionalComponents stays valid even
// without data. Blank data is invalid; data without ":\", such as "tool.exe /s", passes; a drive
// path is reported only when it is found neither as it stands nor as a program or library.
bool startupInvalid(const std::wstring& n, const std::wstring& d) {
  if (d == L"*" || n == L"OptionalComponents") return false;
  if (QString::QContains(L"mobsync.exe", d, 0) || platform::equalsNoCase(n, L"Synchronization Manager")) return false;
  if (isBlank(d)) return true;
  if (d.find(L":\\") == std::wstring::npos) return false;
  std::wstring p = ResolveFilePath(d);
  if (p.empty() || !IsDrivePath(p)) return false;
  if (ExistsAsExeOrDll(p)) return false;
  return !ScanPathExists(p);
}

// The prefix lengths by which entries are grouped: an entry goes by the
// longest one that it reaches.
constexpr std::size_t kGroupLengths[] = {1, 2, 3, 4, 8, 16, 32, 64};
constexpr unsigned kFilterShift = 23;  // 8 M bits: about one place in a hundred passes with 100,000 groups

// Length 3 gives level 2, length 5 gives level 3 (a prefix of 4) and length 20 gives level 5 (a
// prefix of 16); from 64 up it stays at level 7. The length must be at least 1, since level 0
// already hashes one character.
std::size_t groupLevel(std::size_t length) {
  std::size_t level = 0;
  while (level + 1 < std::size(kGroupLengths) && kGroupLengths[level + 1] <= length) ++level;
  return level;
}

// hashes[i] is the hash of the first i characters, so that the hash of
// any piece comes from two of them and a power of the base.
constexpr std::uint64_t kHashBase = 0x100000001B3ull;

// `hashes` needs room for one value more than the text has characters. The arithmetic wraps modulo
// 2^64, and the subtraction in startsAnEntry wraps the same way. Adding 1 keeps leading zero
// characters from hashing like no text at all.
void prefixHashes(std::wstring_view text, std::uint64_t* hashes) {
  hashes[0] = 0;
  for (std::size_t i = 0; i < text.size(); ++i) hashes[i + 1] = hashes[i] * kHashBase + static_cast<std::uint64_t>(text[i]) + 1;
}

constexpr std::uint64_t power(std::size_t n) { return n == 0 ? 1 : kHashBase * power(n - 1); }

// Must run parallel to kGroupLengths: each element is the base raised to the length at the same
// index.
constexpr std::uint64_t kPowers[] = {power(1), power(2), power(3), power(4), power(8), power(16), power(32), power(64)};

// The key of a group: the hash of the first kGroupLengths[level]
// characters, mixed with the level.
std::uint64_t groupKey(std::uint64_t hash, std::size_t level) {
  // The multiplication carries differences in the low bits up into the high ones, from which
  // filterBit takes its place.
  std::uint64_t k = (hash ^ (level * 0xA24BAED4963EE407ull)) * 0x9E3779B97F4A7C15ull;
  return k ^ (k >> 29);
}

// Takes the top 23 bits, so the place is always below the filter's 8,388,608 bits.
std::size_t filterBit(std::uint64_t key) { return key >> (64 - kFilterShift); }

}  // namespace

bool ResultRow::isWholeKey() const { return category == kFileExtensionCategory; }

// The order of steps matters: upper-casing can change how entries sort, so it comes first, and
// both the removal of longer entries and the building of ranges need the sorted list.
HitClassifier::HitClassifier(std::vector<std::wstring> ignore, std::wstring windowsFolder)
    : windowsFolder_(std::move(windowsFolder)) {
  // The list from the file is upper-case already: only the others are
  // made again.
  for (auto& entry : ignore) {
    bool upper = std::all_of(entry.begin(), entry.end(), [](wchar_t c) {
      return c < 0x80 ? !(c >= L'a' && c <= L'z') : platform::toUpperChar(c) == c;
    });
    if (!upper) entry = platform::toUpper(entry);
  }
  std::sort(ignore.begin(), ignore.end());
  ignore_.reserve(ignore.size());
  // Sorted, every entry that begins with a kept one follows it directly.
  for (auto& entry : ignore) {
    // An empty entry sorts first and, if kept, would push out every other one as its prefix, so it
    // becomes a flag instead. Of "AB", "ABC" and "B", the list keeps "AB" and "B".
    if (entry.empty()) ignoreAll_ = true;
    else if (ignore_.empty() || !std::wstring_view(entry).starts_with(ignore_.back())) ignore_.push_back(std::move(entry));
  }
  // The filter stays unallocated here, which holds because IsIgnored answers before any lookup
  // when no entry is kept.
  if (ignore_.empty()) return;
  ignoreGroups_.reserve(ignore_.size());
  ignoreFilter_.assign((std::size_t{1} << kFilterShift) / 64, 0);
  std::uint64_t hashes[65];
  for (std::uint32_t i = 0; i < ignore_.size(); ++i) {
    // A range may enclose entries of other levels. Of "ABCDF", "ABCDGHIJK" and "ABCDX", the first
    // and third share the group "ABCD", whose range also takes in the second, itself grouped by 8
    // characters.
    std::size_t level = groupLevel(ignore_[i].size());
    std::size_t length = kGroupLengths[level];
    prefixHashes(std::wstring_view(ignore_[i]).substr(0, length), hashes);
    std::uint64_t key = groupKey(hashes[length], level);
    // Two groups whose keys collide share one range, which then spans
    // others too: still sorted, so the search in it stays right.
    ignoreGroups_.try_emplace(key, Range{i, i}).first->second.last = i + 1;
    std::size_t bit = filterBit(key);
    ignoreFilter_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    ignoreLevels_ |= 1u << level;
  }
}

// `hashes` holds the prefix hashes of the whole text, whose place `at`
// begins `rest`.
bool HitClassifier::startsAnEntry(std::wstring_view rest, std::size_t at, const std::uint64_t* hashes) const {
  // The lengths rise, so once one exceeds the rest of the name, the longer ones do too, and no
  // entry grouped by them could fit.
  for (std::size_t level = 0; level < std::size(kGroupLengths) && kGroupLengths[level] <= rest.size(); ++level) {
    if (!(ignoreLevels_ >> level & 1)) continue;
    const std::size_t length = kGroupLengths[level];
    // Takes the characters before `at` out of the running hash. For "AB" at place 1 with length 1,
    // the hashes are 66 and 66 * base + 67, which leaves 67, the hash of "B" alone.
    std::uint64_t key = groupKey(hashes[at + length] - hashes[at] * kPowers[level], level);
    std::size_t bit = filterBit(key);
    // A clear bit proves that the group is absent; a set bit may come from another group, so the
    // map is asked next.
    if (!(ignoreFilter_[bit / 64] >> (bit % 64) & 1)) continue;
    auto group = ignoreGroups_.find(key);
    if (group == ignoreGroups_.end()) continue;
    auto first = ignore_.begin() + group->second.first, last = ignore_.begin() + group->second.last;
    // Finds the first entry that sorts after `rest`; the one before it is the candidate. With
    // "ABCDE" and "ABCDK" in the range and "ABCDKZ" as the rest, the search ends at `last` and
    // "ABCDK" matches.
    auto after = std::upper_bound(first, last, rest, [](std::wstring_view r, const std::wstring& e) { return r < e; });
    if (after != first && rest.starts_with(*std::prev(after))) return true;
  }
  return false;
}

bool HitClassifier::IsIgnored(const std::wstring& text) const {
  // Empty text is not ignored even when ignoreAll_ is set, so a value without a name is still
  // judged.
  if (text.empty() || (ignore_.empty() && !ignoreAll_)) return false;
  if (ignoreAll_) return true;
  const std::wstring folded = platform::toUpper(text);
  const std::wstring_view view = folded;
  // Serves names of up to 256 characters without an allocation, counting the extra hash of the
  // empty prefix; longer names use the vector.
  std::uint64_t local[257];
  std::vector<std::uint64_t> heap;
  std::uint64_t* hashes = local;
  if (view.size() >= std::size(local)) {
    heap.resize(view.size() + 1);
    hashes = heap.data();
  }
  prefixHashes(view, hashes);
  for (std::size_t at = 0; at < view.size(); ++at)
    if (startsAnEntry(view.substr(at), at, hashes)) return true;
  return false;
}

// Gives nullopt both when no rule fits and when the fitting rule finds the entry valid. `category`
// is overwritten as soon as a rule fits, so it has meaning only beside a returned risk.
std::optional<Risk> HitClassifier::byRootRules(const Hit& hit, const std::wstring& n, const std::wstring& d,
                                               int& category) const {
  for (auto& rule : kRules) {
    // The root is compared exactly, case included, while the key test ignores case.
    if (rule.root != hit.root || !keyTestHolds(rule, hit.key)) continue;
    category = rule.category;
    bool invalid = false;
    switch (rule.check) {
      case Check::Resolve:
        invalid = resolvesToMissing(d);
        break;
      case Check::ResolveLastDrive:
        invalid = resolvesToMissing(TakeLastDrivePath(d));
        break;
      case Check::ExistsName:
        invalid = !ScanPathExists(n);
        break;
      case Check::ExistsExpanded:
        invalid = !ScanPathExists(ExpandEnvPlaceholders(d));
        break;
      case Check::ExistsData:
        invalid = !ScanPathExists(d);
        break;
      case Check::HelpFile:
        invalid = !ScanPathExists((!d.empty() && d.back() == L'\\') ? d + n : d + L"\\" + n);
        break;
      case Check::Font:
        // Data such as "arial.ttf" is looked up below the Windows folder's Fonts folder; data with
        // a drive path or an NT path is tested as it stands.
        invalid = !ScanPathExists(d.find(L":\\") != std::wstring::npos || IsNtPath(d) ? d
                                                                                      : windowsFolder_ + L"\\Fonts\\" + d);
        break;
      case Check::Startup:
        invalid = startupInvalid(n, d);
        break;
      case Check::SharedTools: {
        // Type 1 selects the name and type 2 the data; any other type leaves p null, and the entry
        // counts as valid.
        const std::wstring* p = hit.foundType == 1 ? &n : hit.foundType == 2 ? &d : nullptr;
        invalid = p && !p->empty() && !ScanPathExists(*p) && resolvesToMissing(*p);
        break;
      }
    }
    return invalid ? std::optional<Risk>(rule.risk) : std::nullopt;
  }
  return std::nullopt;
}

// Reports a text only if it does not exist as it stands, resolves to a drive path, and that path
// is missing as well.
std::optional<Risk> HitClassifier::deepScan(const Hit& hit, const std::wstring& n, const std::wstring& d) const {
  const std::wstring* text = hit.foundType == 1 ? &n : hit.foundType == 2 ? &d : nullptr;
  if (!text || text->empty() || ScanPathExists(*text)) return std::nullopt;
  std::wstring p = ResolveFilePath(*text);
  if (p.empty() || !IsDrivePath(p) || ScanPathExists(p)) return std::nullopt;
  // Judged as the start-up category judges it: a path that names a program
  // or library without its extension is not missing.
  std::wstring bare = p;
  if (ExistsAsExeOrDll(bare)) return std::nullopt;
  // Only the last three characters are compared, in lower case: "driver.SYS" gives High,
  // "tool.exe" gives Medium.
  std::wstring ending = platform::toLower(p.size() >= 3 ? p.substr(p.size() - 3) : p);
  bool system = ending == L"dll" || ending == L"sys" || ending == L"vxd" || ending == L"ocx";
  return system ? Risk::High : Risk::Medium;
}

std::optional<ResultRow> HitClassifier::classify(const Hit& hit, int category) const {
  // The ignore test sees the name as found, leading backslash included; the checks get the
  // shortened n, and the row carries hit.name unchanged.
  if (IsIgnored(hit.name)) return std::nullopt;
  std::wstring n = (!hit.name.empty() && hit.name[0] == L'\\') ? hit.name.substr(1) : hit.name;
  const std::wstring& d = hit.value;
  std::optional<Risk> risk;
  // A deep scan keeps the running category in its rows; byRootRules replaces it with that of the
  // rule that fits.
  int rowCategory = category;
  if (category == kDeepScanCategory)
    risk = deepScan(hit, n, d);
  else
    risk = byRootRules(hit, n, d, rowCategory);
  if (!risk) return std::nullopt;
  return ResultRow{hit.root, hit.key, hit.name, d, *risk, rowCategory};
}

// Name and data stay empty because the row stands for the key itself, which isWholeKey tells from
// the category.
ResultRow HitClassifier::classifyFileExtension(const std::wstring& root, const std::wstring& key) {
  return ResultRow{root, key, L"", L"", Risk::Medium, kFileExtensionCategory};
}

}  // namespace scan
