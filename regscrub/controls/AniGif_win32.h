#pragma once
// The animated picture on a form. The frames of a GIF are decoded and
// composed in memory by our own reader (imaging::AniGifPlayback, no
// temporary files and no system picture loader, which would lose the
// transparent colour); the control runs its frame timer at the playback's
// interval and paints the frame shown over its background colour, so
// transparent pixels show BackColor.
//
// Two forms share everything but the way a file comes in:
//   AniGif        regscrub's: a saved FileName property, PlayGif() plays it.
//   AniGifLoader  diskscrub's older one: LoadFile(name, doNotStart), nothing saved.
//
//   add(AniGif1, {.Left = 240, .Top = 2280, .Width = 1335, .Height = 1815});
//   AniGif1.setBackColor(0xFFFFFF);
//   AniGif1.setFileName(programFolder + L"\\Graphics\\loading.gif");
//   AniGif1.PlayGif();

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/UserControl.h"
#include "suitehub/imaging/AniGifPlayback.h"

namespace forms {

class AniGifBase : public UserControl {
 public:
  AniGifBase();

  // Draws the frame the control is on over the background colour, now.
  void CopyTransImage();
  // Stops on the current frame; with stopAtFirstFrame once frame 1 has been
  // shown, or with stopAtOnce as well by showing frame 1 at once.
  void StopAnimate(bool stopAtFirstFrame = false, bool stopAtOnce = false);
  // Plays on from the frame shown (nothing while no frame is loaded).
  void RestartAnimate();
  // One frame on, whether the animation plays or not.
  void NextFrame();
  // Runs the rest of the cycle at 1 ms a frame and stops on frame 1.
  void FinishCycleFast();
  // True while the frame timer runs.
  bool TimerStatus() const { return playback_.TimerEnabled(); }
  // The frame count. The name is the one hosts have always called it by.
  short Picture() const { return static_cast<short>(playback_.GifTotalFrames()); }
  int GifTotalFrames() const { return playback_.GifTotalFrames(); }
  int CurrentFrame() const { return playback_.CurrentFrame(); }
  const imaging::AniGifPlayback& playback() const { return playback_; }

  // A mouse button came up over the picture: button, shift, x, y (pixels).
  std::function<void(int, int, float, float)> onMouseUp;

 protected:
  // Loads the trimmed file name and starts playing (with doNotStart: shows
  // frame 1 and waits). An empty name, a missing file or a file that is no
  // GIF leave the control empty and silent.
  void loadAndStart(std::wstring_view fileName, bool doNotStart);
  static std::wstring_view trimmed(std::wstring_view s);

  void ucPaint(HDC dc) override;
  void ucTick() override;
  void ucMouseUp(int button, int shift, int x, int y) override;
  void colourChanged() override;
  void ambientChanged() override { refresh(); }
  // Puts what the control shows on the screen at once.
  void refresh();

 private:
  // Starts, restarts or stops the window timer to match the playback.
  void syncTimer();

  imaging::AniGifPlayback playback_;
  std::vector<std::uint32_t> canvas_;  // the frame as painted, kept between frames
};

// regscrub's form: the file to play is a saved property.
class AniGif : public AniGifBase {
 public:
  const std::wstring& FileName() const { return fileName_; }
  // Stores the name and repaints; it neither loads nor plays the file.
  void setFileName(std::wstring fileName);
  // Trims FileName, loads it and starts playing.
  void PlayGif();

  void readProperties(const PropertyBag& bag) override;
  void writeProperties(PropertyBag& bag) const override;

 private:
  struct SavedProperty;
  static const SavedProperty kSaved[];
  std::wstring fileName_;
};

// diskscrub's older form: a method call names the file; nothing is saved.
class AniGifLoader : public AniGifBase {
 public:
  void LoadFile(std::wstring_view fileName, bool doNotStart) { loadAndStart(fileName, doNotStart); }
};

}  // namespace forms
