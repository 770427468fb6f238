// The animated picture on a real window: frames at their own delays, each
// frame's disposal, the three ways of stopping, and what the screen shows
// where a frame is transparent (the control's background colour, or the
// frame below). A screenshot is kept as an artifact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/Form.h"
#include "gif_maker.h"
#include "platform/files.h"
#include "regscrub/controls/AniGif_win32.h"
#include "support/scratch.h"
#include "support/screen_check_win32.h"
#include "support/window_shot_win32.h"

using namespace window_test;

namespace {

constexpr std::uint32_t kBack = 0xC08040;  // the control's colour (0x00BBGGRR)
constexpr std::uint32_t kRed = 0x0000FF, kGreen = 0x00C000, kBlue = 0xFF0000;

// 48 x 36 pixels, three frames:
//   1: the whole screen red but for a transparent 12 x 12 corner; 100 ms, kept.
//   2: green at 12,12 (24 x 12), its left 6 columns transparent; 300 ms, then
//      cleared to the background.
//   3: blue at 36,0 (12 x 12); 200 ms.
testgif::Bytes threeFrames() {
  std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00C000, 0x0000FF};
  testgif::Frame f1 = testgif::solid(0, 0, 48, 36, 1, 0, 0, 12, 12);
  f1.delayCentiseconds = 10, f1.disposal = 1;
  testgif::Frame f2 = testgif::solid(12, 12, 24, 12, 2, 0, 0, 6, 12);
  f2.delayCentiseconds = 30, f2.disposal = 2;
  testgif::Frame f3 = testgif::solid(36, 0, 12, 12, 3);
  f3.delayCentiseconds = 20;
  return testgif::gif(48, 36, palette, {f1, f2, f3});
}

struct Probe {
  int x, y;
  std::uint32_t colour;
};
// Where the frames differ, per frame shown.
const std::vector<Probe> kShows[] = {
    {},
    {{4, 4, kBack}, {20, 18, kRed}, {14, 18, kRed}, {40, 4, kRed}, {30, 30, kRed}},
    {{4, 4, kBack}, {20, 18, kGreen}, {14, 18, kRed}, {40, 4, kRed}, {30, 30, kRed}},
    {{4, 4, kBack}, {20, 18, kBack}, {14, 18, kBack}, {40, 4, kBlue}, {30, 30, kRed}},
};

std::string bytesOf(const testgif::Bytes& b) { return std::string(reinterpret_cast<const char*>(b.data()), b.size()); }

class AniGifForm : public forms::Form {
 public:
  AniGifForm() {
    Caption = L"Animated picture";
    Left = 300, Top = 300, Width = 4200, Height = 2400;
    BackColor = 0xFFFFFF;
    add(AniGif1, {.Left = 120, .Top = 120, .Width = 1335, .Height = 1815});
    add(AniGif2, {.Left = 2160, .Top = 120, .Width = 735, .Height = 375});
  }
  forms::AniGif AniGif1;        // regscrub's form
  forms::AniGifLoader AniGif2;  // diskscrub's form
};

void settle(DWORD ms = 100) { runUntil([] { return false; }, forms::doEvents, ms); }
bool waitFor(const std::function<bool()>& done, DWORD ms = 3000) { return runUntil(done, forms::doEvents, ms); }

class AniGifWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.touch(L"three.gif", bytesOf(threeFrames()));
    folder.touch(L"not-a.gif", "PNG, not GIF");
    form.AniGif1.setBackColor(kBack);
    form.AniGif2.setBackColor(kBack);
    form.AniGif1.setFileName(folder / L"three.gif");
    form.show();
    settle(200);
    HDC screen = GetDC(nullptr);
    depth = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
  }
  void TearDown() override { settle(50); }

  // The colours the screen shows at the probes of `frame`, on the control.
  void expectScreenShows(const forms::AniGifBase& control, int frame, const char* when) {
    if (depth < 24) return;  // colours cannot be compared on this display
    settle();  // Wine puts a window's drawing on the screen at its next turn
    Shot shot = grab(form.hwnd());
    RECT wr, r;
    GetWindowRect(form.hwnd(), &wr);
    GetWindowRect(control.hwnd(), &r);
    for (const Probe& p : kShows[frame])
      EXPECT_EQ(shot.at(r.left - wr.left + p.x, r.top - wr.top + p.y), p.colour)
          << when << ": frame " << frame << " at " << p.x << "," << p.y;
  }

  testing_support::ScratchFolder folder{L"anigif-window"};
  AniGifForm form;
  int depth = 32;
};

}  // namespace

