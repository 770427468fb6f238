// The wildcard rule, the built-in junk table and the pattern texts.
#include <gtest/gtest.h>

#include "diskscrub/core/FixedTexts.h"
#include "diskscrub/core/JunkPatterns.h"
#include "diskscrub/core/Wildcard.h"
#include "platform/codepage.h"
#include "platform/localformat.h"
#include "platform/textcase.h"

// A pattern must cover the whole name, so *.TMP does not match A.TMP.OLD. The star also stands for
// nothing (.TMP matches), while ? and # each need exactly one character, # a digit. Names and
// patterns are given in capitals here, as the matcher is used on text already folded to upper
// case.
TEST(Wildcard, Table) {
  struct Case {
    const wchar_t* name;
    const wchar_t* pattern;
    bool match;
  } cases[] = {
      {L"A.TMP", L"*.TMP", true},        {L".TMP", L"*.TMP", true},          {L"A.TMP.OLD", L"*.TMP", false},
      {L"ANYTHING", L"*", true},         {L"X", L"?", true},                 {L"XY", L"?", false},
      {L"", L"?", false},                {L"FILE7.LOG", L"FILE#.LOG", true}, {L"FILEX.LOG", L"FILE#.LOG", false},
      {L"T3V12345.X", L"T3V?????.*", true}, {L"T3V1234.X", L"T3V?????.*", false},
      {L"B.BAK", L"[AB].BAK", true},     {L"C.BAK", L"[AB].BAK", false},     {L"M.X", L"[A-Z].X", true},
      {L"5.X", L"[A-Z].X", false},       {L"5.X", L"[!A-Z].X", true},        {L"M.X", L"[!A-Z].X", false},
      {L"-.X", L"[A-].X", true},         {L"A.X", L"[A.X", false},           {L"[A.X", L"[A.X", false},
      {L"Z.X", L"[Z-A].X", false},       {L"AB", L"A[]B", true},             {L"CHKLIST", L"CHKLIST.*", false},
      {L"CHKLIST.MS", L"CHKLIST.*", true}, {L"X.BA$", L"*.??$", true},      {L"A]", L"A]", true},
      {L"ANY", L"", false},              {L"AXXBXXC", L"A*B*C", true},       {L"AXXBXX", L"A*B*C", false},
      {L"~$DOC.DOC", L"~*.*", true},     {L"A.B.CD~", L"*.??~", true},        {L"A.^", L"*.^", true},
  };
  for (auto& c : cases)
    EXPECT_EQ(Wildcard::Matches(c.name, c.pattern), c.match) << "name " << platform::wideToAnsiLossy(c.name)
                                                              << " pattern " << platform::wideToAnsiLossy(c.pattern);
  // An unclosed bracket makes the pattern malformed, and such a pattern matches nothing, not even
  // the name [A.X spelled the same way. A reversed range such as [Z-A] matches no letter, an empty
  // [] takes up no character, and a dash before the closing bracket stands for itself.
  EXPECT_TRUE(Wildcard::Pattern(L"[A").malformed());
}

