/*
 * Builds the text block that heads a backup twin: scan kind, product data, Windows data and the
 * time of writing. Lines assembles it from global settings, modWinVerInfo and the two formatting
 * helpers for date and time. Apart from one blank line, each line starts with a semicolon, which
 * makes it a comment in a registry file.
 */
#include "regscrub/backup/BackupHeader.h"

#include <cstdio>

#include "platform/winfacts.h"
#include "regscrub/backup/modWinVerInfo.h"
#include "regscrub/core/Globals.h"

namespace BackupHeader {

namespace {

// Two is the minimum width: 5 becomes 05, while a longer number keeps all its digits.
std::wstring twoDigits(int n) {
  wchar_t buf[8];
  std::swprintf(buf, 8, L"%02d", n);
  return buf;
}

// "DDDD, MMMM, DD YYYY": Friday, September, 19 2008.
std::wstring dateText(const platform::LocalTime& t) {
  // Day and month names come from the user's locale, so the same date reads differently on another
  // system. Days count from 0 and months from 1, hence the month - 1. A number out of range leaves
  // its name empty instead of reading past the table.
  auto locale = platform::userLocale();
  std::wstring day = t.dayOfWeek >= 0 && t.dayOfWeek < 7 ? locale.dayNames[t.dayOfWeek] : std::wstring();
  std::wstring month = t.month >= 1 && t.month <= 12 ? locale.monthNames[t.month - 1] : std::wstring();
  return day + L", " + month + L", " + twoDigits(t.day) + L" " + std::to_wstring(t.year);
}

// "HH:MM:SS AM/PM" on the 12-hour clock: 05:05:09 PM.
std::wstring timeText(const platform::LocalTime& t) {
  // Hours 0 and 12 both leave remainder 0 and are written as 12, the first with AM and the second
  // with PM. Hour 17 gives 5 and PM.
  int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  return twoDigits(hour12) + L":" + twoDigits(t.minute) + L":" + twoDigits(t.second) + (t.hour < 12 ? L" AM" : L" PM");
}

}  // namespace

std::vector<std::wstring> Lines(const platform::LocalTime& now) {
  using namespace RegBrizel;
  // Both separators are 42 characters long, the semicolon included.
  const std::wstring rule = L";" + std::wstring(41, L'=');
  const std::wstring dashes = L";" + std::wstring(41, L'-');
  return {
      L";Registry Brizel Backup File Version 2.1.0",
      rule,
      L"",
      L";Please don't try to edit this file manually!!!",
      dashes,
      L";Recent Scan Process : " + std::to_wstring(ScanKind),
      dashes,
      L";Company Name                    : " + MakerName,
      L";Company Web Site URL            : " + SiteAddress,
      L";Company Email Address           : " + SupportAddress,
      L";Application Name                : " + ProductName,
      L";Application Title               : " + ProductTitle,
      L";Application Version             : " + ProductVersion,
      L";Application Build               : " + ProductBuild + L"D",
      L";Application Scan Engine Version : " + ScanEngineVersion,
      L";Application Path                : " + ProgramFolder,
      dashes,
      L";Windows Name             : " + modWinVerInfo::WindowsName(),
      L";Windows Edition          : " + modWinVerInfo::WindowsEdition(),
      L";Windows Version          : " + modWinVerInfo::WindowsVersion(),
      L";Windows Build            : " + modWinVerInfo::WindowsBuild(),
      L";Windows ServicePack      : " + modWinVerInfo::WindowsServicePack(),
      L";Windows Default Language : " + modWinVerInfo::DefaultLanguage() + L" - " + modWinVerInfo::DefaultCountry(),
      dashes,
      L";Backup Date : " + dateText(now),
      L";Backup Time : " + timeText(now),
      rule,
  };
}

}  // namespace BackupHeader
