// The pump that long loops call after every key, value or file: a window
// that only waits to be repainted does not make it pump before its next
// turn (a scan repaints its counters constantly, and painting at every look
// made a whole scan several times slower), while a message that waits is
// handled at the next look.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/ui.h"

namespace {

int paints = 0, pokes = 0;
constexpr UINT kPoke = WM_APP + 7;

LRESULT CALLBACK countingProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    ++paints;
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    EndPaint(h, &ps);
    return 0;
  }
  if (msg == kPoke) {
    ++pokes;
    return 0;
  }
  return DefWindowProcW(h, msg, wp, lp);
}

// Lets a turn of the pump pass, then lets `work` prepare the queue and
// looks again soon after the pump's least wait between two looks. Timing
// under load can make the second look a new turn, so a few tries are given.
template <typename Work, typename Done>
bool soonAfterATurn(Work work, Done done) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    Sleep(40);
    platform::pump();
    work();
    Sleep(7);
    platform::pump();
    if (done()) return true;
  }
  return false;
}

}  // namespace

TEST(Pump, RepaintsWaitForTheTurnAndMessagesDoNot) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = countingProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"ZentravioPumpTest";
  RegisterClassW(&wc);
  HWND w = CreateWindowW(wc.lpszClassName, L"pump", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                         nullptr, wc.hInstance, nullptr);
  ASSERT_TRUE(w);
  EXPECT_TRUE(soonAfterATurn([&] { InvalidateRect(w, nullptr, FALSE); },
                             [&] { return GetUpdateRect(w, nullptr, FALSE) != FALSE; }))
      << "a pending repaint made the pump run before its turn";
  EXPECT_TRUE(soonAfterATurn([&] { PostMessageW(w, kPoke, 0, 0); }, [&] { return pokes > 0; }))
      << "a waiting message was not handled";
  Sleep(40);
  platform::pump();
  EXPECT_GT(paints, 0) << "the repaint came at the pump's turn";
  DestroyWindow(w);
}
