#include "regscrub/controls/AniGif_win32.h"

#include <algorithm>
#include <vector>

#include "forms/Window.h"
#include "platform/files.h"

namespace forms {

namespace {

constexpr Colour kWhite = 0xFFFFFF;

}  // namespace

std::wstring_view AniGifBase::trimmed(std::wstring_view s) {
  while (!s.empty() && s.front() == L' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == L' ') s.remove_suffix(1);
  return s;
}

AniGifBase::AniGifBase() {
  // A new control shows white until a host sets its colour.
  back_ = kWhite;
  ownColours_ = true;
}

void AniGifBase::loadAndStart(std::wstring_view fileName, bool doNotStart) {
  std::wstring name(trimmed(fileName));
  std::vector<std::byte> data;
  if (!name.empty())
    if (auto bytes = platform::files().readFile(name)) data = std::move(*bytes);
  // Bytes that are no GIF load nothing, and the control shows its colour.
  playback_.Load(data);
  if (playback_.GifTotalFrames() > 0) {
    // The control takes the size of the picture's logical screen, in the
    // pixels that forms place it in.
    move(left_, top_, playback_.ScreenWidth() * twipsPerPixelX(), playback_.ScreenHeight() * twipsPerPixelY());
    playback_.Start(doNotStart);
  }
  syncTimer();
  refresh();
}

void AniGifBase::StopAnimate(bool stopAtFirstFrame, bool stopAtOnce) {
  playback_.StopAnimate(stopAtFirstFrame, stopAtOnce);
  syncTimer();
  refresh();
}

void AniGifBase::RestartAnimate() {
  playback_.RestartAnimate();
  syncTimer();
}

void AniGifBase::NextFrame() {
  playback_.NextFrame();
  syncTimer();
  if (playback_.GifTotalFrames() > 0) refresh();
}

void AniGifBase::FinishCycleFast() {
  playback_.FinishCycleFast();
  syncTimer();
}

void AniGifBase::CopyTransImage() { refresh(); }

void AniGifBase::ucTick() {
  playback_.Step();
  syncTimer();
  refresh();
}

void AniGifBase::syncTimer() {
  if (playback_.TimerEnabled())
    startTick(playback_.TimerInterval());  // a running timer takes the new interval
  else
    stopTick();
}

void AniGifBase::refresh() {
  if (!hwnd_) return;
  InvalidateRect(hwnd_, nullptr, FALSE);
  UpdateWindow(hwnd_);
}

void AniGifBase::colourChanged() {
  UserControl::colourChanged();
  refresh();
}

// The frame is composed on the whole logical screen; its transparent pixels
// (alpha 0) take the background colour, all others replace it. The
// composition goes into one row buffer and reaches the screen in one call.
void AniGifBase::ucPaint(HDC dc) {
  SIZE size = clientSize();
  if (size.cx <= 0 || size.cy <= 0) return;
  std::uint32_t back = swapRedBlue(resolveColour(back_));
  std::vector<std::uint32_t>& pixels = canvas_;
  pixels.assign(std::size_t(size.cx) * std::size_t(size.cy), back);
  if (const imaging::cAlphaDIB* frame = playback_.Shown()) {
    int w = std::min<int>(frame->Width(), size.cx), h = std::min<int>(frame->Height(), size.cy);
    const std::uint8_t* bits = frame->BitsPointer();
    for (int y = 0; y < h; ++y) {
      // The picture's rows are stored bottom up.
      const std::uint8_t* row = bits + std::size_t(frame->Height() - 1 - y) * frame->ScanWidth();
      std::uint32_t* out = pixels.data() + std::size_t(y) * size.cx;
      for (int x = 0; x < w; ++x) {
        const std::uint8_t* px = row + x * 4;
        if (px[3] == 0) continue;
        std::uint32_t colour = std::uint32_t(px[0]) | std::uint32_t(px[1]) << 8 | std::uint32_t(px[2]) << 16;
        if (px[3] != 255) {
          // Our GIF frames are fully opaque or fully clear; anything between
          // is blended, premultiplied as the picture keeps it.
          auto mix = [&](int shift) {
            std::uint32_t f = (colour >> shift) & 0xFF, b = (out[x] >> shift) & 0xFF;
            return std::min<std::uint32_t>(255, f + b * (255 - px[3]) / 255) << shift;
          };
          colour = mix(0) | mix(8) | mix(16);
        }
        out[x] = colour;
      }
    }
  }
  BITMAPINFO info = topDownInfo(size.cx, size.cy);
  SetDIBitsToDevice(dc, 0, 0, size.cx, size.cy, 0, 0, 0, size.cy, pixels.data(), &info, DIB_RGB_COLORS);
}

void AniGifBase::ucMouseUp(int button, int shift, int x, int y) {
  if (onMouseUp) onMouseUp(button, shift, static_cast<float>(x), static_cast<float>(y));
}

// --- regscrub's form ---------------------------------------------------------

// Each saved property once, with its name and default; reading and writing
// both walk this table.
struct AniGif::SavedProperty {
  const wchar_t* key;
  std::wstring AniGif::*member;
  const wchar_t* fallback;
};

const AniGif::SavedProperty AniGif::kSaved[] = {
    {L"FileName", &AniGif::fileName_, L""},
};

void AniGif::setFileName(std::wstring fileName) {
  fileName_ = std::move(fileName);
  refresh();
}

void AniGif::PlayGif() {
  fileName_ = std::wstring(trimmed(fileName_));
  loadAndStart(fileName_, false);
}

void AniGif::readProperties(const PropertyBag& bag) {
  for (const SavedProperty& p : kSaved) this->*p.member = bag.read<std::wstring>(p.key, p.fallback);
}

void AniGif::writeProperties(PropertyBag& bag) const {
  for (const SavedProperty& p : kSaved)
    if (this->*p.member != p.fallback) bag.write(p.key, this->*p.member);
}

}  // namespace forms
