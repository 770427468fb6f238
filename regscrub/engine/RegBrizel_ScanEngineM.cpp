#include "regscrub/engine/RegBrizel_ScanEngineM.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "common/CheckPathExistM.h"
#include "common/QString.h"
#include "platform/files.h"
#include "common/TextRoutines.h"
#include "platform/system.h"
#include "platform/textcase.h"
#include "platform/ui.h"
#include "regscrub/engine/GetWinInfo.h"

namespace RegBrizel_ScanEngineM {

namespace {

constexpr std::array<std::wstring_view, 8> kSkipWords = {
    L"svchost", L"%CLRVERSION%", L"hiberfil.sys", L"pagefile.sys",
    L"rundll32", L"rundll.exe", L"directdb.dll", L"Gemeinsame Dateien",
};

constexpr std::array<std::wstring_view, 17> kEnvTokens = {
    L"%CommonFilesDir%", L"%DevicePath%", L"%MediaPath%", L"%MediaPathUnexpanded%", L"%ProgramFilesDir%",
    L"%ProgramFilesPath%", L"%ProgramFiles%", L"%WallPaperDir%", L"%SystemDrive%", L"%SystemRoot%",
    L"%windir%", L"%TEMP%", L"%TMP%", L"%USERPROFILE%", L"%HOMEDRIVE%",
    L"%APPDATA%", L"%ALLUSERSPROFILE%",
};

// Whether any word occurs in the text, ignoring case. It answers as if the
// words were tried one by one in table order, with messages running after
// each word that the text is long enough to hold and that does not occur,
// until the first that does; but it reads the text once, trying at each
// position only the words that begin with its letter.
template <std::size_t N>
class WordSet {
 public:
  explicit WordSet(const std::array<std::wstring_view, N>& words) {
    for (std::size_t i = 0; i < N; ++i) {
      folded_[i] = platform::toLower(words[i]);
      shortest_ = std::min(shortest_, folded_[i].size());
      wchar_t first = folded_[i][0];
      // Indexed by the text's own character: a capital finds the words of
      // its small letter without folding.
      if (first < 0x80) {
        byFirst_[first] |= std::uint32_t{1} << i;
        if (first >= L'a' && first <= L'z') byFirst_[first - 32] |= std::uint32_t{1} << i;
      }
      common_ = i == 0 || common_ == first ? first : 0;
    }
    // Only what no other character folds into can be looked for as it is.
    if (common_ >= L'a' && common_ <= L'z') common_ = 0;
    for (std::size_t first = 0; first <= N; ++first)
      for (std::size_t n = 0; n <= kLongText; ++n)
        for (std::size_t w = 0; w < first; ++w)
          if (n >= folded_[w].size()) ++pumps_[first][n];
  }

  bool containsAny(std::wstring_view text) const {
    std::size_t first = N;  // the earliest word in table order that occurs
    if (text.size() >= shortest_) {
      for (std::size_t p = 0; p + shortest_ <= text.size() && first > 0; ++p) {
        if (common_) {
          // Every word begins with this character: go from one to the next.
          p = text.find(common_, p);
          if (p == std::wstring_view::npos || p + shortest_ > text.size()) break;
        }
        wchar_t c = text[p];
        if (c >= 0x80) {
          // Only a few characters beyond ASCII fold into it (a capital I
          // with a dot into i).
          c = platform::toLowerChar(c);
          if (c >= 0x80) continue;
        }
        for (std::uint32_t candidates = byFirst_[c]; candidates; candidates &= candidates - 1) {
          std::size_t w = static_cast<std::size_t>(std::countr_zero(candidates));
          if (w >= first) break;
          if (platform::foldedAt(text, p, folded_[w])) {
            first = w;
            break;
          }
        }
      }
    }
    platform::pump(pumps_[first][std::min(text.size(), kLongText)]);
    return first < N;
  }

