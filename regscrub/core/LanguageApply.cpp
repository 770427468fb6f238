/*
 * Walks a window's text table in order and hands each row's caption and tip from the language
 * table to a callback, by target or, through an adapter that looks the name up, by control name.
 */
#include "regscrub/core/LanguageApply.h"

#include "regscrub/core/Globals.h"

namespace modLanguage {

namespace {

template <std::size_t N>
void applyTexts(const ControlTexts (&rows)[N], const SetTargetTexts& set) {
  const auto& table = RegBrizel::LanguageTable;
  for (auto& row : rows) {
    // CurrentProcessL, for example, gets entry 25 followed by ":".
    std::wstring caption = table[row.caption] + (row.colon ? L":" : L"");
    set(row.target, caption, row.tip ? table[row.tip] : std::wstring());
  }
}

// The name of a target, from the table that holds it.
template <std::size_t N>
SetTargetTexts byName(const ControlTexts (&rows)[N], const SetTexts& set) {
  // Both captures are references, so the returned function must not outlive `set`; the callers
  // below use it within one call.
  return [&rows, &set](TextTarget target, const std::wstring& caption, const std::wstring& tip) {
    for (auto& row : rows)
      if (row.target == target) set(row.control, caption, tip);
  };
}

}  // namespace

void ApplyScanFormTexts(const SetTargetTexts& set) { applyTexts(kScanFormTexts, set); }
void ApplyMenuFormTexts(const SetTargetTexts& set) { applyTexts(kMenuFormTexts, set); }
void ApplyScanFormLanguage(const SetTexts& set) { applyTexts(kScanFormTexts, byName(kScanFormTexts, set)); }
void ApplyMenuFormLanguage(const SetTexts& set) { applyTexts(kMenuFormTexts, byName(kMenuFormTexts, set)); }

}  // namespace modLanguage
