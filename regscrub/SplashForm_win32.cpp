#include "regscrub/SplashForm_win32.h"

#include <string>

#include "regscrub/WindowHelpers_win32.h"
#include "regscrub/core/Globals.h"
#include "regscrub/core/RegBrizel_ScanEngineM.h"

namespace SplashForm {

namespace {

constexpr UINT_PTR kTimer1 = 1;
HWND mainWindow = nullptr;
int ticks = 0;

void paintText(HWND hwnd, const std::wstring& text) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT rc;
  GetClientRect(hwnd, &rc);
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text.c_str(), -1, &rc, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      std::wstring text = RegBrizel::ProductTitle + L" " + RegBrizel::ProductVersion + L"\n\n" +
                          RegBrizel::LanguageTable[1024] + L", " + RegBrizel::LanguageTable[1028] + L", ...";
      paintText(hwnd, text);
      return 0;
    }
    case WM_DESTROY:
      RegBrizel_ScanEngineM::ClearProgramData();
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK SplashProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      paintText(hwnd, RegBrizel::ProductTitle + L" " + RegBrizel::ProductVersion);
      return 0;
    case WM_TIMER:
      if (++ticks == 4) {
        KillTimer(hwnd, kTimer1);
        DestroyWindow(hwnd);
        ShowWindow(mainWindow, SW_SHOWNORMAL);
        UpdateWindow(mainWindow);
      }
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

ATOM registerClass(HINSTANCE instance, const wchar_t* name, WNDPROC proc) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = name;
  return RegisterClassW(&wc);
}

}  // namespace

bool Show(HINSTANCE instance) {
  registerClass(instance, kSplashClass, SplashProc);
  registerClass(instance, kMainClass, MainProc);
  // The main window is loaded hidden while the splash shows.
  mainWindow = CreateWindowW(kMainClass, RegBrizel::ProductTitle.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                             CW_USEDEFAULT, 520, 300, nullptr, nullptr, instance, nullptr);
  HWND splash = CreateWindowExW(WS_EX_TOOLWINDOW, kSplashClass, RegBrizel::ProductTitle.c_str(), WS_POPUP | WS_BORDER,
                                (GetSystemMetrics(SM_CXSCREEN) - 360) / 2, (GetSystemMetrics(SM_CYSCREEN) - 180) / 2, 360,
                                180, nullptr, nullptr, instance, nullptr);
  if (!mainWindow || !splash) {
    if (mainWindow) DestroyWindow(mainWindow);
    return false;
  }
  ShowWindow(splash, SW_SHOWNORMAL);
  AOnTop::SetAlwaysOnTop(splash, -1);
  UpdateWindow(splash);
  SetTimer(splash, kTimer1, 1000, nullptr);
  return true;
}

}  // namespace SplashForm