// Saved on and off states belong to rows by position alone, so inserting or moving a row would
// hand a user's choices to other patterns. Row numbers count from 1 and indexes from 0: row 55 is
// kBuiltIn[54].
TEST(JunkTable, FiftyFiveRowsAndTheirStartState) {
  ASSERT_EQ(JunkPatterns::kBuiltIn.size(), 55u);
  EXPECT_EQ(JunkPatterns::kBuiltIn[0].pattern, L"*.~*");
  EXPECT_EQ(JunkPatterns::kBuiltIn[54].pattern, L"*.spc");
  // Rows 48 and 49 repeat rows 8 and 3.
  EXPECT_EQ(JunkPatterns::kBuiltIn[47].pattern, JunkPatterns::kBuiltIn[7].pattern);
  EXPECT_EQ(JunkPatterns::kBuiltIn[48].pattern, JunkPatterns::kBuiltIn[2].pattern);
  for (auto& row : JunkPatterns::kBuiltIn) {
    EXPECT_FALSE(row.pattern.empty());
    EXPECT_FALSE(row.type.empty());
    // A malformed pattern would match no file, and its row would silently find nothing.
    EXPECT_FALSE(Wildcard::Pattern(platform::toUpper(row.pattern)).malformed());
  }
  auto states = JunkPatterns::StartStates();
  // Rows 5, 17 and 44 start switched off; row 5 is states[4].
  for (int row = 1; row <= 55; ++row)
    EXPECT_EQ(states[row - 1], row != 5 && row != 17 && row != 44) << "row " << row;
  std::wstring text = JunkPatterns::BuiltInText(states);
  EXPECT_EQ(text.find(L"*.tmp"), std::wstring::npos);
  EXPECT_EQ(text.find(L"*.bak"), std::wstring::npos);
  EXPECT_EQ(text.find(L"*.temp"), std::wstring::npos);
  // Rows 1 to 4 come first, in table order. Row 5 is off, so the fifth text is already that of row
  // 6.
  EXPECT_TRUE(text.starts_with(L"*.~*|~*.*|*.??~|*.---|*._mp|"));
  // With every row off the text is empty, without a stray separator, and JoinFilter can then leave
  // it out.
  EXPECT_EQ(JunkPatterns::BuiltInText(std::vector<bool>(55, false)), L"");
}

// Line n of the saved list belongs to row n. Exactly "True" switches a row on and exactly "False"
// switches it off.
TEST(JunkTable, SavedStatesAndFilterTexts) {
  auto states = JunkPatterns::StartStates();
  std::vector<std::wstring> lines(55, L"True");
  lines[0] = L"False";
  lines[1] = L"false";  // not exactly "False": the row stays as it is
  lines.push_back(L"False");  // past the last row
  JunkPatterns::ApplySavedStates(lines, states);
  EXPECT_FALSE(states[0]);
  EXPECT_TRUE(states[1]);
  // Row 5 starts off, so only its "True" line can have switched it on.
  EXPECT_TRUE(states[4]);
  // The 56th line was ignored and did not lengthen the list.
  EXPECT_EQ(JunkPatterns::SavedStates(states).size(), 55u);
  EXPECT_EQ(JunkPatterns::SavedStates(states)[0], L"False");

  // A blank entry between two patterns leaves two separators side by side, while a blank at the
  // front leaves none.
  EXPECT_EQ(JunkPatterns::UserText({L"*.a", L"", L"*.b"}), L"*.a||*.b");
  EXPECT_EQ(JunkPatterns::UserText({L"", L"*.b"}), L"*.b");
  EXPECT_EQ(JunkPatterns::JoinFilter(L"*.x", L"*.y", L"old"), L"*.x|*.y");
  EXPECT_EQ(JunkPatterns::JoinFilter(L"", L"*.y", L"old"), L"*.y");
  EXPECT_EQ(JunkPatterns::JoinFilter(L"*.x", L"", L"old"), L"*.x");
  // The third text is used only when both others are empty; one pattern from either source is
  // enough to displace it.
  EXPECT_EQ(JunkPatterns::JoinFilter(L"", L"", L"old"), L"old");
}

// The German texts are UTF-8 in the sources and reach the code page only
// through the conversion module, as Windows-1252 bytes.
TEST(FixedTexts, GermanTextsReachTheCodePageIntact) {
  EXPECT_EQ(FixedTexts::NewScan, L"Neue Pr\u00fcfung");
  EXPECT_EQ(FixedTexts::ColumnSize, L"Gr\u00f6\u00dfe");
  EXPECT_EQ(JunkPatterns::kBuiltIn[0].type, L"Tempor\u00e4re Dateien");
  auto ansi = platform::wideToAnsiExact(FixedTexts::Confirm);
  ASSERT_TRUE(ansi);
  EXPECT_EQ(*ansi, "Best\xe4tigen");
  // The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
  // f and e of "fen" would become part of the number.
  EXPECT_EQ(platform::ansiToWide("Pr\xfc" "fen"), FixedTexts::Check);
}

