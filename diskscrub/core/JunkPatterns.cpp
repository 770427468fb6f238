/*
 * Turns the built-in pattern table and the user's own pattern lines into one filter text joined
 * with "|", and carries the table's check states to and from saved lines. Check states belong to
 * the table by position alone: StartStates gives the defaults, ApplySavedStates lays saved lines
 * over them, and BuiltInText picks out the checked rows. User lines need to pass SortUserPatterns
 * before UserText joins them, because UserText tests nothing itself. JoinFilter then merges both
 * texts.
 */
#include "diskscrub/core/JunkPatterns.h"

#include "diskscrub/core/Wildcard.h"
#include "platform/textcase.h"

namespace JunkPatterns {

namespace {
constexpr std::wstring_view kTemp = L"Temporäre Dateien";
constexpr std::wstring_view kBackup = L"Sicherungsdateien";
constexpr std::wstring_view kScandisk = L"Fehlerdaten von Scandisk";
constexpr std::wstring_view kDBase = L"Temporary dBase files";
constexpr std::wstring_view kErrorLog = L"Fehler Log-Datei";
constexpr std::wstring_view kWordList = L"Word Listendatei für *.hlp";
}  // namespace

// Rows 48 and 49 repeat rows 8 and 3: saved check states are kept by row
// number, so the table keeps its shape.
const std::array<Row, kRows> kBuiltIn = {{
    {L"*.~*", kTemp},
    {L"~*.*", kTemp},
    {L"*.??~", kTemp},
    {L"*.---", kTemp},
    {L"*.tmp", kTemp},
    {L"*._mp", kTemp},
    {L"*~tmp.*", kTemp},
    {L"*.??$", kTemp},
    {L"*.shd", kTemp},
    {L"*.fic", kTemp},
    {L"*.$sa", kTemp},
    {L"*._detmp", kTemp},
    {L"*.^", kTemp},
    {L"*.db$", kDBase},
    {L"*.$$$", L"MS-DOS Temporäre Dateien"},
    {L"*.old", kBackup},
    {L"*.bak", kBackup},
    {L"*.bac", kBackup},
    {L"*.bup", kBackup},
    {L"*.cpy", kBackup},
    {L"*.prv", kBackup},
    {L"*.syd", kBackup},
    {L"*.pf", L"Prefetch-Dateien"},
    {L"*.MS", L"Microsoft Sicherungsdatei"},
    {L"*.chk", kScandisk},
    {L"t3v?????.*", kScandisk},
    {L"*.gid", L"Temporäre Hilfsdaten"},
    {L"thumbs.db", L"Cachedatei"},
    {L"dxva_sig.txt", L"Videofehlerdatei"},
    {L"mscreate.dir", L"Temporäre Verz. Info"},
    {L"chklist.*", L"Checklist-Dateien"},
    {L"0???????.nch", L"Temporäre Cachedaten"},
    {L"*.dmp", L"Temporäre Dumpdaten"},
    {L"_istmp*.*", L"Temporäre Installationsdateien"},
    {L"*.fnd", L"Suchergebnisdateien"},
    {L"*_ofidx.*", L"Microsoft Suche Indexdateien"},
    {L"0*.nch", L"Outlook Express Temporäre Dateien"},
    {L"scandisk.log", L"Scandisk Log-Datei"},
    {L"SchedLgU.txt", L"Windows Log-Datei"},
    {L"*.err", kErrorLog},
    {L"*.errorlog", kErrorLog},
    {L"*.xlk", L"Excel Sicherungsdateien"},
    {L"*.mch", L"Macromedia Xtra Cachedateien"},
    {L"*.temp", kTemp},
    {L"*.@@@", kTemp},
    {L"*.$db", kDBase},
    {L"*.?$?", kTemp},
    {L"*.??$", kTemp},
    {L"*.??~", kTemp},
    {L"*.?~?", kTemp},
    {L"*.diz", kTemp},
    {L"*.ftg", kWordList},
    {L"*.fts", kWordList},
    {L"*.sdi", L"Archivinhaltsdatei"},
    {L"*.spc", kTemp},
}};

// kClearedAtStart counts rows from 1 and the vector from 0, hence the minus one: row 44, "*.temp",
// is checked[43]. Its numbers must follow the table if rows ever move.
std::vector<bool> StartStates() {
  std::vector<bool> checked(kRows, true);
  for (int row : kClearedAtStart) checked[row - 1] = false;
  return checked;
}

// A vector shorter than the table leaves the remaining rows out. With no row checked the text is
// empty, which JoinFilter takes as no built-in part.
std::wstring BuiltInText(const std::vector<bool>& checked) {
  std::wstring text;
  for (std::size_t i = 0; i < kBuiltIn.size() && i < checked.size(); ++i) {
    if (!checked[i]) continue;
    if (!text.empty()) text += L'|';
    text += kBuiltIn[i].pattern;
  }
  return text;
}

std::wstring UserText(const std::vector<std::wstring>& userPatterns) {
  std::wstring text;
  for (auto& p : userPatterns) {
    // The separator depends on the text so far, not on the entry: the entries "", "*.x", "" give
    // "*.x|", whose empty last part matches no file name.
    if (!text.empty()) text += L'|';
    text += p;
  }
  return text;
}

std::optional<std::wstring> UserPatternRefusal(std::wstring_view pattern) {
  // Tested first, so that an overlong line is refused before it is compiled.
  if (pattern.size() > kMaxPatternLength)
    return L"The pattern is longer than " + std::to_wstring(kMaxPatternLength) + L" characters.";
  if (pattern.find(L'|') != std::wstring_view::npos) return std::wstring(L"A pattern cannot hold \"|\".");
  // Typical names with and without an extension: a pattern that matches all
  // of either kind matches (nearly) every file on a drive.
  static constexpr std::wstring_view kWithExtension[] = {L"A.B", L"1.2", L"REPORT 2024.DOCX", L"ARCHIVE.TAR.GZ",
                                                         L"SETUP.EXE", L"~$LETTER.DOC"};
  static constexpr std::wstring_view kWithout[] = {L"A", L"9", L"README", L"HOSTS"};
  // Upper-cased as cScanDirectories does with its filter, because Pattern compares by character
  // code. A malformed pattern matches none of the names and is therefore not refused here.
  const Wildcard::Pattern p(platform::toUpper(pattern));
  auto matchesAll = [&p](const auto& names) {
    for (auto name : names)
      if (!p.matches(name)) return false;
    return true;
  };
  // One group matched in full is enough: "*.*" fits all the names with an extension though not
  // README, and is refused; "*.D*" misses both A.B and A, and passes.
  if (matchesAll(kWithExtension) || matchesAll(kWithout))
    return std::wstring(L"The pattern matches every file: a scan with it would list every file of every drive.");
  return std::nullopt;
}

UserPatternList SortUserPatterns(const std::vector<std::wstring>& lines) {
  UserPatternList list;
  std::wstring refused;
  std::size_t cut = 0;
  for (auto& line : lines) {
    // Once 256 lines are accepted, the rest are set aside unexamined. Refused lines take up no
    // place: of 300 lines whose first 4 are refused, 256 are used and 40 are cut.
    if (list.used.size() >= kMaxUserPatterns) {
      list.unused.push_back(line);
      ++cut;
      continue;
    }
    if (auto why = UserPatternRefusal(line)) {
      list.unused.push_back(line);
      refused += L"\n" + (line.size() > 60 ? line.substr(0, 60) + L"..." : line) + L": " + *why;
      continue;
    }
    list.used.push_back(line);
  }
  if (!refused.empty()) list.message = L"These patterns of your list are not used:" + refused;
  if (cut) {
    if (!list.message.empty()) list.message += L"\n\n";
    list.message += L"Only the first " + std::to_wstring(kMaxUserPatterns) + L" patterns of your list are used; " +
                    std::to_wstring(cut) + L" more are not.";
  }
  return list;
}

std::wstring JoinFilter(std::wstring_view builtIn, std::wstring_view user, std::wstring_view previous) {
  // cScanDirectories::setFilter reads an empty filter as "*", which reports every file, so two
  // empty texts give back `previous` rather than an empty join.
  if (builtIn.empty() && user.empty()) return std::wstring(previous);
  if (user.empty()) return std::wstring(builtIn);
  if (builtIn.empty()) return std::wstring(user);
  return std::wstring(builtIn) + L"|" + std::wstring(user);
}

void ApplySavedStates(const std::vector<std::wstring>& lines, std::vector<bool>& checked) {
  for (std::size_t i = 0; i < lines.size() && i < checked.size(); ++i) {
    // The comparison is exact, so "true" changes nothing. Rows without a line keep the state they
    // had, and a list shorter than the table still loads.
    if (lines[i] == L"True")
      checked[i] = true;
    else if (lines[i] == L"False")
      checked[i] = false;
  }
}

std::vector<std::wstring> SavedStates(const std::vector<bool>& checked) {
  std::vector<std::wstring> lines;
  for (bool on : checked) lines.emplace_back(on ? L"True" : L"False");
  return lines;
}

}  // namespace JunkPatterns
