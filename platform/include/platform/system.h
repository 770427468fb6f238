#pragma once
// Facts of the running system: its folders, the environment, the clock.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Folder {
  Windows,          // C:\WINDOWS
  System,           // C:\WINDOWS\system32
  ProgramFiles,     // from the system, in the system's language
  CommonFiles,      // the common files folder below it
  Temp,             // without a trailing backslash
  UserProfile,
  AppData,          // the roaming application data folder
  LocalAppData,
  CommonAppData,
  Desktop,
  StartMenu,
  Programs,
  Startup,
  Recent,
  Favorites,
  Cookies,
  History,
  InternetCache,
  Fonts,
  ProgramFolder,    // the folder of the running program
  CommonDesktop,    // the desktop folder of all users
  CommonStartMenu,
  CommonStartup,
  Personal,         // the user's documents
  CurrentDirectory, // the process's current directory
  ProgramFilesX86,  // the 32-bit programs' folder on a 64-bit system
  Public,           // the public profile, shared by all users
  Music,            // the user's own folders in the profile
  Pictures,
  Videos,
  Downloads,
};

struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int dayOfWeek = 0;  // 0 = Sunday
};

class System {
 public:
  virtual ~System() = default;
  // The folder without a trailing backslash; empty when the system cannot
  // tell.
  virtual std::wstring folder(Folder which) = 0;
  virtual std::optional<std::wstring> environment(std::wstring_view name) = 0;
  virtual LocalTime localTime() = 0;
  // A moment (seconds since 1970, UTC) on the local clock, with the
  // daylight-saving rule of that date.
  virtual LocalTime localTimeOf(std::int64_t unixSeconds) = 0;
  virtual std::uint64_t tickCount() = 0;  // milliseconds
};

System& system();
void setSystem(System* replacement);  // nullptr restores the default

}  // namespace platform
