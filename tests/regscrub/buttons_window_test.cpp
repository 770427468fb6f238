// The gradient and themed buttons on a real window: what the screen shows
// is each button's own image within its window shape, and real mouse input
// drives hover (through the leave tracking and the hover timer), press,
// release and click. A screenshot of the demo window is kept as an artifact.
#include <gtest/gtest.h>

#include "ButtonsDemoForm.h"
#include "support/screen_check_win32.h"
#include "support/window_shot_win32.h"

using namespace window_test;

namespace {

void settle(DWORD ms = 150) { runUntil([] { return false; }, forms::doEvents, ms); }
bool waitFor(const std::function<bool()>& done) { return runUntil(done, forms::doEvents, 2000); }
void move(POINT p) { mouseInput(MOUSEEVENTF_MOVE, p), settle(); }
void leftDown() { mouseInput(MOUSEEVENTF_LEFTDOWN), settle(); }
void leftUp() { mouseInput(MOUSEEVENTF_LEFTUP), settle(); }

// Pixels of the window where the control's image must show: inside its
// window shape, on the screenshot.
int wrongPixels(const Shot& shot, HWND form, HWND control, const PixelCanvas& image) {
  RECT wr, r;
  GetWindowRect(form, &wr);
  GetWindowRect(control, &r);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  bool shaped = GetWindowRgn(control, region) != ERROR;
  int wrong = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((!shaped || PtInRegion(region, x, y)) && shot.at(r.left - wr.left + x, r.top - wr.top + y) != image.at(x, y))
        ++wrong;
  DeleteObject(region);
  return wrong;
}

class ButtonsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    move(POINT{5, 5});  // the pointer starts away from the window
    form.show();
    settle(300);
  }
  ButtonsDemoForm form;
};

}  // namespace

TEST_F(ButtonsWindow, ScreenShowsEachButtonsImageInItsShape) {
  Shot shot = grab(form.hwnd());
  EXPECT_TRUE(saveBmp(shot, artifactsFolder() + L"\\buttons_demo.bmp"));
  testing_support::expectScreenMatchesWindow(form.hwnd(), L"buttons_demo");
  HDC screen = GetDC(nullptr);
  int depth = GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(nullptr, screen);
  if (depth < 24) GTEST_SKIP() << "the display has " << depth << " bits a pixel; colours cannot be compared";
  for (int s = 0; s < 8; ++s)
    EXPECT_EQ(wrongPixels(shot, form.hwnd(), form.cmdStyle[s].hwnd(), form.cmdStyle[s].button().image()), 0) << s;
  EXPECT_EQ(wrongPixels(shot, form.hwnd(), form.OptSystemCB.hwnd(), form.OptSystemCB.button().image()), 0);
  for (int t = 0; t < 9; ++t)
    EXPECT_EQ(wrongPixels(shot, form.hwnd(), form.tbTheme[t].hwnd(), form.tbTheme[t].button().image()), 0) << t + 1;
  EXPECT_EQ(wrongPixels(shot, form.hwnd(), form.Image1.hwnd(), form.Image1.button().image()), 0);
  // Rounded styles cut their corners away: the form shows there.
  RECT wr, r;
  GetWindowRect(form.hwnd(), &wr);
  GetWindowRect(form.OptSystemCB.hwnd(), &r);
  EXPECT_EQ(shot.at(r.left - wr.left, r.top - wr.top), GradientButton::rgb(255, 255, 255));
  // The tile's icon sits at its right edge, over the face.
  const PixelCanvas& tile = form.Image1.button().image();
  EXPECT_NE(tile.at(tile.width() - 5 - 16, tile.height() / 2), form.tbTheme[4].button().image().at(40, 20));
}

TEST_F(ButtonsWindow, GradientButtonHoverPressAndDrag) {
  const GradientButton& b = form.OptSystemCB.button();
  ASSERT_TRUE(b.trackingAvailable());
  POINT centre = centreOnScreen(form.OptSystemCB.hwnd());
  RECT r;
  GetWindowRect(form.OptSystemCB.hwnd(), &r);
  POINT away{r.left + 20, r.bottom + 40};

  move(centre);
  EXPECT_TRUE(waitFor([&] { return b.mouseOver(); }));
  EXPECT_EQ(form.gradientEnters, 1);
  EXPECT_EQ(b.lastState(), 3);
  move(away);
  EXPECT_TRUE(waitFor([&] { return !b.mouseOver(); }));  // the leave message came
  EXPECT_EQ(form.gradientLeaves, 1);
  EXPECT_EQ(b.lastState(), 0);

  move(centre);
  leftDown();
  EXPECT_EQ(b.lastState(), 1);
  leftUp();
  EXPECT_EQ(form.gradientClicks, 1);
  EXPECT_EQ(b.lastState(), 3);

  settle(GetDoubleClickTime() + 100);  // a fresh press, not the second half of a double click
  leftDown();
  EXPECT_EQ(b.lastState(), 1);
  move(away);  // dragging out with the left button clears the pressed look
  EXPECT_NE(b.lastState(), 1);
  EXPECT_FALSE(b.mouseOver());
  leftUp();
  EXPECT_EQ(form.gradientClicks, 1);
  Shot shot = grab(form.hwnd());
  saveBmp(shot, artifactsFolder() + L"\\buttons_demo_after_drag.bmp");
}

