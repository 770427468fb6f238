#include <gtest/gtest.h>

#include <stdexcept>

#include "common/QString.h"
#include "platform/ui.h"
#include "support/boxes.h"

using namespace QString;

using Boxes = testing_support::MessageBoxes;

TEST(QString, Contains) {
  EXPECT_FALSE(QContains(L"abcd", L"abc", 0));  // sought text longer
  EXPECT_FALSE(QContains(L"", L"", 0));
  EXPECT_TRUE(QContains(L"", L"x", 0));
  EXPECT_TRUE(QContains(L"word", L"A WORD HERE", 0));
  EXPECT_FALSE(QContains(L"word", L"A WORD HERE", 1));
  EXPECT_TRUE(QContains(L"ERE", L"A WORD HERE", 1));
}

TEST(QString, Replace) {
  struct Row {
    const wchar_t *text, *find, *with;
    int maxCount, from, caseSensitive;
    const wchar_t* expected;
  } rows[] = {
      {L"a--b--c", L"--", L"+", 0, 2, 1, L"a--b+c"},
      {L"a--b--c", L"--", L"+", 1, 0, 1, L"a+b--c"},
      {L"aXbxc", L"x", L"_", 0, 0, 0, L"a_b_c"},
      {L"aXbxc", L"x", L"_", 0, 0, 1, L"aXb_c"},
      {L"C:\\\\a\\\\\\b", L"\\\\", L"\\", 0, 0, 1, L"C:\\a\\\\b"},  // no overlap
      {L"abc", L"", L"x", 0, 0, 1, L"abc"},
  };
  for (auto& r : rows) {
    int start = 0;
    EXPECT_EQ(QReplace(r.text, r.find, r.with, start, r.maxCount, r.from, r.caseSensitive), r.expected) << r.text;
    EXPECT_EQ(start, 1);
  }
  int start = 3;
  EXPECT_EQ(QReplace(L"xxxx", L"x", L"y", start, 0, 0, 1), L"xxyy");
  start = 9;
  EXPECT_EQ(QReplace(L"xxxx", L"x", L"y", start, 0, 0, 1), L"xxxx");
  start = -1;
  EXPECT_THROW(QReplace(L"xxxx", L"x", L"y", start, 0, 0, 1), std::invalid_argument);
}

TEST(QString, Find) {
  Boxes boxes;
  EXPECT_EQ(QFind(L"abcabc", L"bc", -1, 1, 1), 2);
  EXPECT_EQ(QFind(L"abcabc", L"bc", -2, 1, 1), 5);
  EXPECT_EQ(QFind(L"abcabc", L"bc", 0, 1, 1), 2);
  EXPECT_EQ(QFind(L"abcabc", L"bc", 2, 1, 1), 5);
  EXPECT_EQ(QFind(L"abcabc", L"bc", 3, 1, 1), 0);
  EXPECT_EQ(QFind(L"aaa", L"aa", 0, 1, 1), 2);
  EXPECT_EQ(QFind(L"ABC", L"b", -1, 1, 0), 2);
  EXPECT_EQ(QFind(L"abc", L"b", -3, 1, 1), 0);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(QFind(L"", L"x", -1, 1, 1), 0);
  EXPECT_EQ(QFind(L"abc", L"x", -1, 0, 1), 0);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].title, L"QFind - Function Error");
  EXPECT_EQ(boxes.shown[0].text, L"Start position can not be larger than the text you are searching in.");
  EXPECT_EQ(boxes.shown[1].text, L"Start position can not be less than integer \u00AB" L"1\u00BB");
  EXPECT_EQ(boxes.shown[1].style, platform::kMbOk | platform::kMbIconError);
}

TEST(QString, NSplit) {
  Boxes boxes;
  EXPECT_EQ(QNSplit(L"a,b,c", L",", 0, 1), L"a");
  EXPECT_EQ(QNSplit(L"a,b,c", L",", 1, 1), L"b");
  EXPECT_EQ(QNSplit(L"a,b,c", L",", 2, 1), L"c");
  EXPECT_EQ(QNSplit(L"abc", L",", 0, 1), L"");
  EXPECT_EQ(QNSplit(L"a,", L",", 1, 1), L"");
  EXPECT_EQ(QNSplit(L"aXbxc", L"x", 1, 0), L"b");
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(QNSplit(L"a,", L",", 2, 1), L"");
  EXPECT_EQ(QNSplit(L"a,b,c", L",", 3, 1), L"");
  EXPECT_EQ(QNSplit(L"a,b", L",", -1, 1), L"");
  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.shown[0].title, L"QNSplit - Function Error");
  EXPECT_EQ(boxes.shown[0].text, L"Number of position is out of script!\nThe maixmum split text number is: 1");
  EXPECT_EQ(boxes.shown[1].text, L"Number of position is out of script!\nThe maixmum split text number is: 2");
  EXPECT_EQ(boxes.shown[2].text,
            L"Number of position is out of script!\nThe split text number postition can not less than 0");
}