 private:
  static_assert(N <= 32);
  // Longer texts can hold every word.
  static constexpr std::size_t kLongText = 32;
  // How many words before the first that occurs a text of n characters is
  // long enough to hold: the messages that run.
  std::array<std::array<std::uint8_t, kLongText + 1>, N + 1> pumps_{};
  std::array<std::wstring, N> folded_;
  std::size_t shortest_ = SIZE_MAX;
  wchar_t common_ = 0;  // the first character of every word, when they share one
  std::array<std::uint32_t, 128> byFirst_{};
};

const WordSet<kSkipWords.size()> kSkipWordSet(kSkipWords);
const WordSet<kEnvTokens.size()> kEnvTokenSet(kEnvTokens);

using TextRoutines::TrimBlanks;

// Asking for a drive's type and medium costs a system call each; a scan
// asks for the same few drives thousands of times, so answers are kept
// for two seconds.
bool driveCanBeJudged(wchar_t letter) {
  struct Entry {
    std::uint64_t at = 0;
    bool known = false;
    bool judgeable = false;
  };
  static std::array<Entry, 26> cache;
  auto& e = cache[letter - L'A'];
  std::uint64_t now = platform::system().tickCount();
  if (!e.known || now - e.at > 2000) {
    auto& f = platform::files();
    e.judgeable = f.driveType(letter) == platform::DriveType::Fixed && f.driveReady(letter);
    e.known = true;
    e.at = now;
  }
  return e.judgeable;
}

bool exists(std::wstring_view path) { return ScanPathExists(path); }

// 1-based position of the first (or last) occurrence of `what` at or after
// position 4; 0 when there is none. Position 4 on leaves out the backslash
// of a drive root.
std::size_t markFrom4(std::wstring_view text, wchar_t what, bool last) {
  if (text.size() < 4) return 0;
  std::size_t p = last ? text.rfind(what) : text.find(what, 3);
  if (p == std::wstring_view::npos || p < 3) return 0;
  return p + 1;
}

struct Marks {
  std::size_t firstDot, lastDot, lastBackslash;
  explicit Marks(std::wstring_view t)
      : firstDot(markFrom4(t, L'.', false)), lastDot(markFrom4(t, L'.', true)), lastBackslash(markFrom4(t, L'\\', true)) {}

