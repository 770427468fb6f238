// The ICO and CUR reader: choosing an entry and checking the directory.
#include <gtest/gtest.h>

#include "corpus.h"
#include "suitehub/imaging/cICOparser.h"

using imaging::IconEntry;

TEST(IcoReader, EntryChoice) {
  // Square entries that differ only in size and depth; the result is a position in the list,
  // counted from 0.
  auto e = [](int w, int bits) { return IconEntry{w, w, bits, false, 0, 0}; };
  struct Case {
    const char* name;
    std::vector<IconEntry> entries;
    int want, chosen;
  } cases[] = {
      {"largest below the wanted size", {e(16, 32), e(32, 32), e(48, 32)}, 256, 2},
      {"exact size at once", {e(32, 32), e(64, 32)}, 32, 0},
      {"equal scores: the later entry", {e(48, 32), e(48, 8)}, 256, 1},
      {"larger 32-bit over smaller", {e(16, 32), e(64, 32)}, 48, 1},
      {"depth counts", {e(32, 4), e(32, 32)}, 32, 1},
      {"a single entry", {e(16, 8)}, 256, 0},
  };
  for (auto& c : cases) EXPECT_EQ(imaging::ChooseIconEntry(c.entries, c.want, c.want), c.chosen) << c.name;
}

TEST(IcoReader, ChosenEntryOfACorpusIcon) {
  // Nearness alone does not decide: for 20 the 32-pixel entry wins, though the 16-pixel one is
  // closer. A wanted size of 0 gives the same entry as 32.
  struct Case {
    int want, size;
  } cases[] = {{256, 48}, {32, 32}, {0, 32}, {20, 32}, {1, 16}};
  for (auto& c : cases) {
    imaging::cAlphaDIB dib;
    ASSERT_TRUE(dib.LoadPicture_Stream(corpus::file("ico_sizes.ico"), c.want, c.want));
    EXPECT_EQ(dib.Width(), c.size) << "wanted " << c.want;
  }
}

TEST(IcoReader, DirectoryChecks) {
  auto base = corpus::file("ico_8.ico");
  std::vector<std::byte> good(base.begin(), base.end());
  // Changes a fresh copy from pos onward, so every case differs from the sound file only in the
  // bytes it names. The first directory entry starts at byte 6, which puts its bit count at 12,
  // its data size at 14 and its data offset at 18.
  auto with = [&](std::size_t pos, std::initializer_list<int> values) {
    auto copy = good;
    for (int v : values) copy[pos++] = std::byte(v);
    return copy;
  };
  // Reads only the low two bytes of the four-byte offset, which is enough while the image starts
  // below 65536.
  std::uint32_t offset = std::to_integer<std::uint32_t>(good[18]) | std::to_integer<std::uint32_t>(good[19]) << 8;
  struct Case {
    const char* name;
    std::vector<std::byte> file;
    bool taken;
  } cases[] = {
      {"sound", good, true},
      {"reserved word set", with(0, {1}), false},
      {"type 3", with(2, {3}), false},
      {"no entries", with(4, {0, 0}), false},
      {"sizes add up past the end", with(14, {0xFF, 0xFF}), false},
      {"offset outside", with(18, {0xF0, 0xFF, 0, 0}), false},
      {"bit count 0 in directory and header", [&] {
         // The depth is stored twice, in the directory and at byte 14 of the image's own header.
         // Both are cleared so that neither can supply it.
         auto f = with(12, {0, 0});
         f[offset + 14] = f[offset + 15] = std::byte(0);
         return f;
       }(), false},
  };
  for (auto& c : cases) {
    imaging::cAlphaDIB dib;
    EXPECT_EQ(imaging::cICOparser().LoadStream(c.file, 0, 0, dib), c.taken) << c.name;
  }
}

// A set mask bit makes its pixel transparent, so a mask of zeros leaves every pixel opaque. A row
// of 16 mask bits needs 2 bytes but is padded to 4, which gives the 64 bytes cleared here.
TEST(IcoReader, MaskWithoutHolesGivesNoAlpha) {
  auto base = corpus::file("ico_8.ico");
  std::vector<std::byte> f(base.begin(), base.end());
  // The mask is the last 16 rows of 4 bytes.
  std::fill(f.end() - 64, f.end(), std::byte(0));
  imaging::cAlphaDIB dib;
  ASSERT_TRUE(imaging::cICOparser().LoadStream(f, 0, 0, dib));
  EXPECT_FALSE(dib.Alpha());
  // The type tells how the icon is stored, so it stays masked even though no pixel is transparent.
  EXPECT_EQ(dib.ImageType(), imaging::kIconMasked);
}
