#pragma once
// The bookkeeping of the gradient button's message routing: which windows
// are routed, and which messages each hands to the owner before and after
// its own procedure. Portable; the window side (GradientButton_win32.cpp)
// does the actual routing with the system's subclassing and consults this
// table for every message.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class RoutingTable {
 public:
  static constexpr int kEntries = 32;
  static constexpr std::int32_t kAllMessages = -1;
  enum When { kBefore = 1, kAfter = 2 };

  // A count of -1 takes every message; a slot holding 0 is free.
  struct MessageList {
    int count = 0;
    std::array<std::int32_t, kEntries> slots{};
    bool holds(std::int32_t msg) const;
  };
  struct Block {
    int nesting = 0;       // calls of the old procedure now in progress
    bool release = false;  // the owner let the window go
    std::uintptr_t window = 0;
    std::int32_t userValue = 0;
    MessageList before, after;
  };
  using Reporter = std::function<void(std::wstring_view routine, std::wstring_view message)>;

  explicit RoutingTable(Reporter report) : report_(std::move(report)) {}

  static std::wstring keyOf(std::uintptr_t window) { return L"h" + std::to_wstring(window); }
  bool started() const { return started_; }
  bool routes(std::uintptr_t window) const;
  // Enters a new block for the window; null (reported) when it is already there.
  std::shared_ptr<Block> add(std::uintptr_t window, std::int32_t userValue);
  // Takes an entry out again (when the system refused the routing).
  void drop(std::uintptr_t window);
  // The window's block, or null with the error reported.
  std::shared_ptr<Block> map(std::uintptr_t window);
  // Asks for the window's release: flag set, lists emptied, entry gone.
  // The block itself lives on until the routing puts the old procedure back.
  void unsubclass(std::uintptr_t window);
  void watch(std::uintptr_t window, std::int32_t msg, int when);
  void unwatch(std::uintptr_t window, std::int32_t msg, int when);
  std::int32_t userParam(std::uintptr_t window);
  // The routed windows, last entered first: the order in which all are let go.
  std::vector<std::uintptr_t> windowsLastFirst() const;
  // Lets every window go and forgets the table.
  void releaseAll();

  bool addMsg(std::int32_t msg, MessageList& list);
  bool delMsg(std::int32_t msg, MessageList& list);

 private:
  Reporter report_;
  bool started_ = false;
  std::vector<std::pair<std::wstring, std::shared_ptr<Block>>> entries_;
};
