/*
 * Builds the profile as a flat list of text lines and joins such a list into a report.
 * ProfileLines takes labels from the language table by entry number and values from the facts
 * object, and passes each pair through Line. The locale rows come from three constant tables,
 * because numbered month and day runs have to fall between them.
 */
#include "sysprobe/core/ProfileList.h"


namespace {

std::wstring Entry(const std::vector<std::wstring>& lang, std::size_t n) {
  // A language table that is too short yields an empty label instead of a read past its end, so
  // the line still appears with its value.
  return n < lang.size() ? lang[n] : std::wstring();
}

std::wstring Line(std::wstring label, std::size_t spaces, const std::wstring& value) {
  return label + std::wstring(spaces, L' ') + L"= " + value;
}


// The single-valued locale lines, in list order, split by the month and day
// runs that follow some of them.
struct LocaleRow {
  // The language entry of the label, the blanks between the label and "=", and the item to ask the
  // facts object for. The blanks are fixed per row, so a label of another length moves its "=".
  int entry;
  std::size_t spaces;
  std::uint32_t item;
};

constexpr LocaleRow kLocaleHead[] = {
    {922, 18, LocaleItem::CurrencySymbol},   {923, 12, LocaleItem::DateSeparator},
    {924, 9, LocaleItem::DecimalSeparator},  {925, 12, LocaleItem::DigitGrouping},
    {926, 1, LocaleItem::LeadingZeros},      {927, 10, LocaleItem::LongDate},
};
constexpr LocaleRow kLocaleMiddle[] = {
    {930, 13, LocaleItem::NegativeSign}, {931, 4, LocaleItem::NegativeSignPosition},
    {932, 2, LocaleItem::FractionalDigits}, {933, 13, LocaleItem::PositiveSign},
    {934, 4, LocaleItem::PositiveSignPosition}, {935, 9, LocaleItem::ShortDate},
};
constexpr LocaleRow kLocaleTail[] = {
    {938, 8, LocaleItem::ThousandSeparator}, {939, 15, LocaleItem::TimeFormat},
    {940, 12, LocaleItem::TimeSeparator},
};

}  // namespace

std::uint64_t UptimeMinutes(std::uint64_t milliseconds) {
  std::uint64_t minutes = milliseconds / 60000, rest = milliseconds % 60000;
  // 90000 ms is 1 minute and 30000 over, and the odd 1 goes up to 2; 150000 ms is 2 and 30000
  // over, and the even 2 stays.
  if (rest > 30000 || (rest == 30000 && minutes % 2 == 1)) ++minutes;
  return minutes;
}

std::vector<std::wstring> ProfileLines(const std::vector<std::wstring>& lang, const GetInfomation& facts,
                                       std::uint64_t uptimeMs, const std::optional<std::wstring>& computerName) {
  std::vector<std::wstring> lines;
  auto E = [&](int n) { return Entry(lang, static_cast<std::size_t>(n)); };
  auto locale = [&](const LocaleRow& row) { lines.push_back(Line(E(row.entry), row.spaces, facts.Locale(row.item))); };
  auto numbered = [&](int entry, int n, std::size_t width, std::uint32_t item) {
    std::wstring label = E(entry) + L" " + std::to_wstring(n);
    // The padding shrinks as the number grows, which keeps the "=" signs in one column. With a
    // five-letter label and width 21, number 1 gets 14 blanks and number 12 gets 13. The fallback
    // of one blank keeps the unsigned subtraction from wrapping.
    std::size_t spaces = width > label.size() ? width - label.size() : 1;
    lines.push_back(Line(label, spaces, facts.Locale(item)));
  };

  lines.push_back(Line(E(913), 10, std::to_wstring(UptimeMinutes(uptimeMs)) + L" " + E(912)));
  if (computerName) lines.push_back(Line(E(914), 13, *computerName));
  lines.push_back(Line(E(915), 10, facts.GetUSERNAME()));
  lines.push_back(Line(E(916), 19, facts.GetCountry()));
  lines.push_back(Line(E(917), 18, facts.GetLanguage()));
  lines.push_back(Line(E(918), 14, facts.GetSystemDrive()));
  lines.push_back(Line(E(919), 19, facts.GetWinDir()));
  lines.push_back(Line(E(920), 10, facts.TempDir()));
  if (auto dir = facts.SystemDir()) lines.push_back(Line(E(921), 12, *dir));
  lines.push_back(std::wstring(16, L'-'));
  // From here the entry numbers rise in list order: 922 to 927, the runs 928 and 929, then 930 to
  // 935, the runs 936 and 937, and 938 to 940. A row moved between tables changes its place in the
  // list.
  for (auto& row : kLocaleHead) locale(row);
  // The numbered labels are padded to one width before the "=": 16
  // characters for the long names, 15 for the short ones, 16 for days.
  for (int m = 1; m <= 12; ++m) numbered(928, m, E(928).size() + 16, LocaleItem::LongMonthName(m));
  for (int d = 1; d <= 7; ++d) numbered(929, d, E(929).size() + 18, LocaleItem::LongDayName(d));
  for (auto& row : kLocaleMiddle) locale(row);
  for (int m = 1; m <= 12; ++m) numbered(936, m, E(936).size() + 15, LocaleItem::ShortMonthName(m));
  for (int d = 1; d <= 7; ++d) numbered(937, d, E(937).size() + 17, LocaleItem::ShortDayName(d));
  for (auto& row : kLocaleTail) locale(row);
  return lines;
}

std::wstring ReportText(const std::vector<std::wstring>& lines) {
  std::wstring text;
  // The last line gets its CR LF too, and an empty list gives an empty text.
  for (auto& line : lines) text += line + L"\r\n";
  return text;
}