  bool allZero() const { return !firstDot && !lastDot && !lastBackslash; }
  // A set flag needs its mark.
  bool missingFor(CutFlags f) const {
    return (f.afterLastDot && !lastDot) || (f.afterLastBackslash && !lastBackslash) || (f.afterFirstDot && !firstDot);
  }
  // A cut at 1-based position `p` is usable unless a set flag's mark lies
  // after it.
  bool usable(CutFlags f, std::size_t p) const {
    return !((f.afterLastDot && lastDot > p) || (f.afterLastBackslash && lastBackslash > p) ||
             (f.afterFirstDot && firstDot > p));
  }
};

struct CutStep {
  std::wstring_view delimiter;
  CutFlags flags;
};

// The resolver's cut table, in order. The two ";" steps form one group.
constexpr CutStep kCutTable[] = {
    {L"..", {}},
    {L",", {}},
    {L"%", {true, false, false}},
    {L"~", {true, true, false}},
    {L"`", {true, false, false}},
    {L"+", {true, false, false}},
    {L"=", {true, false, false}},
    {L"@", {true, false, false}},
    {L"-", {false, true, false}},
    {L"!", {true, false, false}},
    {L"#", {true, false, false}},
    {L"$", {true, false, false}},
    {L"^", {true, false, false}},
    {L"&", {true, false, false}},
    {L"(", {true, false, false}},
    {L")", {true, false, false}},
    {L"{", {true, false, false}},
    {L"}", {true, false, false}},
    {L"[", {true, false, false}},
    {L"]", {true, false, false}},
    {L" ", {true, false, false}},
    {L"^.", {false, true, true}},
    {L"^", {true, false, false}},
    {L"\\", {true, false, false}},
    {L";", {true, false, false}},
    {L";", {false, true, false}},
};

// Paths longer than this lie outside what Windows can name.
constexpr std::size_t kLongestText = 32767;

}  // namespace

bool IsNtPath(std::wstring_view Text) { return Text.starts_with(L"\\??\\"); }

bool ScanPathExists(std::wstring_view Path) {
  if (Path.empty()) return false;
  if (IsNtPath(Path)) {
    // "\??\C:\..." names what its Win32 form names. Without a drive letter
    // (Wine's "\??\unix\...", a volume, a share) the scan cannot judge it.
    Path.remove_prefix(4);
    if (!(Path.size() >= 3 && Path[1] == L':' && Path[2] == L'\\')) return true;
  }
  if (Path.size() >= 3 && Path[1] == L':' && Path[2] == L'\\') {
    wchar_t letter = platform::toUpperChar(Path[0]);
    if (letter >= L'A' && letter <= L'Z' && !driveCanBeJudged(letter)) return true;
  }
  return CheckPathExistM::CheckPathExist(Path);
}

bool HasSkipWord(std::wstring_view Text) {
  try {
    return kSkipWordSet.containsAny(Text);
  } catch (...) {
    return true;  // a test that failed counts as a skip
  }
}

bool HasEnvToken(std::wstring_view Text) { return kEnvTokenSet.containsAny(Text); }

std::wstring ExpandEnvPlaceholders(std::wstring_view Text) {
  auto env = [](std::wstring_view name) { return platform::system().environment(name).value_or(L""); };
  const std::wstring& win = GetWinInfo::WinDir;
  const std::wstring& drive = GetWinInfo::SystemDrive;
  // The program files folders as the system names them; their English
  // names only when the system did not say.
  const std::wstring programFiles =
      GetWinInfo::ProgramFilesDir.empty() ? drive + L"\\Program Files" : GetWinInfo::ProgramFilesDir;
  const std::wstring commonFiles =
      GetWinInfo::CommonFilesDir.empty() ? programFiles + L"\\Common Files" : GetWinInfo::CommonFilesDir;
  // Built at each call: the environment is read afresh.
  const std::pair<std::wstring_view, std::wstring> table[] = {
      {L"%windir%", win},
      {L"%SystemRoot%", win},
      {L"%TEMP%", env(L"TEMP")},
      {L"%TMP%", env(L"TMP")},
      {L"%ProgramFiles%", programFiles},
      {L"%ProgramFilesDir%", programFiles},
      {L"%ProgramFilesPath%", programFiles},
      {L"%CommonFilesDir%", commonFiles},
      {L"%DevicePath%", win + L"\\Inf"},
      {L"%MediaPath%", win + L"\\Media"},
      {L"%MediaPathUnexpanded%", win + L"\\Media"},
      {L"%WallPaperDir%", win + L"\\Web\\Wallpaper"},
      {L"%HOMEDRIVE%", drive},
      {L"%SystemDrive%", drive},
      {L"%USERPROFILE%", env(L"USERPROFILE")},
      {L"%ALLUSERSPROFILE%", env(L"ALLUSERSPROFILE")},
      {L"%APPDATA%", env(L"AppData")},
  };
  std::wstring folded = platform::toLower(Text);
  std::wstring result;
  result.reserve(Text.size());
  for (std::size_t p = 0; p < Text.size(); ++p) {
    bool replaced = false;
    if (Text[p] == L'%') {
      for (auto& [placeholder, value] : table) {
        if (folded.compare(p, placeholder.size(), platform::toLower(placeholder)) == 0) {
          result += value;
          p += placeholder.size() - 1;
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) result.push_back(Text[p]);
  }
  return result;
}

bool IsDrivePath(std::wstring_view Text) {
  if (Text.size() < 3 || Text.substr(1, 2) != L":\\") return false;
  wchar_t first = platform::toLowerChar(Text[0]);
  if (first < L'a' || first > L'z') return false;
  if (Text.size() >= 4) {
    constexpr std::wstring_view kBadFourth = L" *\\?^%<>$#";
    if (kBadFourth.find(Text[3]) != std::wstring_view::npos) return false;
  }
  return true;
}

bool ExistsAsExeOrDll(std::wstring& Text) {
  Text = TrimBlanks(Text);
  return exists(Text + L".exe") || exists(Text + L".dll");
}

std::wstring TakeLastDrivePath(std::wstring_view Text) {
  std::wstring result(Text);
  std::wstring work(Text);
  while (!work.empty()) {
    std::size_t count = 0;
    for (std::size_t p = work.find(L":\\"); p != std::wstring::npos; p = work.find(L":\\", p + 1)) ++count;
    if (count == 0) break;
    std::size_t p = work.rfind(L":\\") + 1;  // 1-based
    if (p < 2) break;  // at position 1 there is no drive letter to take
    result = work.substr(p - 2);
    if (IsDrivePath(result) || count == 1) break;
    result = work.substr(0, p - 2);
    work = result;
  }
  return result;
}

std::wstring CutAtInvalidChar(std::wstring_view Text) {
  for (std::size_t i = 0; i < Text.size(); ++i) {
    wchar_t c = Text[i];
    bool always = c == L'*' || c == L'?' || c == L'|' || c == L'<' || c == L'>';
    bool afterDrive = i + 1 > 2 && (c == L':' || c == L'/' || c == L'"');
    if (always || afterDrive) return std::wstring(Text.substr(0, i));
    platform::pump();
  }
  return std::wstring(Text);
}

bool PrefixExistsAtDelimiter(std::wstring_view Text, std::wstring_view Delimiter, CutFlags flags) {
  if (Text.size() < 5) return false;
  std::wstring trimmed = TrimBlanks(Text);
  if (!trimmed.empty() && Delimiter.size() == 1 && trimmed.back() == Delimiter[0] &&
      exists(trimmed.substr(0, trimmed.size() - 1)))
    return true;
  Marks marks(Text);
  if (marks.missingFor(flags) || marks.allZero()) return false;
  std::size_t cut = Text.rfind(Delimiter);
  if (cut == std::wstring_view::npos || cut + 1 < 4) return false;
  std::size_t cutPos = cut + 1;  // 1-based
  if (!marks.usable(flags, cutPos)) return false;
  std::wstring head(Text.substr(0, cut));
  std::wstring_view tail = Text.substr(cut);
  for (std::size_t n = tail.size(); n >= 1; --n)
    if (exists(head + std::wstring(tail.substr(0, n)))) return true;
  return exists(head);
}

std::wstring CutAtDelimiter(std::wstring_view Text, std::wstring_view Delimiter, CutFlags flags) {
  if (Text.size() <= 4) return std::wstring(Text);
  Marks marks(Text);
  if (marks.allZero() || marks.missingFor(flags)) return std::wstring(Text);
  for (std::size_t p = 0; p + Delimiter.size() <= Text.size(); ++p) {
    if (Text.compare(p, Delimiter.size(), Delimiter) == 0 && marks.usable(flags, p + 1))
      return std::wstring(Text.substr(0, p));
    platform::pump();
  }
  return std::wstring(Text);
}

std::wstring ResolveFilePath(std::wstring_view Text) {
  if (Text.size() > kLongestText) return {};
  if (TrimBlanks(Text).empty()) return {};
  std::wstring r(Text);
  if (exists(r)) return {};
  if (QString::QFind(r, L"%", 0, 1, 1) >= 2) {
    r = ExpandEnvPlaceholders(r);
    if (exists(r)) return r;
  }
  r = QString::QReplace(r, L"\\\\", L"\\");
  if (exists(r)) return r;
  if (!r.empty() && r.front() == L'"') {
    r = TrimBlanks(std::wstring_view(r).substr(1));
    if (exists(r)) return {};
  }
  if (!r.empty() && r.back() == L'"') {
    r = TrimBlanks(std::wstring_view(r).substr(0, r.size() - 1));
    if (exists(r)) return {};
  }
  // Two drive paths name more than one file: nothing to judge.
  if (r.empty()) return {};
  std::size_t first = r.find(L":\\");
  if (first == std::wstring::npos || first == 0) return {};
  if (r.find(L":\\", first + 1) != std::wstring::npos) return {};
  r = r.substr(first - 1);
  if (exists(r)) return {};
  r = CutAtInvalidChar(r);
  if (exists(r)) return {};
  const std::wstring original = r;
  for (std::size_t i = 0; i < std::size(kCutTable); ++i) {
    const auto& step = kCutTable[i];
    if (!QString::QContains(step.delimiter, r, 1)) {
      if (step.delimiter == L";") ++i;  // the ";" group is tested once
      continue;
    }
    bool group = step.delimiter == L";";
    for (std::size_t k = i; k <= (group ? i + 1 : i); ++k) {
      if (PrefixExistsAtDelimiter(original, kCutTable[k].delimiter, kCutTable[k].flags)) return {};
      r = CutAtDelimiter(r, kCutTable[k].delimiter, kCutTable[k].flags);
    }
    if (group) ++i;
  }
  return r;
}

}  // namespace RegBrizel_ScanEngineM
