// Playback of an animated GIF: frame steps, delays and the stop, restart
// and finish requests of the animated-picture control.
#include <gtest/gtest.h>

#include "corpus.h"
#include "suitehub/imaging/AniGifPlayback.h"

using imaging::AniGifPlayback;

namespace {

// Three frames of 50, 70 and 90 ms on a 16 x 12 screen.
AniGifPlayback playing() {
  AniGifPlayback p;
  EXPECT_EQ(p.Load(corpus::file("gif_anim_dispose1.gif")), 3);
  p.Start();
  return p;
}

}  // namespace

TEST(AniGifPlayback, LoadAndStart) {
  AniGifPlayback p = playing();
  EXPECT_EQ(p.ScreenWidth(), 16);
  EXPECT_EQ(p.ScreenHeight(), 12);
  EXPECT_TRUE(p.TimerEnabled());
  EXPECT_EQ(p.TimerInterval(), 10);  // the first step comes after the timer's first interval
  EXPECT_EQ(p.Shown(), nullptr);
  int frames[] = {1, 2, 3, 1, 2};
  int intervals[] = {50, 70, 90, 50, 70};
  for (int i = 0; i < 5; ++i) {
    p.Step();
    EXPECT_EQ(p.CurrentFrame(), frames[i]);
    EXPECT_EQ(p.TimerInterval(), intervals[i]);
    ASSERT_NE(p.Shown(), nullptr);
  }
  // Not a GIF: the frames are gone and the control is silent.
  auto png = corpus::file("png_c6_d8.png");
  EXPECT_EQ(p.Load(png), 0);
  p.Start();
  EXPECT_FALSE(p.TimerEnabled());
  p.RestartAnimate();
  p.NextFrame();
  EXPECT_FALSE(p.TimerEnabled());
  EXPECT_EQ(p.CurrentFrame(), 0);
}

TEST(AniGifPlayback, SingleFrameAndDoNotStart) {
  AniGifPlayback single;
  ASSERT_EQ(single.Load(corpus::file("gif_transparent.gif")), 1);
  single.Start();
  EXPECT_FALSE(single.TimerEnabled());
  EXPECT_EQ(single.CurrentFrame(), 1);
  EXPECT_TRUE(single.Shown()->Alpha());  // transparent pixels let the background show

  AniGifPlayback held;
  ASSERT_EQ(held.Load(corpus::file("gif_anim_dispose2.gif")), 3);
  held.Start(true);
  EXPECT_FALSE(held.TimerEnabled());
  EXPECT_EQ(held.CurrentFrame(), 1);
  held.RestartAnimate();
  EXPECT_TRUE(held.TimerEnabled());
  held.Step();
  EXPECT_EQ(held.CurrentFrame(), 2);  // playing resumes after the current frame
}

TEST(AniGifPlayback, StopRequests) {
  {
    AniGifPlayback p = playing();
    p.Step();
    p.Step();
    p.StopAnimate(false, true);  // at once on the current frame, whatever stopAtOnce says
    EXPECT_FALSE(p.TimerEnabled());
    EXPECT_EQ(p.CurrentFrame(), 2);
  }
  {
    AniGifPlayback p = playing();
    p.Step();
    p.Step();
    p.StopAnimate(true, false);  // runs on until frame 1 has been shown
    EXPECT_TRUE(p.TimerEnabled());
    p.Step();
    EXPECT_TRUE(p.TimerEnabled());
    p.Step();
    EXPECT_EQ(p.CurrentFrame(), 1);
    EXPECT_FALSE(p.TimerEnabled());
  }
  {
    AniGifPlayback p = playing();
    p.Step();
    p.Step();
    p.StopAnimate(true, true);  // frame 1 at once
    EXPECT_FALSE(p.TimerEnabled());
    EXPECT_EQ(p.CurrentFrame(), 1);
  }
  {
    AniGifPlayback p = playing();
    p.Step();
    p.FinishCycleFast();
    p.Step();
    EXPECT_EQ(p.TimerInterval(), 1);
    p.Step();
    p.Step();
    EXPECT_EQ(p.CurrentFrame(), 1);
    EXPECT_FALSE(p.TimerEnabled());
    p.NextFrame();  // a step whether the timer runs or not
    EXPECT_EQ(p.CurrentFrame(), 2);
    EXPECT_EQ(p.TimerInterval(), 70);
  }
}

TEST(AniGifPlayback, DelaysStayWithinTheTimersRange) {
  auto base = corpus::file("gif_anim_dispose1.gif");
  std::vector<std::byte> gif(base.begin(), base.end());
  int stored[] = {0, 7000, 3};
  int want[] = {1, 65535, 30};
  int frame = 0;
  for (std::size_t i = 0; i + 5 < gif.size() && frame < 3; ++i)
    if (gif[i] == std::byte(0x21) && gif[i + 1] == std::byte(0xF9)) {
      gif[i + 4] = std::byte(stored[frame] & 0xFF);
      gif[i + 5] = std::byte(stored[frame] >> 8);
      ++frame;
    }
  AniGifPlayback p;
  ASSERT_EQ(p.Load(gif), 3);
  for (int f = 1; f <= 3; ++f) EXPECT_EQ(p.DelayMs(f), want[f - 1]) << "frame " << f;
}
