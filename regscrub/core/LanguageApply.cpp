#include "regscrub/core/LanguageApply.h"

#include "regscrub/core/Globals.h"

namespace modLanguage {

namespace {

template <std::size_t N>
void apply(const ControlTexts (&rows)[N], const SetTexts& set) {
  const auto& table = RegBrizel::LanguageTable;
  for (auto& row : rows) {
    std::wstring caption = table[row.caption] + (row.colon ? L":" : L"");
    set(row.control, caption, row.tip ? table[row.tip] : std::wstring());
  }
}

}  // namespace

void ApplyScanFormLanguage(const SetTexts& set) { apply(kScanFormTexts, set); }
void ApplyMenuFormLanguage(const SetTexts& set) { apply(kMenuFormTexts, set); }

}  // namespace modLanguage
