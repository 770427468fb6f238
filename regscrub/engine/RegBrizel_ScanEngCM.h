#pragma once
// Walks a registry subtree depth-first and reports every key name, value
// name and value data text that matches a search text. It only finds
// candidates; the scan window judges them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"

class RegBrizel_ScanEngCM {
 public:
  // What a hit matched (the `FoundType` of SearchFound).
  enum FoundType : std::int32_t { KeyName = 0, ValueName = 1, ValueData = 2 };

  // Search flag bits.
  static constexpr std::int32_t kTestValueNames = 1;
  static constexpr std::int32_t kTestValueData = 2;
  static constexpr std::int32_t kWholeText = 4;

  // The holder's side: events are raised synchronously from DoSearch.
  class Events {
   public:
    virtual ~Events() = default;
    // `Key` is the path below the root of the key being enumerated (for a
    // key-name hit its parent); `Value` is "*" for a key-name hit.
    virtual void SearchFound(const std::wstring& Root, const std::wstring& Key, const std::wstring& Name,
                             const std::wstring& Value, std::int32_t FoundType) {}
    virtual void ScanFinished(bool Completed) {}
    // Raised once for every walk level active when a stop or failure ends
    // the walk, and once more by DoSearch.
    virtual void ScanTerminated(std::int16_t Code) {}
    // Progress: every subkey entered (ValueName empty) and every value
    // examined.
    virtual void SearchKeyChanged(const std::wstring& FullKey, const std::wstring& ValueName) {}
  };

  explicit RegBrizel_ScanEngCM(Events& events) : events_(events) {}
  ~RegBrizel_ScanEngCM() { stopCode_ = 1; }
  RegBrizel_ScanEngCM(const RegBrizel_ScanEngCM&) = delete;
  RegBrizel_ScanEngCM& operator=(const RegBrizel_ScanEngCM&) = delete;

  void SubKey(std::wstring_view value) { subKey_ = value; }
  void SearchString(std::wstring_view value);
  void SearchFlags(std::int32_t value) { searchFlags_ = value; }
  // A predefined root (kHkeyClassesRoot ...); 0 walks all seven in turn.
  void RootKey(platform::RegHandle value) { rootKey_ = value; }

  // Runs the walk; returns when it is over.
  void DoSearch();
  // Asks a running walk to stop at its next check. A stopped instance stays
  // stopped: every later DoSearch ends at once.
  void StopSearch() { stopCode_ = 1; }

  // The data of a value as the search shows it: strings up to their first
  // NUL (a multi-string gives its first string), a DWORD as
  // 0x000001E5(485), anything else empty.
  static std::wstring ValueDataToText(std::uint32_t type, const std::vector<std::byte>& data);

 private:
  // The walk keeps the path of the key in hand below its root (path_) and
  // with the root's name in front (fullKey_), growing and shrinking them as
  // it descends and returns; each key is opened once, by its name below its
  // parent's handle, and both its values and its subkeys are read through
  // that handle.
  void EnumKeys(platform::RegHandle root, platform::RegHandle key);
  void EnumValues(platform::RegHandle key);
  void startAt(platform::RegHandle root, std::wstring_view path);
  bool MatchText(std::wstring_view text) const;
  // The value's data as text into text_; false for a type without text.
  void dataText(const platform::RegValueData& value);
  void terminated() { events_.ScanTerminated(stopCode_); }
  static std::int16_t failureCode() noexcept;

  Events& events_;
  platform::RegHandle rootKey_ = 0;
  std::wstring subKey_;
  std::wstring searchString_;
  std::wstring foldedSearch_;  // searchString_ lower-cased, for the contains test
  std::int32_t searchFlags_ = 0;
  std::int16_t stopCode_ = 0;

  // Buffers of the walk, reused for every key and value.
  std::wstring rootName_, path_, fullKey_, name_, text_;
  platform::RegValueData value_;
};
