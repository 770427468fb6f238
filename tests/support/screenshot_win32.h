#pragma once
// Screenshots of windows as test artifacts: the pixels that the screen
// shows in a window's rectangle, saved as BMP files into the folder that
// tools/test.sh copies out of the Wine prefix.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace testing_support {

// The screen's pixels of a window's rectangle, as 0x00BBGGRR.
struct Shot {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A 32-bit top-down picture selected into a memory DC, to draw into or
// copy the screen into, and read back as a Shot.
class DibCanvas {
 public:
  DibCanvas(int width, int height) : width_(width), height_(height) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    dib_ = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<std::uint32_t*>(bits);
    old_ = SelectObject(dc_, dib_);
    ReleaseDC(nullptr, screen);
  }
  ~DibCanvas() {
    SelectObject(dc_, old_);
    DeleteObject(dib_);
    DeleteDC(dc_);
  }
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  HDC dc() const { return dc_; }
  // Fills the picture with a Shot of the same size.
  void load(const Shot& s) {
    if (!bits_) return;
    for (size_t i = 0; i < s.pixels.size(); ++i) bits_[i] = swapRedBlue(s.pixels[i]);
  }
  Shot shot() const {
    GdiFlush();
    Shot s;
    s.width = width_;
    s.height = height_;
    if (!bits_) return s;
    s.pixels.reserve(static_cast<size_t>(width_) * height_);
    for (size_t i = 0; i < static_cast<size_t>(width_) * height_; ++i) s.pixels.push_back(swapRedBlue(bits_[i]));
    return s;
  }

 private:
  // DIB pixels are 0x00RRGGBB; Shots hold 0x00BBGGRR.
  static std::uint32_t swapRedBlue(std::uint32_t p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF); }

  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP dib_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};

inline Shot grab(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  DibCanvas canvas(r.right - r.left, r.bottom - r.top);
  HDC screen = GetDC(nullptr);
  BitBlt(canvas.dc(), 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  return canvas.shot();
}

// A 24-bit BMP file, written without help from the system.
inline bool saveBmp(const Shot& s, const std::wstring& path) {
  int rowBytes = (s.width * 3 + 3) / 4 * 4;
  std::vector<unsigned char> file(54 + static_cast<size_t>(rowBytes) * s.height);
  auto put32 = [&](size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  file[0] = 'B', file[1] = 'M';
  put32(2, static_cast<std::uint32_t>(file.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, s.width);
  put32(22, s.height);
  file[26] = 1, file[28] = 24;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      std::uint32_t p = s.at(x, s.height - 1 - y);
      size_t at = 54 + static_cast<size_t>(y) * rowBytes + 3 * x;
      file[at] = static_cast<unsigned char>(p >> 16);
      file[at + 1] = static_cast<unsigned char>(p >> 8);
      file[at + 2] = static_cast<unsigned char>(p);
    }
  FILE* f = _wfopen(path.c_str(), L"wb");
  if (!f) return false;
  bool ok = fwrite(file.data(), 1, file.size(), f) == file.size();
  return fclose(f) == 0 && ok;
}

// The artifacts folder: tools/test.sh copies it out of the Wine prefix.
inline std::wstring artifactsFolder() {
  wchar_t buffer[MAX_PATH];
  DWORD n = GetEnvironmentVariableW(L"SUITE_ARTIFACTS_WIN", buffer, MAX_PATH);
  std::wstring folder = n && n < MAX_PATH ? std::wstring(buffer, n) : L"C:\\suite-artifacts";
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

// Saves a screenshot of the window as <name>.bmp among the artifacts.
inline bool saveScreenshot(HWND hwnd, const std::wstring& name) {
  return saveBmp(grab(hwnd), artifactsFolder() + L"\\" + name + L".bmp");
}

}  // namespace testing_support
