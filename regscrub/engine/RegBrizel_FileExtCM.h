#pragma once
// Finds file-extension entries of the current user whose "Open with" list
// has been emptied: subkeys of one key whose OpenWithList subkey exists but
// holds no value with a name. One level, no recursion.

#include <cstdint>
#include <string>
#include <string_view>

class RegBrizel_FileExtCM {
 public:
  class Events {
   public:
    virtual ~Events() = default;
    // `Key` is the extension key's path followed by "\OpenWithList";
    // `Name` and `Value` are empty.
    virtual void SearchFound(const std::wstring& Root, const std::wstring& Key, const std::wstring& Name,
                             const std::wstring& Value) {}
    virtual void ScanTerminated(std::int16_t Code) {}
    virtual void ScanFinished(bool Completed) {}
    virtual void SearchKeyChanged(const std::wstring& FullKey) {}
  };

  explicit RegBrizel_FileExtCM(Events& events) : events_(events) {}
  ~RegBrizel_FileExtCM() {
    subKey_.clear();
    stopCode_ = 0;
  }
  RegBrizel_FileExtCM(const RegBrizel_FileExtCM&) = delete;
  RegBrizel_FileExtCM& operator=(const RegBrizel_FileExtCM&) = delete;

  void StartMission();
  // Key path below HKEY_CURRENT_USER whose subkeys are examined.
  void SubKey(std::wstring_view value) { subKey_ = value; }
  void StopSearch() { stopCode_ = 1; }

 private:
  void WalkExtensions(const std::wstring& path);
  bool HasNamedValue(const std::wstring& path);

  Events& events_;
  std::wstring subKey_;
  std::int16_t stopCode_ = 0;
};