TEST(QString, Split) {
  Boxes boxes;
  const wchar_t* expected[2][3][4] = {
      {{L"a", L"a\\b", L"a\\b\\c", L"a\\b\\c\\d"}, {L"a", L"b", L"c", L"d"}, {L"a\\b\\c\\d", L"b\\c\\d", L"c\\d", L"d"}},
      {{L"a\\b\\c\\d", L"a\\b\\c", L"a\\b", L"a"}, {L"d", L"c", L"b", L"a"}, {L"d", L"c\\d", L"b\\c\\d", L"a\\b\\c\\d"}},
  };
  const int sides[3] = {-1, 0, 1};
  for (int dir = 0; dir < 2; ++dir)
    for (int s = 0; s < 3; ++s)
      for (int field = 0; field < 4; ++field)
        EXPECT_EQ(QSplit(L"a\\b\\c\\d", L"\\", field, dir == 1 ? 1 : 0, sides[s], 1), expected[dir][s][field])
            << "direction " << dir << " side " << sides[s] << " field " << field;
  EXPECT_EQ(QSplit(L"HKEY_LOCAL_MACHINE\\Software\\X", L"\\", 1, 0, 1, 1), L"Software\\X");
  EXPECT_EQ(QSplit(L"abc", L"\\", 0, 0, 1, 1), L"");
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(QSplit(L"a\\b", L"\\", 2, 0, 1, 1), L"");
  EXPECT_EQ(QSplit(L"a\\b", L"\\", -1, 0, 1, 1), L"");
  // A negative field number is refused also when the text holds no
  // delimiter at all.
  EXPECT_EQ(QSplit(L"abc", L"\\", -1, 1, 0, 1), L"");
  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.shown[0].title, L"QSplit - Function Error");
  EXPECT_EQ(boxes.shown[2].title, L"QSplit - Function Error");
  EXPECT_EQ(boxes.shown[2].text,
            L"Number of position is out of script!\nThe split text number postition can not less than 0");
}

// The routines that split, cut and count lines, and their messages.
TEST(QString, DelSplitLinesAndMidTrim) {
  Boxes boxes;
  EXPECT_EQ(QDelSplit(L"a,b,c", L",", 0, 1), L"b,c");
  EXPECT_EQ(QDelSplit(L"a,b,c", L",", 1, 1), L"a,c");
  EXPECT_EQ(QDelSplit(L"a,b,c", L",", 2, 1), L"a,b");
  EXPECT_EQ(QDelSplit(L"aXb", L"x", 1, 0), L"a");
  EXPECT_EQ(QDelSplit(L"abc", L",", 0, 1), L"");
  EXPECT_EQ(QGetLine(L"one\r\ntwo\r\nthree", 2), L"two");
  EXPECT_EQ(QGetLine(L"single", 0), L"single");
  EXPECT_EQ(LineCount(L"a\r\nb\r\nc"), 3);
  EXPECT_EQ(MidTrim(L"shredder", 3, 0), L"redder");
  EXPECT_EQ(MidTrim(L"shredder", 2, 4), L"hre");
  EXPECT_TRUE(boxes.shown.empty());

  EXPECT_EQ(QDelSplit(L"a,b", L",", 2, 1), L"");
  EXPECT_EQ(QGetLine(L"a\r\nb", 3), L"");
  EXPECT_EQ(MidTrim(L"abc", 3, 2), L"");
  EXPECT_EQ(LineCount(L""), 1);
  ASSERT_EQ(boxes.shown.size(), 4u);
  EXPECT_EQ(boxes.shown[0].title, L"DelSplit - Function Error");
  EXPECT_EQ(boxes.shown[1].text, L"Number of position is out of script!\nThe maixmum lines text count should be: 2");
  EXPECT_EQ(boxes.shown[2].title, L"MidTrim - Function Error");
  EXPECT_EQ(boxes.shown[3].title, L"QFind - Function Error");
}

TEST(QString, CaseSumsAndPieces) {
  Boxes boxes;
  EXPECT_EQ(AlphSeq(L"Q"), 17);
  EXPECT_EQ(AlphSeq(L"q"), 17);
  EXPECT_EQ(AlphSeq(L"1"), 0);
  EXPECT_EQ(SwapCase(L"aB-c"), L"Ab-C");
  EXPECT_EQ(ProperCase(L"hELLO wORLD-x"), L"Hello World-X");
  EXPECT_EQ(AscSum(L"AB"), 131);
  EXPECT_EQ(AscWeightSum(L"AB"), 65 + 2 * 66);
  EXPECT_EQ(AscProduct(L""), 1);
  EXPECT_EQ(AscProduct(L"AB"), 65.0 * 66);
  EXPECT_EQ(AscCodes(L"AB", 0), L"6566");
  EXPECT_EQ(AscCodes(L"AB", 1), L"6665");
  EXPECT_EQ(DigitSum(L"a1b2c9"), 12);
  EXPECT_EQ(DigitProduct(L"234"), 24);
  EXPECT_EQ(DigitProduct(L"2a"), 0);
  EXPECT_EQ(DigitProduct(L"99999999999"), 387420489);  // 9^9; 9^10 no longer fits
  EXPECT_EQ(StripChars(L"a1 b\t2\r\n#", true, true, true, false, false, false), L"a1b2#");
  EXPECT_EQ(StripChars(L"a1 b2#", false, false, false, true, true, false), L" #");
  EXPECT_EQ(WordLines(L"one two  three", -1), L"one\r\ntwo\r\n\r\nthree");
  EXPECT_EQ(WordLines(L"one two", 1), L"two\r\none");
  std::wstring text = L"ab\r\ncd";
  EXPECT_EQ(ReverseText(text, 1), L"ab\r\ncd");
  EXPECT_EQ(ReverseText(text, 0), L"dc\r\nba");
  EXPECT_EQ(text, L"ab\ncd");
  std::wstring words = L"one two three";
  EXPECT_EQ(ReverseText(words, 1), L"three two one");
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(AlphSeq(L"ab"), 0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, L"AlphSeq - Function Error");
}
