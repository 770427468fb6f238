#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/TextRoutines.h"

TEST(TextRoutines, TrimBlanksAndCutAtNul) {
  using namespace std::string_literals;
  struct Case {
    std::wstring in, trimmed, cut;
  } cases[] = {
      {L"  a b  ", L"a b", L"  a b  "},
      {L"   ", L"", L"   "},
      {L"\ta\t", L"\ta\t", L"\ta\t"},  // only spaces are blanks
      {L"ab\0cd"s, L"ab\0cd"s, L"ab"},
      {L"\0x"s, L"\0x"s, L""},
      {L"", L"", L""},
  };
  for (auto& c : cases) {
    EXPECT_EQ(TextRoutines::TrimBlanks(c.in), c.trimmed) << c.in.size();
    EXPECT_EQ(TextRoutines::CutAtNul(c.in), c.cut) << c.in.size();
  }
}

// Whatever the processor's rounding mode: halves go to the even neighbour,
// far beyond an int's range too, and what is no number stays as it is.
TEST(TextRoutines, RoundHalfEvenOnDoubles) {
  struct Case {
    double in, out;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.49999, 0}, {1e15 + 0.5, 1e15}, {4e9 + 1.5, 4e9 + 2}};
  for (auto c : cases) EXPECT_EQ(TextRoutines::RoundHalfEven(c.in), c.out) << c.in;
  EXPECT_TRUE(std::isnan(TextRoutines::RoundHalfEven(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(std::isinf(TextRoutines::RoundHalfEven(std::numeric_limits<double>::infinity())));
}