// Held on frame 1, then stepped by hand: every frame's transparent pixels
// show the colour or the frame below, and disposal 2 clears exactly its own
// rectangle. The control takes the picture's size.
TEST_F(AniGifWindow, FramesShowTransparencyAndDisposal) {
  forms::AniGifLoader& gif = form.AniGif2;
  gif.LoadFile(L"  " + (folder / L"three.gif") + L" ", true);
  ASSERT_EQ(gif.GifTotalFrames(), 3);
  EXPECT_EQ(gif.Picture(), 3);
  EXPECT_FALSE(gif.TimerStatus());
  EXPECT_EQ(gif.CurrentFrame(), 1);
  RECT r;
  GetClientRect(gif.hwnd(), &r);
  EXPECT_EQ(r.right, 48);
  EXPECT_EQ(r.bottom, 36);
  settle();
  expectScreenShows(gif, 1, "held");
  gif.NextFrame();
  expectScreenShows(gif, 2, "next");
  EXPECT_TRUE(saveBmp(grab(form.hwnd()), artifactsFolder() + L"\\anigif_frame2.bmp"));
  testing_support::expectScreenMatchesWindow(form.hwnd(), L"anigif_frame2");
  gif.NextFrame();
  expectScreenShows(gif, 3, "next");
  gif.NextFrame();
  EXPECT_EQ(gif.CurrentFrame(), 1);
  expectScreenShows(gif, 1, "after a cycle");
  EXPECT_FALSE(gif.TimerStatus());

  // A file that is no GIF empties the control: its colour alone shows.
  gif.LoadFile(folder / L"not-a.gif", false);
  EXPECT_EQ(gif.GifTotalFrames(), 0);
  EXPECT_FALSE(gif.TimerStatus());
  gif.RestartAnimate();
  gif.NextFrame();
  EXPECT_FALSE(gif.TimerStatus());
  if (depth >= 24) {
    settle();
    Shot shot = grab(gif.hwnd());
    EXPECT_EQ(shot.at(20, 18), kBack);
  }
  gif.LoadFile(L"   ", false);
  EXPECT_EQ(gif.GifTotalFrames(), 0);
  gif.LoadFile(folder / L"missing.gif", false);
  EXPECT_EQ(gif.GifTotalFrames(), 0);
}

// Playing: the first frame after the timer's first 10 ms, then each frame
// for its own delay, round and round.
TEST_F(AniGifWindow, PlaysEachFrameForItsDelay) {
  forms::AniGif& gif = form.AniGif1;
  struct Change {
    int frame;
    DWORD at;
  };
  std::vector<Change> changes;
  DWORD start = GetTickCount();
  gif.PlayGif();
  ASSERT_EQ(gif.GifTotalFrames(), 3);
  EXPECT_TRUE(gif.TimerStatus());
  runUntil([&] { return changes.size() >= 5; },
           [&] {
             forms::doEvents();
             if (changes.empty() ? gif.CurrentFrame() != 0 : gif.CurrentFrame() != changes.back().frame)
               changes.push_back({gif.CurrentFrame(), GetTickCount()});
           },
           4000);
  ASSERT_EQ(changes.size(), 5u);
  int frames[] = {1, 2, 3, 1, 2};
  int delays[] = {100, 300, 200, 100};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(changes[i].frame, frames[i]) << i;
  EXPECT_LT(changes[0].at - start, 200u);
  // Wine's timers tick on their own beat: a little early, and late under load.
  for (int i = 0; i < 4; ++i) {
    int took = int(changes[i + 1].at - changes[i].at);
    EXPECT_GE(took, delays[i] - 20) << "frame " << frames[i];
    EXPECT_LE(took, delays[i] + 400) << "frame " << frames[i];
  }
  gif.StopAnimate();
}

