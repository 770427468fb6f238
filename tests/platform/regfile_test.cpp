/*
 * Feeds .reg text to parseRegFile and checks the keys, values and line-numbered errors that come
 * back. The last test sends text through a scratch registry key instead and compares the dump with
 * the input. Counts are asserted before elements are indexed, so a short result ends the test
 * early.
 */
#include <gtest/gtest.h>

#include "platform/regfile.h"
#include "support/scratch.h"

using namespace platform;

TEST(RegFile, ParsesEveryValueForm) {
  auto file = parseRegFile(
      L"REGEDIT4\r\n"
      L"; a comment\r\n"
      L"\r\n"
      L"[HKEY_CURRENT_USER\\Software\\X]\r\n"
      L"@=\"default\"\r\n"
      L"\"Path\"=\"C:\\\\Program Files\\\\a \\\"b\\\".exe\"\r\n"
      L"\"Count\"=dword:000001e5\r\n"
      L"\"Blob\"=hex:01,02,\\\r\n"
      L"  03\r\n"
      L"\"Exp\"=hex(2):25,41,25,00\r\n"
      L"\"Gone\"=-\r\n"
      L"[-HKEY_CURRENT_USER\\Software\\Y]\r\n");
  ASSERT_TRUE(file.errors.empty());
  ASSERT_EQ(file.keys.size(), 2u);
  auto& v = file.keys[0].values;
  // The continued hex line belongs to "Blob", and "Gone" counts as an entry although it asks for a
  // deletion.
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[0].name, L"");
  EXPECT_EQ(fromRegString(v[1].value.data), L"C:\\Program Files\\a \"b\".exe");
  EXPECT_EQ(v[2].value.type, kRegDword);
  EXPECT_EQ(v[2].value.data, toRegDword(0x1E5));
  EXPECT_EQ(v[3].value.data.size(), 3u);
  EXPECT_EQ(v[4].value.type, kRegExpandSz);
  EXPECT_EQ(fromRegString(v[4].value.data), L"%A%");
  EXPECT_TRUE(v[5].remove);
  EXPECT_TRUE(file.keys[1].remove);
}

TEST(RegFile, ReportsBadLinesAndGoesOn) {
  auto file = parseRegFile(L"REGEDIT4\n\"orphan\"=\"x\"\n[HKEY_NOWHERE\\A]\n[HKEY_USERS\\A]\n\"a\"=dword:xyz\n\"b\"=\"ok\"\n");
  // A value before any key, an unknown root and a dword that isn't hexadecimal each give one
  // error, with lines counted from 1.
  ASSERT_EQ(file.errors.size(), 3u);
  EXPECT_EQ(file.errors[0].line, 2);
  EXPECT_EQ(file.errors[1].line, 3);
  EXPECT_EQ(file.errors[2].line, 5);
  ASSERT_EQ(file.keys.size(), 1u);
  // The bad dword leaves no entry behind, so "b" stands alone.
  EXPECT_EQ(file.keys[0].values.size(), 1u);
  EXPECT_FALSE(parseRegFile(L"not a header\n[HKEY_USERS\\A]\n").errors.empty());
}

TEST(RegFile, FormatRoundTripsThroughTheRegistry) {
  // Values in name order: Wine enumerates them sorted, Windows as made.
  testing_support::ScratchKey scratch(L"regfile_roundtrip");
  // Must match the dump's own layout exactly: the 26 bytes of "bin" break after 23.
  const std::wstring body =
      L"[@]\r\n"
      L"@=\"plain \\\"quoted\\\" C:\\\\dir\"\r\n"
      L"\"bin\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,\\\r\n"
      L"  17,18,19\r\n"
      L"\"dw\"=dword:ffffffff\r\n"
      L"\"exp\"=hex(2):25,53,79,73,74,65,6d,52,6f,6f,74,25,5c,61,2e,65,78,65,00\r\n"
      L"\"multi\"=hex(7):61,00,62,00,00\r\n"
      L"\r\n"
      L"[@\\Sub]\r\n"
      L"\r\n";
  ASSERT_TRUE(scratch.load(body));
  EXPECT_EQ(scratch.dump(), body);
}
