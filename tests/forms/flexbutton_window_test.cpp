// The multi-style button on a real window: what the screen shows is the
// button's own image, and real mouse and key messages drive its looks and
// events. A screenshot of the demo window is saved as a test artifact.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FlexButtonDemoForm.h"
#include "support/screen_check_win32.h"
#include "support/screenshot_win32.h"

namespace {

using namespace testing_support;

template <typename F>
bool runUntil(F done, DWORD ms = 2000) {
  DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > ms) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    forms::doEvents();
  }
  return true;
}

void settle() { runUntil([] { return false; }, 150); }

POINT centreOnScreen(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Real input, as the mouse would give it: the system turns it into the
// button's messages, with the button state that goes with them.
void mouseInput(DWORD flags, POINT screen = {}) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_MOVE) {
    in.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
    in.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  }
  SendInput(1, &in, sizeof(in));
  settle();
}

void pointerTo(POINT screen) { mouseInput(MOUSEEVENTF_MOVE, screen); }
void leftDown() { mouseInput(MOUSEEVENTF_LEFTDOWN); }
void leftUp() { mouseInput(MOUSEEVENTF_LEFTUP); }

class FlexButtonWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    form.show();
    settle();
  }
  FlexButtonDemoForm form;
};

}  // namespace

TEST_F(FlexButtonWindow, ScreenShowsEveryButtonsImage) {
  ASSERT_TRUE(form.hwnd());
  Shot shot = grab(form.hwnd());
  EXPECT_TRUE(saveBmp(shot, artifactsFolder() + L"\\flexbutton_demo.bmp"));
  expectScreenMatchesWindow(form.hwnd(), L"flexbutton_demo");
  HDC screen = GetDC(nullptr);
  int depth = GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(nullptr, screen);
  if (depth < 24) GTEST_SKIP() << "the display has " << depth << " bits a pixel; colours cannot be compared";
  RECT wr;
  GetWindowRect(form.hwnd(), &wr);
  for (int t = 0; t < FlexButtonDemoForm::kTypes; ++t)
    for (int c = 0; c < FlexButtonDemoForm::kLooks; ++c) {
      auto& cell = form.cmdGrid[t][c];
      const PixelCanvas& image = cell.button().image();
      RECT r;
      GetWindowRect(cell.hwnd(), &r);
      ASSERT_EQ(image.width(), r.right - r.left) << "type " << t + 1 << " look " << c;
      // Pixels that the window's shape cuts away show the form instead.
      HRGN region = CreateRectRgn(0, 0, 0, 0);
      bool shaped = GetWindowRgn(cell.hwnd(), region) != ERROR;
      int wrong = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if ((!shaped || PtInRegion(region, x, y)) && shot.at(r.left - wr.left + x, r.top - wr.top + y) != image.at(x, y))
            ++wrong;
      DeleteObject(region);
      EXPECT_EQ(wrong, 0) << "type " << t + 1 << " look " << c;
    }
  // The see-through type shows the form beneath it.
  EXPECT_EQ(form.cmdGrid[10][FlexButtonDemoForm::Up].button().image().at(5, 5), form.BackColor);
  // The looks differ where they should: the gradient type's hover frame.
  const auto& hovered = form.cmdGrid[2][FlexButtonDemoForm::Hovered].button();
  EXPECT_EQ(hovered.image().at(1, 10), FlexButton::rgb(255, 178, 49));
  EXPECT_EQ(form.cmdGrid[2][FlexButtonDemoForm::Down].button().paintedState(), 2);
}

