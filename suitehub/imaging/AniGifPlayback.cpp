/*
 * Moves a frame number through the composed frames and keeps the timer state that goes with it.
 * Frames count from 1, and 0 means nothing is shown yet. Load leaves the number at 0, Start then
 * arms the timer or steps once, and each Step advances, wraps and carries out a pending stop.
 */
#include "suitehub/imaging/AniGifPlayback.h"

#include <algorithm>

namespace imaging {

int AniGifPlayback::Load(std::span<const std::byte> gif) {
  frames_.clear();
  current_ = 0;
  timer_ = stopOnFirstFrame_ = fastCycle_ = false;
  ComposeGifAnimation(gif, frames_);
  return GifTotalFrames();
}

void AniGifPlayback::Start(bool doNotStart) {
  current_ = 0;
  stopOnFirstFrame_ = fastCycle_ = false;
  timer_ = false;
  if (frames_.empty()) return;
  if (frames_.size() == 1 || doNotStart) {
    Step();
    timer_ = false;
  } else {
    timer_ = true;
  }
}

int AniGifPlayback::DelayMs(int frame) const {
  if (frame < 1 || frame > GifTotalFrames()) return 1;
  return std::clamp(frames_[frame - 1].delayMs, 1, 65535);
}

void AniGifPlayback::Step() {
  if (frames_.empty()) return;
  if (++current_ > GifTotalFrames()) current_ = 1;
  interval_ = fastCycle_ ? 1 : DelayMs(current_);
  // Tested after the advance, so playback halts with frame 1 showing; with three frames, a stop
  // asked for on frame 2 still shows 3 first.
  if (stopOnFirstFrame_ && current_ == 1) {
    timer_ = false;
    stopOnFirstFrame_ = fastCycle_ = false;
  }
  if (frames_.size() == 1) {
    interval_ = 1;
    timer_ = false;
  }
}

void AniGifPlayback::StopAnimate(bool stopAtFirstFrame, bool stopAtOnce) {
  stopOnFirstFrame_ = fastCycle_ = false;
  if (!timer_) return;
  if (!stopAtFirstFrame) {
    timer_ = false;
  } else if (!stopAtOnce) {
    stopOnFirstFrame_ = true;
  } else {
    timer_ = false;
    // From 0, Step lands on frame 1.
    current_ = 0;
    Step();
  }
}

void AniGifPlayback::RestartAnimate() {
  if (frames_.empty()) return;
  stopOnFirstFrame_ = fastCycle_ = false;
  timer_ = true;
}

void AniGifPlayback::NextFrame() {
  if (frames_.empty()) return;
  stopOnFirstFrame_ = fastCycle_ = false;
  Step();
}

void AniGifPlayback::FinishCycleFast() {
  if (timer_) stopOnFirstFrame_ = fastCycle_ = true;
}

}  // namespace imaging