TEST_F(ButtonsWindow, RoutingErrorsGoToTheLogAndTrackingStays) {
  auto& control = form.OptSystemCB;
  EXPECT_FALSE(control.wr_Subclass(control.hwnd()));
  EXPECT_EQ(control.lastRoutingError(), L"GradientButton.wr_Subclass: Window handle is already subclassed");
  EXPECT_FALSE(control.wr_Subclass(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x7ffff0))));
  EXPECT_EQ(control.lastRoutingError(), L"GradientButton.wr_Subclass: Invalid window handle");
  control.wr_UnwatchMsg(control.hwnd(), 0x201, RoutingTable::kAfter);
  EXPECT_EQ(control.lastRoutingError(), L"GradientButton.wrDelMsg: Message &H201 not found in table");
  PropertyBag saved;  // reading the properties again keeps the routing the button has
  control.writeProperties(saved);
  control.readProperties(saved);
  EXPECT_TRUE(control.button().trackingAvailable());
  EXPECT_EQ(control.button().caption(), L"Optimize and speed up Internet-Network Connections");
  move(centreOnScreen(control.hwnd()));
  EXPECT_TRUE(waitFor([&] { return control.button().mouseOver(); }));  // the first routing still works
}

TEST_F(ButtonsWindow, ReleasedRoutingGivesTheWindowBack) {
  auto& control = form.cmdStyle[2];
  HWND hwnd = control.hwnd();
  control.wr_ReleaseAll();
  SendMessageW(hwnd, WM_NULL, 0, 0);  // the next message puts the old procedure back
  move(centreOnScreen(hwnd));
  settle(200);
  EXPECT_FALSE(control.button().mouseOver());
  EXPECT_EQ(control.wr_UserParam(hwnd), 0);
  EXPECT_EQ(control.lastRoutingError(), L"GradientButton.zMap_hWnd: Subclassing hasn't been started");
}

// A routed window that is destroyed leaves the table: its handle may come
// back as another window's, which must then be routed afresh.
TEST_F(ButtonsWindow, DestroyedWindowLeavesTheRoutingTable) {
  auto& control = form.OptSystemCB;
  HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(other);
  ASSERT_TRUE(control.wr_Subclass(other, 7));
  EXPECT_EQ(control.wr_UserParam(other), 7);
  DestroyWindow(other);
  EXPECT_EQ(control.wr_UserParam(other), 0);
  EXPECT_EQ(control.lastRoutingError(), L"GradientButton.zMap_hWnd: Window handle isn't subclassed");
  move(centreOnScreen(control.hwnd()));
  EXPECT_TRUE(waitFor([&] { return control.button().mouseOver(); })) << "the button's own routing stays";
}

TEST_F(ButtonsWindow, ThemeButtonHoverPressAndClick) {
  const ThemeButton& b = form.Image1.button();
  POINT centre = centreOnScreen(form.Image1.hwnd());
  RECT r;
  GetWindowRect(form.Image1.hwnd(), &r);
  POINT away{r.left + 20, r.bottom + 40};
  EXPECT_EQ(b.iconDecodes(), 1);

  move(centre);
  EXPECT_TRUE(waitFor([&] { return b.isMouseOver(); }));  // the hover timer saw it
  EXPECT_EQ(form.themeEnters, 1);
  EXPECT_EQ(b.look(), ThemeButton::Look::Hover);
  leftDown();
  EXPECT_TRUE(b.isPressed());
  EXPECT_EQ(b.look(), ThemeButton::Look::Pressed);
  leftUp();
  EXPECT_FALSE(b.isPressed());
  EXPECT_EQ(form.themeClicks, 1);
  move(away);
  EXPECT_TRUE(waitFor([&] { return !b.isMouseOver(); }));
  EXPECT_EQ(form.themeLeaves, 1);
  EXPECT_EQ(b.iconDecodes(), 1);  // every repaint used the decoded icon
}
