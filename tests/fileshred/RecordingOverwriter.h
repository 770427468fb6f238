#pragma once
// Passes every call on to the real file access and records what each open
// wrote, so that tests see which bytes every pass covered and that every
// pass was flushed.

#include <memory>
#include <utility>
#include <vector>

#include "platform/overwrite.h"

struct PassRecord {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> writes;  // offset, length
  bool flushed = false;
  std::vector<std::size_t> flushedAfter;  // how many writes each flush came after
};

class RecordingOverwriter : public platform::Overwriter {
 public:
  RecordingOverwriter() : real_(platform::overwriter()) { platform::setOverwriter(this); }
  ~RecordingOverwriter() override { platform::setOverwriter(nullptr); }

  std::vector<PassRecord> opens;

  std::optional<std::uint64_t> fileLength(std::wstring_view p) override { return real_.fileLength(p); }
  std::unique_ptr<platform::OverwriteHandle> openForOverwrite(std::wstring_view p) override {
    auto inner = real_.openForOverwrite(p);
    if (!inner) return nullptr;
    opens.emplace_back();
    return std::make_unique<Handle>(std::move(inner), *this, opens.size() - 1);
  }
  bool isLink(std::wstring_view p) override { return real_.isLink(p); }
  bool removeLink(std::wstring_view p) override { return real_.removeLink(p); }
  bool deleteOnRestart(std::wstring_view p) override { return real_.deleteOnRestart(p); }
  std::unique_ptr<platform::FileHold> holdExclusive(std::wstring_view p) override { return real_.holdExclusive(p); }

  // The opens that wrote anything: the passes (the engine's first open
  // only tests that the file can be written).
  std::vector<PassRecord> passes() const {
    std::vector<PassRecord> out;
    for (auto& o : opens)
      if (!o.writes.empty()) out.push_back(o);
    return out;
  }

 private:
  class Handle : public platform::OverwriteHandle {
   public:
    Handle(std::unique_ptr<platform::OverwriteHandle> inner, RecordingOverwriter& owner, std::size_t index)
        : inner_(std::move(inner)), owner_(owner), index_(index) {}
    bool writeAt(std::uint64_t offset, std::span<const std::byte> data) override {
      owner_.opens[index_].writes.emplace_back(offset, data.size());
      return inner_->writeAt(offset, data);
    }
    bool flush() override {
      owner_.opens[index_].flushed = true;
      owner_.opens[index_].flushedAfter.push_back(owner_.opens[index_].writes.size());
      return inner_->flush();
    }

   private:
    std::unique_ptr<platform::OverwriteHandle> inner_;
    RecordingOverwriter& owner_;
    std::size_t index_;
  };
  platform::Overwriter& real_;
};

// True when the writes cover [0, length) exactly once each.
inline bool CoversExactly(std::vector<std::pair<std::uint64_t, std::uint64_t>> writes, std::uint64_t length) {
  std::sort(writes.begin(), writes.end());
  std::uint64_t at = 0;
  for (auto& [offset, size] : writes) {
    if (offset != at || size == 0) return false;
    at += size;
  }
  return at == length;
}
