#pragma once
// startmgr's options in its INI file, with their defaults, and what the
// program makes of them.

#include <optional>
#include <string>

#include "startmgr/core/IniFile.h"

namespace Options {

struct Values {
  bool Alert = true;             // [Other] Alert
  bool Run = true;               // [Other] Run
  std::wstring Speed = L"5000";  // [Other] Speed, "NONE" for no refresh
  bool SecurityCreation = false, SecurityDeletion = false, SecurityModification = false;
  bool ColumnHeaders = true;                  // [ListView] ColumnHeaders
  std::wstring BorderStyle = L"Fixed Single";  // or "None"
  std::wstring Appearance = L"3D";             // or "Flat"
  std::wstring TabStyle = L"Tabs";             // [TabStrip] Style, or "Buttons"
};

// Reads the file once.
Values Read(const IniFile& ini);
Values Read(const IniContents& ini);
// Writes the ten option keys in the order the options window saves them.
bool Write(IniFile& ini, const Values& values);

inline constexpr int kMinRefreshMs = 500;
// The refresh interval in milliseconds: nothing for "NONE"; a text that is
// no whole number from 500 to 32767 gives the default 5000.
std::optional<int> RefreshInterval(const std::wstring& speed);
// True once a start has applied the options.
bool RunBefore(const IniFile& ini);
void MarkRunBefore(IniFile& ini);

}  // namespace Options