// The three ways of stopping, and playing on afterwards.
TEST_F(AniGifWindow, StopsInEachMode) {
  forms::AniGif& gif = form.AniGif1;

  // At once, on the frame shown.
  gif.PlayGif();
  ASSERT_TRUE(waitFor([&] { return gif.CurrentFrame() == 2; }));
  gif.StopAnimate(false, true);
  EXPECT_FALSE(gif.TimerStatus());
  settle(500);
  EXPECT_EQ(gif.CurrentFrame(), 2);
  expectScreenShows(gif, 2, "stopped at once");

  // Playing on from there.
  gif.RestartAnimate();
  EXPECT_TRUE(gif.TimerStatus());
  ASSERT_TRUE(waitFor([&] { return gif.CurrentFrame() == 3; }));

  // After the cycle, on frame 1.
  gif.StopAnimate(true, false);
  EXPECT_TRUE(gif.TimerStatus());
  ASSERT_TRUE(waitFor([&] { return !gif.TimerStatus(); }));
  EXPECT_EQ(gif.CurrentFrame(), 1);
  settle(400);
  EXPECT_EQ(gif.CurrentFrame(), 1);
  expectScreenShows(gif, 1, "stopped after the cycle");

  // Frame 1 at once.
  gif.PlayGif();
  ASSERT_TRUE(waitFor([&] { return gif.CurrentFrame() == 2; }));
  gif.StopAnimate(true, true);
  EXPECT_FALSE(gif.TimerStatus());
  EXPECT_EQ(gif.CurrentFrame(), 1);
  expectScreenShows(gif, 1, "back to frame 1 at once");

  // Stopping a stopped control changes nothing.
  gif.StopAnimate(true, true);
  EXPECT_EQ(gif.CurrentFrame(), 1);

  // The rest of the cycle fast, stopping on frame 1.
  gif.RestartAnimate();
  ASSERT_TRUE(waitFor([&] { return gif.CurrentFrame() == 2; }));
  gif.FinishCycleFast();
  ASSERT_TRUE(waitFor([&] { return !gif.TimerStatus(); }, 1000));
  EXPECT_EQ(gif.CurrentFrame(), 1);
}

// regscrub's form keeps FileName in its saved properties; setting or
// reading the name loads nothing until PlayGif.
TEST_F(AniGifWindow, FileNameIsSavedAndPlayedOnRequest) {
  forms::AniGif& gif = form.AniGif1;
  PropertyBag saved;
  gif.writeProperties(saved);
  EXPECT_EQ(saved.read<std::wstring>(L"FileName", L""), folder / L"three.gif");

  forms::AniGif fresh;
  PropertyBag empty;
  fresh.writeProperties(empty);
  EXPECT_TRUE(empty.empty());  // the default is not written
  fresh.readProperties(saved);
  EXPECT_EQ(fresh.FileName(), folder / L"three.gif");
  EXPECT_EQ(fresh.GifTotalFrames(), 0);
  PropertyBag damaged;
  damaged.write(L"FileName", std::int32_t{7});
  fresh.readProperties(damaged);
  EXPECT_EQ(fresh.FileName(), L"");

  EXPECT_EQ(gif.GifTotalFrames(), 0);
  gif.PlayGif();
  EXPECT_EQ(gif.GifTotalFrames(), 3);
  gif.StopAnimate();

  // A name of spaces plays nothing and is kept empty.
  gif.setFileName(L"   ");
  gif.PlayGif();
  EXPECT_EQ(gif.FileName(), L"");
  EXPECT_EQ(gif.GifTotalFrames(), 0);
  EXPECT_FALSE(gif.TimerStatus());
}
