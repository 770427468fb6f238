#pragma once
// The scan window's two animations, behind the few calls it makes of them:
// a file to play, play, and stop. Until the animated-picture control joins
// the forms layer, this stand-in shows the animation's first frame as a
// still picture.
// FIXME: play the frames once the animated-picture control is available.

#include <string>

#include "forms/Drawn.h"

class AnimationView : public forms::Image {
 public:
  void setFileName(const std::wstring& path);
  void playGif() { playing_ = true; }
  // Stops on the first frame or on the frame shown; the stand-in always
  // shows the first.
  void stopAnimate(bool stopAtFirstFrame, bool stopAtOnce) { playing_ = false; }
  bool playing() const { return playing_; }

 private:
  bool playing_ = false;
};
