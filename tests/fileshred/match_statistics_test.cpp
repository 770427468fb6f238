// fileshred's containment test keeps how often and where the sought text
// occurred in its last call.

#include <gtest/gtest.h>

#include "fileshred/core/MatchStatistics.h"

namespace {

struct Case {
  const wchar_t* find;
  const wchar_t* text;
  int caseSensitive;
  bool found;
  float count;
  long first, last;
};

}  // namespace

TEST(MatchStatistics, ContainsKeepsCountFirstAndLast) {
  const Case cases[] = {
      {L"bc", L"abcabc", 1, true, 2, 2, 5},
      {L"aa", L"aaaa", 1, true, 3, 1, 3},       // overlapping occurrences count
      {L"WORD", L"a word, a Word", 0, true, 2, 3, 11},
      {L"WORD", L"a word, a Word", 1, false, 0, 0, 0},
      {L"abcd", L"abc", 1, false, 0, 0, 0},     // sought text longer than the text
      {L"", L"", 1, false, 0, 0, 0},
      {L"x", L"xyz", 1, true, 1, 1, 1},
  };
  for (const Case& c : cases) {
    // A previous call's figures must not survive a call that finds nothing.
    Module1::QContains(L"a", L"aaa", 1);
    EXPECT_EQ(Module1::QContains(c.find, c.text, c.caseSensitive), c.found) << c.find << " in " << c.text;
    EXPECT_EQ(Module1::ContainsCount, c.count) << c.find << " in " << c.text;
    EXPECT_EQ(Module1::ContainsFirst, c.first) << c.find << " in " << c.text;
    EXPECT_EQ(Module1::ContainsLast, c.last) << c.find << " in " << c.text;
  }
}
