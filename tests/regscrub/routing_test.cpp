// The routing table's lists and its errors.
#include <gtest/gtest.h>

#include "regscrub/controls/WindowRouting.h"

namespace {
// Records each error the table reports as "routine: message", so a test can compare the exact text
// and order. The callback captures this fixture's address, so a copied or moved Fixture would
// still report into the original. Errors stands before table so that it is built first and
// destroyed last.
struct Fixture {
  std::vector<std::wstring> errors;
  RoutingTable table{[this](std::wstring_view routine, std::wstring_view message) {
    errors.push_back(std::wstring(routine) + L": " + std::wstring(message));
  }};
};
}  // namespace

TEST(Routing, TableEntriesAndErrors) {
  Fixture f;
  f.table.unsubclass(5);
  f.table.map(5);
  EXPECT_EQ(f.errors, (std::vector<std::wstring>{L"wr_UnSubclass: Window handle isn't subclassed",
                                                 L"zMap_hWnd: Subclassing hasn't been started"}));
  f.errors.clear();
  auto first = f.table.add(1234, 7);
  ASSERT_TRUE(first);
  EXPECT_EQ(RoutingTable::keyOf(1234), L"h1234");
  EXPECT_FALSE(f.table.add(1234, 8));
  EXPECT_EQ(f.errors, std::vector<std::wstring>{L"wr_Subclass: Window handle is already subclassed"});
  EXPECT_EQ(f.table.userParam(1234), 7);  // the first routing still holds
  f.table.add(99, 0);
  EXPECT_EQ(f.table.windowsLastFirst(), (std::vector<std::uintptr_t>{99, 1234}));
  // Both messages go to the after list only, so the before list must stay empty of 0x200.
  f.table.watch(1234, 0x200, RoutingTable::kAfter);
  f.table.watch(1234, 0x2A3, RoutingTable::kAfter);
  EXPECT_TRUE(first->after.holds(0x2A3));
  EXPECT_FALSE(first->before.holds(0x200));
  f.errors.clear();
  f.table.unsubclass(1234);
  // The entry can still be read through first once unsubclassed: it is flagged for release and its
  // lists are cleared.
  EXPECT_TRUE(first->release);
  EXPECT_FALSE(first->after.holds(0x200));
  // Window 99 is still routed, so the error differs from the one map gave on a table with no
  // windows.
  f.table.map(1234);
  EXPECT_EQ(f.errors, std::vector<std::wstring>{L"zMap_hWnd: Window handle isn't subclassed"});
}

TEST(Routing, MessageLists) {
  Fixture f;
  RoutingTable::MessageList list;
  for (int m = 1; m <= 32; ++m) EXPECT_TRUE(f.table.addMsg(0x1000 + m, list));
  EXPECT_FALSE(f.table.addMsg(0x2000, list));
  EXPECT_EQ(list.count, 32);
  ASSERT_EQ(f.errors.size(), 1u);
  EXPECT_EQ(f.errors[0],
            L"wrAddMsg: Message table overflow. Either increase the value of Const MSG_ENTRIES or use ALL_MESSAGES "
            L"instead of specific message values");
  EXPECT_TRUE(f.table.delMsg(0x1005, list));
  EXPECT_FALSE(list.holds(0x1005));
  EXPECT_FALSE(f.table.addMsg(0x2000, list));  // a full count refuses even with a free slot
  RoutingTable::MessageList small;
  f.table.addMsg(0x200, small);
  f.table.addMsg(0x201, small);
  f.table.addMsg(0x200, small);  // already there
  EXPECT_EQ(small.count, 2);
  // Deleting frees slot 0 without lowering the count, which tracks slots taken rather than live
  // messages; reusing the slot therefore leaves it at 2.
  f.table.delMsg(0x200, small);
  f.table.addMsg(0x2A3, small);  // takes the freed slot
  EXPECT_EQ(small.slots[0], 0x2A3);
  EXPECT_EQ(small.count, 2);
  EXPECT_FALSE(f.table.delMsg(0x201, list));
  EXPECT_EQ(f.errors.back(), L"wrDelMsg: Message &H201 not found in table");

  RoutingTable::MessageList all;
  f.table.addMsg(RoutingTable::kAllMessages, all);
  EXPECT_TRUE(all.holds(12345));
  f.table.addMsg(0x200, all);  // a list of every message becomes a list of this one
  EXPECT_EQ(all.count, 1);
  EXPECT_FALSE(all.holds(12345));
  // Deleting kAllMessages empties even a list of specific messages: here 0x200 goes and the count
  // falls from 1 to 0.
  f.table.delMsg(RoutingTable::kAllMessages, all);
  EXPECT_EQ(all.count, 0);
}
