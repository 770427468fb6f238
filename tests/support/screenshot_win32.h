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

inline Shot grab(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  Shot s;
  s.width = r.right - r.left;
  s.height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = s.width;
  bi.bmiHeader.biHeight = -s.height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, dib);
  BitBlt(mem, 0, 0, s.width, s.height, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  auto* px = static_cast<std::uint32_t*>(bits);
  for (int i = 0; i < s.width * s.height; ++i) {
    std::uint32_t p = px[i];
    s.pixels.push_back(((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF));
  }
  SelectObject(mem, old);
  DeleteObject(dib);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return s;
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
