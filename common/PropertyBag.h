#pragma once
// The saved properties of a user control: named values of a few kinds. A
// control reads each property with its default (a missing key gives the
// default) and writes every property back.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A font by name and point size; the size may be fractional (8.25).
struct FontSpec {
  std::wstring name = L"MS Sans Serif";
  double size = 8.25;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const FontSpec&) const = default;
  auto operator<=>(const FontSpec&) const = default;
};

// A picture as pixels: 0x00BBGGRR per pixel, rows top down. Icons keep a
// per-pixel opacity so that they can be drawn over any colour; a bitmap has
// none (every pixel opaque). Its size in 0.01 mm units is what the picture
// reports, as a picture object does.
struct PictureData {
  enum Type { Bitmap = 1, Icon = 3 };
  int type = Bitmap;
  int width = 0, height = 0;  // pixels
  std::vector<std::uint32_t> pixels;
  std::vector<std::uint8_t> opaque;  // icons only: 0 where the icon shows what lies below
  long long himetricWidth() const { return (width * 2540LL + 48) / 96; }
  long long himetricHeight() const { return (height * 2540LL + 48) / 96; }
};
using Picture = std::shared_ptr<const PictureData>;

class PropertyBag {
 public:
  using Value = std::variant<std::int32_t, bool, std::wstring, FontSpec, Picture>;

  // The stored value when the key holds one of the default's kind, else the
  // default: a damaged or missing entry never stops a control from loading.
  template <typename T>
  T read(std::wstring_view key, const T& fallback) const {
    auto it = values_.find(std::wstring(key));
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
  }
  // The stored value when it is of the fallback's kind, else the fallback.
  Value readValue(std::wstring_view key, const Value& fallback) const {
    auto it = values_.find(std::wstring(key));
    if (it == values_.end() || it->second.index() != fallback.index()) return fallback;
    return it->second;
  }
  void write(std::wstring_view key, Value value) {
    auto [it, inserted] = values_.insert_or_assign(std::wstring(key), std::move(value));
    if (inserted) order_.push_back(it->first);
  }
  const Value* find(std::wstring_view key) const {
    auto it = values_.find(std::wstring(key));
    return it == values_.end() ? nullptr : &it->second;
  }
  bool contains(std::wstring_view key) const { return values_.count(std::wstring(key)) != 0; }
  // Keys in the order they were first written.
  const std::vector<std::wstring>& keys() const { return order_; }
  bool empty() const { return values_.empty(); }

 private:
  std::map<std::wstring, Value, std::less<>> values_;
  std::vector<std::wstring> order_;
};