// Sizes in the result lists, as an English locale writes them.
TEST(FixedTexts, SizesWithDigitGrouping) {
  EXPECT_EQ(platform::groupedNumberText(0), L"0");
  EXPECT_EQ(platform::groupedNumberText(999), L"999");
  EXPECT_EQ(platform::groupedNumberText(1000000), L"1,000,000");
  // 5 * 1024 * 1024 * 1024 bytes, more than 32 bits can hold.
  EXPECT_EQ(platform::groupedNumberText(5368709120ULL), L"5,368,709,120");
}

// A user pattern that matches every file is never used: one check-all and
// one Yes would delete every file of every drive. Narrower patterns stay.
TEST(UserPatterns, PatternsThatMatchEveryFileAreRefused) {
  // Each alternative between bars is judged by itself, so a|* is refused for its second half. *.*
  // is refused although a name without a dot escapes it, while *.*.* needs two dots and stays.
  struct Case {
    const wchar_t* pattern;
    bool refused;
  } cases[] = {
      {L"*", true},      {L"*.*", true},    {L"?*", true},     {L"*?", true},      {L"**", true},
      {L"*.**", true},   {L"?*.*", true},   {L"*.?*", true},   {L"*?*", true},     {L"*.*|x", true},     {L"[!#]*", true},
      {L"a|*", true},    {L"*.tmp", false}, {L"~*.*", false},  {L"*.???", false},  {L"*.*.*", false},
      {L"[!0-9]*", false}, {L"*.~*", false},  {L"?", false},     {L"#*", false},     {L"x*", false},
  };
  // The result holds a reason when the pattern is refused and is empty when it may be used.
  for (auto& c : cases)
    EXPECT_EQ(JunkPatterns::UserPatternRefusal(c.pattern).has_value(), c.refused) << platform::wideToAnsiLossy(c.pattern);
  // The limit itself is still allowed. A run of plain x has no wildcard, so length alone decides
  // here.
  EXPECT_TRUE(JunkPatterns::UserPatternRefusal(std::wstring(JunkPatterns::kMaxPatternLength + 1, L'x')));
  EXPECT_FALSE(JunkPatterns::UserPatternRefusal(std::wstring(JunkPatterns::kMaxPatternLength, L'x')));
}

// Sorted means split into used and unused, not put in order: *.old stays ahead of *.chk, as in the
// input.
TEST(UserPatterns, TheListFileIsSortedAndCapped) {
  auto list = JunkPatterns::SortUserPatterns({L"*.old", L"*", L"*.*", L"*.chk"});
  EXPECT_EQ(list.used, (std::vector<std::wstring>{L"*.old", L"*.chk"}));
  EXPECT_EQ(list.unused, (std::vector<std::wstring>{L"*", L"*.*"}));
  // The line break in front ties the text to the entry "*"; without it the end of the line for
  // "*.*" would match as well.
  EXPECT_NE(list.message.find(L"\n*: The pattern matches every file"), std::wstring::npos);
  EXPECT_NE(list.message.find(L"\n*.*: The pattern matches every file"), std::wstring::npos);

  std::vector<std::wstring> many;
  for (int i = 0; i < 100000; ++i) many.push_back(L"*.x" + std::to_wstring(i));
  list = JunkPatterns::SortUserPatterns(many);
  EXPECT_EQ(list.used.size(), JunkPatterns::kMaxUserPatterns);
  // What the cap cuts off is handed back as unused and not lost: 100000 - 256 = 99744.
  EXPECT_EQ(list.unused.size(), many.size() - JunkPatterns::kMaxUserPatterns);
  // Patterns over the cap share one sentence, where refused ones get a line each.
  EXPECT_EQ(list.message, L"Only the first 256 patterns of your list are used; 99744 more are not.");
  EXPECT_TRUE(JunkPatterns::SortUserPatterns({L"*.old"}).message.empty());
}
