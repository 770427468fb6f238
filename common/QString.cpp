#include "common/QString.h"

#include <stdexcept>
#include <vector>

#include "platform/textcase.h"
#include "platform/ui.h"

namespace QString {

namespace {

constexpr wchar_t kFindTitle[] = L"QFind - Function Error";

void showError(std::wstring_view title, std::wstring_view text) {
  platform::messageBox(text, title, platform::kMbOk | platform::kMbIconError);
}

std::wstring outOfScript(std::wstring_view second) {
  return L"Number of position is out of script!\n" + std::wstring(second);
}

// Both texts as they are compared: the caller's own when the case counts,
// lower-cased copies otherwise.
struct Folded {
  std::wstring textBuf, findBuf;
  std::wstring_view text, find;
  Folded(std::wstring_view t, std::wstring_view f, int caseSensitive) {
    if (caseSensitive) {
      text = t;
      find = f;
    } else {
      textBuf = platform::toLower(t);
      findBuf = platform::toLower(f);
      text = textBuf;
      find = findBuf;
    }
  }
  Folded(const Folded&) = delete;
  Folded& operator=(const Folded&) = delete;
  // 0-based position p holds the sought text.
  bool at(std::size_t p) const {
    if (find.empty()) return true;
    return text[p] == find[0] && text.substr(p, find.size()) == find;
  }
};

// 0-based start positions of every delimiter, overlapping ones included.
std::vector<std::size_t> delimiterPositions(const Folded& f) {
  std::vector<std::size_t> out;
  if (f.find.empty() || f.text.size() < f.find.size()) return out;
  for (std::size_t p = 0; p + f.find.size() <= f.text.size(); ++p)
    if (f.at(p)) out.push_back(p);
  return out;
}

std::wstring cut(std::wstring_view text, std::size_t from, std::size_t to) {
  if (to <= from || from >= text.size()) return {};
  return std::wstring(text.substr(from, to - from));
}

}  // namespace

bool QContains(std::wstring_view Find, std::wstring_view Text, int CaseSensitive) {
  if (Text.size() < Find.size() || Text.empty()) return false;
  // Messages run after every position examined before the first match, or
  // after every position when there is none; they run once the answer is
  // known, which a handler cannot tell apart.
  const std::size_t positions = Text.size() - Find.size() + 1;
  std::size_t found = std::wstring_view::npos;
  if (CaseSensitive) {
    found = Text.find(Find);
  } else {
    const std::wstring folded = platform::toLower(Find);
    for (std::size_t p = 0; p < positions && found == std::wstring_view::npos; ++p)
      if (platform::foldedAt(Text, p, folded)) found = p;
  }
  platform::pump(static_cast<int>(found == std::wstring_view::npos ? positions : found));
  return found != std::wstring_view::npos;
}

std::wstring QReplace(std::wstring_view Text, std::wstring_view Find, std::wstring_view ReplaceWith, int& Start,
                      int MaxCount, int FromOccurrence, int CaseSensitive) {
  if (Start < 0) throw std::invalid_argument("QReplace: negative start position");
  if (Start == 0) Start = 1;
  if (static_cast<std::size_t>(Start) > Text.size() || Find.empty()) return std::wstring(Text);
  Folded f(Text, Find, CaseSensitive);
  std::wstring out(Text.substr(0, Start - 1));
  int occurrence = 0, replaced = 0;
  std::size_t p = Start - 1;
  while (p < Text.size()) {
    if (p + f.find.size() <= f.text.size() && f.at(p)) {
      ++occurrence;
      bool limitReached = MaxCount > 0 && replaced >= MaxCount;
      bool tooEarly = FromOccurrence > 1 && occurrence < FromOccurrence;
      if (limitReached || tooEarly) {
        out.append(Text.substr(p, Find.size()));
      } else {
        out.append(ReplaceWith);
        ++replaced;
      }
      p += Find.size();
    } else {
      out.push_back(Text[p]);
      ++p;
    }
    platform::pump();
  }
  return out;
}

std::wstring QReplace(std::wstring_view Text, std::wstring_view Find, std::wstring_view ReplaceWith,
                      int CaseSensitive) {
  int start = 0;
  return QReplace(Text, Find, ReplaceWith, start, 0, 0, CaseSensitive);
}

int QFind(std::wstring_view Text, std::wstring_view Find, short Mode, int Start, int CaseSensitive) {
  if (Start > static_cast<int>(Text.size())) {
    showError(kFindTitle, L"Start position can not be larger than the text you are searching in.");
    return 0;
  }
  if (Start <= 0) {
    showError(kFindTitle, L"Start position can not be less than integer \u00AB" L"1\u00BB");
    return 0;
  }
  if (Find.empty() || Mode < -2) return 0;
  Folded f(Text, Find, CaseSensitive);
  int count = 0, last = 0;
  for (std::size_t p = Start - 1; p + f.find.size() <= f.text.size(); ++p) {
    if (f.at(p)) {
      ++count;
      int position = static_cast<int>(p) + 1;
      if (Mode == -1 || (Mode >= 1 && count == Mode)) return position;
      last = position;
    }
    platform::pump();
  }
  if (Mode == -2) return last;
  if (Mode == 0) return count;
  return 0;
}

std::wstring QNSplit(std::wstring_view Text, std::wstring_view Delimiter, int Index, int CaseSensitive) {
  constexpr wchar_t kTitle[] = L"QNSplit - Function Error";
  if (Index < 0) {
    showError(kTitle, outOfScript(L"The split text number postition can not less than 0"));
    return {};
  }
  Folded f(Text, Delimiter, CaseSensitive);
  auto at = delimiterPositions(f);
  if (at.empty()) return {};
  const std::size_t n = at.size();
  const std::size_t d = Delimiter.size();
  if (Index == 0) return cut(Text, 0, at[0]);
  if (static_cast<std::size_t>(Index) > n) {
    showError(kTitle, outOfScript(L"The maixmum split text number is: " + std::to_wstring(n)));
    return {};
  }
  std::size_t begin = at[Index - 1] + d;
  std::size_t end = static_cast<std::size_t>(Index) == n ? Text.size() : at[Index];
  return cut(Text, begin, end);
}

std::wstring QSplit(std::wstring_view Text, std::wstring_view Delimiter, int FieldNo, int Direction, int Side,
                    int CaseSensitive) {
  constexpr wchar_t kTitle[] = L"QSplit - Function Error";
  Folded f(Text, Delimiter, CaseSensitive);
  auto at = delimiterPositions(f);
  if (at.empty()) return {};
  const int n = static_cast<int>(at.size());
  if (FieldNo < 0) {
    showError(kTitle, outOfScript(L"The split text number postition can not less than 0"));
    return {};
  }
  if (FieldNo > n) {
    showError(kTitle, outOfScript(L"The maixmum split text number is: " + std::to_wstring(n)));
    return {};
  }
  const std::size_t d = Delimiter.size();
  // Field k from the left lies between delimiter k-1 and delimiter k.
  auto fieldBegin = [&](int k) { return k == 0 ? std::size_t{0} : at[k - 1] + d; };
  auto fieldEnd = [&](int k) { return k == n ? Text.size() : at[k]; };
  int k = Direction == 1 ? n - FieldNo : FieldNo;  // the field, counted from the left
  if (Side == -1) return cut(Text, 0, fieldEnd(k));
  if (Side == 1) return cut(Text, fieldBegin(k), Text.size());
  return cut(Text, fieldBegin(k), fieldEnd(k));
}

}  // namespace QString
