/*
 * Keeps one shared block per routed window, in order of entry, and edits the message lists that
 * the window procedure reads through its own reference to the block. A window has to be added
 * before it can be watched, unwatched or released, since those calls find its block through map,
 * which reports a miss. Releasing only marks the block and takes it out of the table.
 */
#include "regscrub/controls/WindowRouting.h"

#include <algorithm>
#include <cstdio>

bool RoutingTable::MessageList::holds(std::int32_t msg) const {
  if (count == -1) return true;
  for (int i = 0; i < count && i < kEntries; ++i)
    if (slots[i] == msg) return true;
  return false;
}

// Unlike map, this reports nothing on a miss, so startRouting can ask before a window has been
// added.
bool RoutingTable::routes(std::uintptr_t window) const {
  std::wstring key = keyOf(window);
  for (auto& e : entries_)
    if (e.first == key) return true;
  return false;
}

std::shared_ptr<RoutingTable::Block> RoutingTable::add(std::uintptr_t window, std::int32_t userValue) {
  started_ = true;
  std::wstring key = keyOf(window);
  for (auto& [k, b] : entries_)
    if (k == key) {
      report_(L"wr_Subclass", L"Window handle is already subclassed");
      return nullptr;
    }
  auto block = std::make_shared<Block>();
  block->window = window;
  block->userValue = userValue;
  entries_.emplace_back(key, block);
  return block;
}

void RoutingTable::drop(std::uintptr_t window) {
  std::wstring key = keyOf(window);
  std::erase_if(entries_, [&](const auto& e) { return e.first == key; });
}

std::shared_ptr<RoutingTable::Block> RoutingTable::map(std::uintptr_t window) {
  if (!started_) {
    report_(L"zMap_hWnd", L"Subclassing hasn't been started");
    return nullptr;
  }
  std::wstring key = keyOf(window);
  for (auto& [k, b] : entries_)
    if (k == key) return b;
  report_(L"zMap_hWnd", L"Window handle isn't subclassed");
  return nullptr;
}

void RoutingTable::unsubclass(std::uintptr_t window) {
  if (!started_) {
    report_(L"wr_UnSubclass", L"Window handle isn't subclassed");
    return;
  }
  auto block = map(window);
  if (!block) return;
  // The window procedure reads this flag once the old procedure has returned, and removes the
  // routing when nesting is back to 0. Empty lists keep messages from reaching the owner until
  // then.
  block->release = true;
  block->before.count = 0;
  block->after.count = 0;
  drop(window);
}

void RoutingTable::watch(std::uintptr_t window, std::int32_t msg, int when) {
  auto block = map(window);
  if (!block) return;
  if (when & kBefore) addMsg(msg, block->before);
  if (when & kAfter) addMsg(msg, block->after);
}

void RoutingTable::unwatch(std::uintptr_t window, std::int32_t msg, int when) {
  auto block = map(window);
  if (!block) return;
  if (when & kBefore) delMsg(msg, block->before);
  if (when & kAfter) delMsg(msg, block->after);
}

std::int32_t RoutingTable::userParam(std::uintptr_t window) {
  auto block = map(window);
  // A user value of 0 and an unknown window look alike to the caller; only the report tells them
  // apart.
  return block ? block->userValue : 0;
}

std::vector<std::uintptr_t> RoutingTable::windowsLastFirst() const {
  std::vector<std::uintptr_t> windows;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) windows.push_back(it->second->window);
  return windows;
}

void RoutingTable::releaseAll() {
  // unsubclass erases from entries_, so the loop runs over a separate list of handles. started_
  // must still be true here, or each release would be refused.
  for (std::uintptr_t w : windowsLastFirst()) unsubclass(w);
  entries_.clear();
  started_ = false;
}

bool RoutingTable::addMsg(std::int32_t msg, MessageList& list) {
  if (msg == kAllMessages) {
    list.count = -1;
    return true;
  }
  // The append at the end relies on this check: it writes slot 31 at the highest.
  if (list.count >= kEntries) {
    report_(L"wrAddMsg",
            L"Message table overflow. Either increase the value of Const MSG_ENTRIES or use ALL_MESSAGES instead "
            L"of specific message values");
    return false;
  }
  // A list that took every message becomes a list of this one message.
  if (list.count < 0) list.count = 0;
  for (int i = 0; i < list.count; ++i) {
    if (list.slots[i] == 0) {
      list.slots[i] = msg;
      return true;
    }
    if (list.slots[i] == msg) return true;
  }
  list.slots[list.count++] = msg;
  return true;
}

bool RoutingTable::delMsg(std::int32_t msg, MessageList& list) {
  if (msg == kAllMessages) {
    list.count = 0;
    return true;
  }
  for (int i = 0; i < list.count && i < kEntries; ++i)
    if (list.slots[i] == msg) {
      // The slot is freed without lowering count, so later entries stay within reach of holds.
      // Removing 512 from {512, 675} leaves {0, 675} with count 2, and adding 513 then fills the
      // first slot.
      list.slots[i] = 0;
      return true;
    }
  wchar_t hex[16];
  std::swprintf(hex, 16, L"%X", static_cast<unsigned>(msg));
  report_(L"wrDelMsg", std::wstring(L"Message &H") + hex + L" not found in table");
  return false;
}
