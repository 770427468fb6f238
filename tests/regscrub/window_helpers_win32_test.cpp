// Keep-on-top and column sizing on real windows.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "forms/Window.h"
#include "regscrub/WindowHelpers_win32.h"

TEST(WindowHelpers, OnlyMinusOneMeansOnTop) {
  // A popup without a parent, because the topmost style belongs to top-level windows.
  HWND w = CreateWindowExW(0, L"STATIC", L"x", WS_POPUP | WS_VISIBLE, 10, 20, 100, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(w);
  AOnTop::SetAlwaysOnTop(w, -1);
  EXPECT_TRUE(GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
  RECT rc{};
  GetWindowRect(w, &rc);
  // Only the stacking order may change: the window keeps its left edge and its width.
  EXPECT_EQ(rc.left, 10);
  EXPECT_EQ(rc.right - rc.left, 100);
  // The flag is no ordinary boolean: 1 takes the window off the top again.
  AOnTop::SetAlwaysOnTop(w, 1);
  EXPECT_FALSE(GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
  DestroyWindow(w);
}

TEST(WindowHelpers, AutoSizeTouchesOnlyTheColumnGiven) {
  // The list view class has to be registered before a window of it can be created.
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  HWND lv = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_POPUP | LVS_REPORT, 0, 0, 400, 200, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(lv);
  for (int i = 0; i < 2; ++i) {
    LVCOLUMNW col{};
    col.mask = LVCF_WIDTH | LVCF_TEXT;
    // 10 pixels is narrower than either text below, so a column that was sized must come out
    // wider.
    col.cx = 10;
    col.pszText = const_cast<wchar_t*>(L"c");
    SendMessageW(lv, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&col));
  }
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.pszText = const_cast<wchar_t*>(L"a rather long first text");
  SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  item.iSubItem = 1;
  item.pszText = const_cast<wchar_t*>(L"a rather long second text");
  // The row is the message's wParam, while the column comes from iSubItem in the item reused from
  // the insert.
  SendMessageW(lv, LVM_SETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item));

  // The index counts from 0, so 1 is the second column. Without an index, as further down, the
  // first column grows too.
  ListViewM::AutoSizeColumns(lv, 1);
  EXPECT_EQ(SendMessageW(lv, LVM_GETCOLUMNWIDTH, 0, 0), 10);
  EXPECT_GT(SendMessageW(lv, LVM_GETCOLUMNWIDTH, 1, 0), 10);
  ListViewM::AutoSizeColumns(lv);
  EXPECT_GT(SendMessageW(lv, LVM_GETCOLUMNWIDTH, 0, 0), 10);
  DestroyWindow(lv);
}

// Work that ends with an exception still ends its turn: the window can
// close and start work again afterwards.
TEST(WindowHelpers, BusyWorkEndsItsTurnWhenTheWorkThrows) {
  BusyWork work;
  int closes = 0;
  EXPECT_THROW(work.run([] { throw std::runtime_error("failed"); }, [&] { ++closes; }), std::runtime_error);
  EXPECT_FALSE(work.busy());
  EXPECT_TRUE(work.mayClose());
  bool ran = false;
  work.run(
      [&] {
        ran = true;
        // Asking is not a plain query: a refusal during the work is remembered, and run calls its
        // second argument once the work is over.
        EXPECT_FALSE(work.mayClose()) << "no close while the work runs";
      },
      [&] { ++closes; });
  EXPECT_TRUE(ran);
  // The count covers both runs. Nobody asked to close during the failing run, so it adds nothing.
  EXPECT_EQ(closes, 1) << "the close asked for meanwhile comes after the work";
}
