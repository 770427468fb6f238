/*
 * Answers questions about the machine and the running program by asking the platform layer, and
 * turns a missing answer into a CEnvironmentError in several of the methods. The class keeps no
 * state, so calls may come in any order. The throwing methods go through raise, which takes its
 * text from Description; Path is GetEnvironmentVariable applied to a fixed text.
 */
#include "privacy/core/CEnvironment.h"

#include "platform/environment.h"
#include "platform/system.h"
#include "platform/textcase.h"
#include "platform/winfacts.h"

using namespace platform;

std::wstring CEnvironment::Description(std::uint32_t number) {
  switch (number) {
    // Expanding and setting share one text, so only the number in the exception tells the two
    // failures apart.
    case kErrExpand:
    case kErrSetVariable:
      return L"No se puede obtener variable de ambiente";
    case kErrVersion:
      return L"No se puede obtener nombre del sistema operativo";
    case kErrUnknownSystem:
      return L"Sistema operativo desconocido";
    default:
      return L"Fallo en componente CEnvironment";
  }
}

void CEnvironment::raise(std::uint32_t number) const {
  std::wstring program = environment().modulePath().value_or(L"");
  // Cuts the path down to the bare program name: C:\Tools\scrub.exe becomes scrub, and the source
  // scrub.CEnvironment. With no backslash or slash, npos + 1 is 0 and the whole text stays; an
  // unknown path leaves just .CEnvironment.
  program = program.substr(program.find_last_of(L"\\/") + 1);
  program = program.substr(0, program.rfind(L'.'));
  throw CEnvironmentError(number, program + L".CEnvironment", Description(number));
}

std::wstring CEnvironment::ComputerName() const {
  auto name = environment().computerName();
  if (!name) raise(kErrComponent);
  return *name;
}

std::wstring CEnvironment::UserName() const {
  auto name = environment().userName();
  if (!name) raise(kErrComponent);
  return *name;
}

std::wstring CEnvironment::Osname() const {
  WindowsVersion v = windowsVersion();
  if (!v.queried) raise(kErrVersion);
  // Within the 9x family the version decides: 4.0 is reported as Windows 95, while 4.10 and 5.0
  // take the other text.
  if (v.platformId == kPlatformWin9x)
    return (v.major > 4 || (v.major == 4 && v.minor > 0)) ? L"Sistema 98 / WinMe System" : L"Windows 95";
  if (v.platformId == kPlatformNt) return L"Sistema basado en XP / NT";
  raise(kErrUnknownSystem);
}

std::wstring CEnvironment::Path() const { return GetEnvironmentVariable(L"%Path%"); }

std::wstring CEnvironment::SystemDirectory() const { return platform::system().folder(Folder::System); }

std::wstring CEnvironment::TempDirectory() const {
  std::wstring temp = platform::system().folder(Folder::Temp);
  // An empty folder stays empty; adding the backslash would turn it into the root of the current
  // drive.
  return temp.empty() || temp.back() == L'\\' ? temp : temp + L'\\';
}

std::wstring CEnvironment::WindowsDirectory() const { return platform::system().folder(Folder::Windows); }

int CEnvironment::VbAppRunMode(std::wstring_view exeName) const {
  auto path = environment().modulePath();
  if (!path) return 3;
  // The leading backslash makes the whole file name count: SCRUB.EXE does not match a path ending
  // in \WEBSCRUB.EXE. Only the path is upper-cased, so exeName has to arrive in upper case to
  // match.
  const std::wstring upper = toUpper(*path), tail = L"\\" + std::wstring(exeName);
  return upper.size() >= tail.size() && upper.compare(upper.size() - tail.size(), tail.size(), tail) == 0 ? 2 : 1;
}

std::wstring CEnvironment::GetEnvironmentVariable(std::wstring_view text) const {
  auto expanded = environment().expand(text);
  if (!expanded) raise(kErrExpand);
  // A wstring can hold a terminator as an ordinary last character, which would spoil comparing or
  // appending, so one is dropped if present.
  if (!expanded->empty() && expanded->back() == L'\0') expanded->pop_back();
  return *expanded;
}

void CEnvironment::SetEnvironmentVariable(std::wstring_view name, std::wstring_view value) const {
  if (!environment().setVariable(name, value)) raise(kErrSetVariable);
}
