#include "regscrub/engine/RegBrizel_ScanEngineM.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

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

constexpr std::array<std::wstring_view, 8> kSkipWordList = {
    L"svchost", L"%CLRVERSION%", L"hiberfil.sys", L"pagefile.sys",
    L"rundll32", L"rundll.exe", L"directdb.dll", L"Gemeinsame Dateien",
};

constexpr std::array<std::wstring_view, 17> kEnvTokenList = {
    L"%CommonFilesDir%", L"%DevicePath%", L"%MediaPath%", L"%MediaPathUnexpanded%", L"%ProgramFilesDir%",
    L"%ProgramFilesPath%", L"%ProgramFiles%", L"%WallPaperDir%", L"%SystemDrive%", L"%SystemRoot%",
    L"%windir%", L"%TEMP%", L"%TMP%", L"%USERPROFILE%", L"%HOMEDRIVE%",
    L"%APPDATA%", L"%ALLUSERSPROFILE%",
};

// The skip words and the tokens, looked for together in one pass over a
// text (after Wu and Manber): a window as long as the shortest word slides
// along the text, and the last two characters under it say how far it can
// move without passing a place where a word could begin. Only where they
// end some word's first five characters are the words compared.
class FixedWords {
 public:
  FixedWords() {
    static_assert(kSkipWordList.size() + kEnvTokenList.size() <= 32);
    shift_.fill(kWindow - 1);
    std::size_t count = 0;
    auto add = [&](std::wstring_view word) {
      const std::uint32_t bit = std::uint32_t{1} << count;
      std::wstring& folded = words_[count++] = platform::toLower(word);
      for (std::size_t j = 1; j < kWindow; ++j)
        for (wchar_t a : cases(folded[j - 1]))
          for (wchar_t b : cases(folded[j])) {
            auto& s = shift_[pairIndex(a, b)];
            s = std::min<std::uint8_t>(s, static_cast<std::uint8_t>(kWindow - 1 - j));
          }
      for (wchar_t c : cases(folded[kWindow - 2])) beforeLast_[c] |= bit;
      for (wchar_t c : cases(folded[kWindow - 1])) last_[c] |= bit;
      for (std::size_t n = folded.size(); n <= kLongText; ++n) fitting_[n] |= bit;
      return bit;
    };
    for (auto w : kSkipWordList) skipBits_ |= add(w);
    for (auto w : kEnvTokenList) envBits_ |= add(w);
    // A skip word that occurs settles the answer; only an earlier one still
    // changes the messages owed. Likewise among the tokens.
    for (std::size_t w = 0; w < count; ++w) {
      const std::uint32_t bit = std::uint32_t{1} << w, below = bit - 1;
      keepAfter_[w] = (bit & skipBits_) ? below : skipBits_ | (envBits_ & below);
    }
  }

  void Find(std::wstring_view text, unsigned what, Candidates& r) const {
    r = Candidates{};
    // Too short for any word: none is tried, no message owed.
    if (text.size() < kWindow) return;
    std::uint32_t live = ((what & kFindSkipWords) ? skipBits_ : 0) | ((what & kFindEnvTokens) ? envBits_ : 0);
    std::uint32_t found = 0;
    const std::size_t n = text.size();
    for (std::size_t end = kWindow - 1; end < n && live;) {
      const std::size_t a = index(text[end - 1]), b = index(text[end]);
      if (std::size_t s = shift_[a * 128 + b]) {
        end += s;
        continue;
      }
      const std::size_t start = end + 1 - kWindow;
      for (std::uint32_t c = beforeLast_[a] & last_[b] & live; c; c &= c - 1) {
        const auto w = static_cast<std::size_t>(std::countr_zero(c));
        if (!(live >> w & 1) || !platform::foldedAt(text, start, words_[w])) continue;
        found |= std::uint32_t{1} << w;
        live &= keepAfter_[w];
      }
      ++end;
    }
    const std::uint32_t fits = fitting_[std::min(n, kLongText)];
    // The words tried before the first that occurs, each one the text is
    // long enough to hold.
    auto owed = [&](std::uint32_t group) {
      const std::uint32_t hit = found & group;
      const std::uint32_t before = hit ? (hit & (0u - hit)) - 1 : ~std::uint32_t{0};
      return std::popcount(fits & group & before);
    };
    if (what & kFindSkipWords) {
      r.skipWord = (found & skipBits_) != 0;
      r.skipPumps = owed(skipBits_);
      if (r.skipWord) return;
    }
    if (what & kFindEnvTokens) {
      r.envToken = (found & envBits_) != 0;
      r.envPumps = owed(envBits_);
    }
  }

 private:
  static constexpr std::size_t kWords = kSkipWordList.size() + kEnvTokenList.size();
  static constexpr std::size_t kWindow = 5;  // the shortest word, "%TMP%"
  static constexpr std::size_t kLongText = 32;  // longer texts can hold every word

  // The words are ASCII: a character is looked up as it is, or folded when
  // it is not ASCII (a capital I with a dot folds into i); one that does
  // not fold into ASCII is in no word, nor is NUL.
  static std::size_t index(wchar_t c) {
    using Unit = std::make_unsigned_t<wchar_t>;
    if (static_cast<Unit>(c) < 0x80) return static_cast<Unit>(c);
    auto folded = static_cast<Unit>(platform::toLowerChar(c));
    return folded < 0x80 ? folded : 0;
  }
  static std::size_t pairIndex(wchar_t a, wchar_t b) { return index(a) * 128 + index(b); }
  // A word's (lower-case) character and its capital.
  static std::array<wchar_t, 2> cases(wchar_t c) {
    return {c, (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - 32) : c};
  }

  std::array<std::wstring, kWords> words_;  // lower-cased, in table order
  std::uint32_t skipBits_ = 0, envBits_ = 0;
  // By the last two characters under the window: how far it may move.
  std::array<std::uint8_t, 128 * 128> shift_{};
  // By a character: the words whose fourth (fifth) character it is.
  std::array<std::uint32_t, 128> beforeLast_{}, last_{};
  // After word w occurs: the words still worth looking for.
  std::array<std::uint32_t, kWords> keepAfter_{};
  // The words that a text of n characters can hold.
  std::array<std::uint32_t, kLongText + 1> fitting_{};
};

const FixedWords kFixedWords;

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

void FindCandidates(std::wstring_view Text, Candidates& found, unsigned what) { kFixedWords.Find(Text, what, found); }

bool HasSkipWord(std::wstring_view Text) {
  try {
    Candidates r;
    kFixedWords.Find(Text, kFindSkipWords, r);
    platform::pump(r.skipPumps);
    return r.skipWord;
  } catch (...) {
    return true;  // a test that failed counts as a skip
  }
}

bool HasEnvToken(std::wstring_view Text) {
  Candidates r;
  kFixedWords.Find(Text, kFindEnvTokens, r);
  platform::pump(r.envPumps);
  return r.envToken;
}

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
