#pragma once
// What the animated-picture control plays, without the window: the frames
// of a GIF composed by our own reader, which frame shows, and when the
// frame timer ticks next. The control keeps one of these, runs a window
// timer at TimerInterval() while TimerEnabled(), calls Step() on each tick
// and paints Shown() over its background colour.

#include <cstddef>
#include <span>
#include <vector>

#include "suitehub/imaging/GifAnimation.h"

namespace imaging {

class AniGifPlayback {
 public:
  // Replaces the frames with those of `gif`; answers GifTotalFrames(), 0
  // for data that are no GIF. The timer is off afterwards.
  int Load(std::span<const std::byte> gif);
  // After a load: one frame step at once and the timer off for a single
  // frame or with doNotStart; otherwise the timer runs.
  void Start(bool doNotStart = false);

  // One tick of the frame timer: the next frame, its delay as the next
  // interval, and the stop on frame 1 when one was asked for.
  void Step();
  // Stops on the current frame; with stopAtFirstFrame after frame 1 has
  // been shown, or with stopAtOnce as well by showing frame 1 at once.
  void StopAnimate(bool stopAtFirstFrame = false, bool stopAtOnce = false);
  void RestartAnimate();
  void NextFrame();
  // Runs the rest of the cycle at 1 ms a frame and stops on frame 1.
  void FinishCycleFast();

  int GifTotalFrames() const { return int(frames_.size()); }
  int CurrentFrame() const { return current_; }
  int ScreenWidth() const { return frames_.empty() ? 0 : frames_[0].picture.Width(); }
  int ScreenHeight() const { return frames_.empty() ? 0 : frames_[0].picture.Height(); }
  bool TimerEnabled() const { return timer_; }
  int TimerInterval() const { return interval_; }
  // The picture the display shows, or null while it shows only its
  // background (before the first step).
  const cAlphaDIB* Shown() const { return current_ ? &frames_[current_ - 1].picture : nullptr; }
  // A frame's delay as the timer uses it: 1 to 65535 ms.
  int DelayMs(int frame) const;

 private:
  std::vector<AnimationFrame> frames_;
  int current_ = 0;
  bool timer_ = false;
  int interval_ = 10;  // the control's timer starts at 10 ms
  bool stopOnFirstFrame_ = false, fastCycle_ = false;
};

}  // namespace imaging