TEST_F(FlexButtonWindow, RealMouseHoverPressAndLeave) {
  HWND live = form.cmdLive.hwnd();
  const FlexButton& b = form.cmdLive.button();
  POINT centre = centreOnScreen(live);
  pointerTo(centre);
  EXPECT_TRUE(b.hovered());
  EXPECT_EQ(form.liveOvers, 1);
  EXPECT_EQ(b.image().at(1, 10), FlexButton::rgb(255, 178, 49));  // the hover frame
  leftDown();
  EXPECT_EQ(b.paintedState(), 2);
  leftUp();
  EXPECT_EQ(form.liveClicks, 1);
  EXPECT_EQ(b.paintedState(), 0);
  EXPECT_TRUE(b.hovered());
  // Leaving: the hover timer sees the pointer go.
  RECT lr;
  GetWindowRect(live, &lr);
  POINT body{lr.left + 10, lr.top - 20};
  pointerTo(body);
  EXPECT_TRUE(runUntil([&] { return !b.hovered(); }));
  EXPECT_EQ(form.liveOuts, 1);
  EXPECT_NE(b.image().at(1, 10), FlexButton::rgb(255, 178, 49));

  // Press, drag out (up look), back in (down look), release outside: no
  // click.
  pointerTo(centre);
  leftDown();
  EXPECT_EQ(b.paintedState(), 2);
  pointerTo(body);
  EXPECT_EQ(b.paintedState(), 0);
  pointerTo(centre);
  EXPECT_EQ(b.paintedState(), 2);
  pointerTo(body);
  leftUp();
  EXPECT_EQ(form.liveClicks, 1);
  EXPECT_EQ(b.paintedState(), 0);
  Shot shot = grab(form.hwnd());
  saveBmp(shot, artifactsFolder() + L"\\flexbutton_demo_after_drag.bmp");
}

TEST_F(FlexButtonWindow, ParentColourSchemeFollowsTheForm) {
  auto& b = form.cmdGrid[0][FlexButtonDemoForm::Up];
  b.button().setColorScheme(4);
  EXPECT_EQ(b.button().colours().FaceRGB, form.BackColor);
  form.setBackColor(FlexButton::rgb(250, 240, 200));
  EXPECT_EQ(b.button().colours().FaceRGB, FlexButton::rgb(250, 240, 200));
  EXPECT_EQ(b.button().image().at(10, 10), FlexButton::rgb(250, 240, 200));
}

TEST_F(FlexButtonWindow, SavedPropertiesComeBackOnTheWindow) {
  PropertyBag bag;
  form.cmdGrid[2][FlexButtonDemoForm::Up].writeProperties(bag);
  bag.write(L"TX", std::wstring(L"&Go"));
  auto& target = form.cmdGrid[0][FlexButtonDemoForm::Up];
  target.readProperties(bag);
  EXPECT_EQ(target.caption(), L"&Go");
  EXPECT_EQ(target.button().buttonType(), 3);
  EXPECT_EQ(target.button().accessKey(), L'g');
  EXPECT_EQ(target.button().image().at(10, 0), FlexButton::rgb(0, 60, 115));  // repainted as the gradient type
}

TEST_F(FlexButtonWindow, KeysClickTheButton) {
  HWND live = form.cmdLive.hwnd();
  SetFocus(live);
  settle();
  EXPECT_TRUE(form.cmdLive.button().focused());
  PostMessageW(live, WM_KEYDOWN, VK_SPACE, 0);
  settle();
  EXPECT_EQ(form.cmdLive.button().paintedState(), 2);
  PostMessageW(live, WM_KEYUP, VK_SPACE, 0);
  settle();
  EXPECT_EQ(form.liveClicks, 1);
  PostMessageW(live, WM_KEYDOWN, VK_RETURN, 0);  // the focused button, once
  settle();
  EXPECT_EQ(form.liveClicks, 2);
  PostMessageW(live, WM_SYSCHAR, L't', 0);  // Alt+T: the toggle button's access key
  settle();
  EXPECT_EQ(form.toggles, 1);
  EXPECT_TRUE(form.chkLive.button().value());
  // Enter on a focused button that is not the default clicks that one, as
  // it does on the system's push buttons.
  SetFocus(form.chkLive.hwnd());
  PostMessageW(form.chkLive.hwnd(), WM_KEYDOWN, VK_RETURN, 0);
  settle();
  EXPECT_EQ(form.toggles, 2);
  EXPECT_EQ(form.liveClicks, 2);
  PostMessageW(form.chkLive.hwnd(), WM_KEYDOWN, VK_LEFT, 0);  // arrows move the focus
  settle();
  EXPECT_NE(GetFocus(), form.chkLive.hwnd());
  form.cmdLive.setEnabled(false);
  EXPECT_FALSE(IsWindowEnabled(live));
  PostMessageW(form.hwnd(), WM_SYSCHAR, L'l', 0);
  settle();
  EXPECT_EQ(form.liveClicks, 2);  // a disabled button does not click
}
