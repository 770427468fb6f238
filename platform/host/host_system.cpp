/*
 * Provides the host's system facts, registry, mapped drive, message boxes and ANSI conversion. The
 * drive C: is a folder in a fresh scratch directory, made on first use and removed at exit, and
 * the system's folders are created there from FakeSystem's paths. Each service is one instance
 * built when first asked for, and the default accessors return those same instances. Message boxes
 * are recorded and answered at once, so nothing waits for a user.
 */
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <ctime>

#include "platform/codepage.h"
#include "platform/host.h"
#include "platform/textcase.h"

namespace fs = std::filesystem;

namespace platform {

namespace host {

FakeSystem::FakeSystem() {
  folders_ = {
      {Folder::Windows, L"C:\\WINDOWS"},
      {Folder::System, L"C:\\WINDOWS\\system32"},
      {Folder::ProgramFiles, L"C:\\Program Files"},
      {Folder::CommonFiles, L"C:\\Program Files\\Common Files"},
      {Folder::ProgramFilesX86, L"C:\\Program Files (x86)"},
      // A profile as Windows lays it out, so that the rules about the
      // user's own folders meet real folders.
      {Folder::Temp, L"C:\\Users\\tester\\AppData\\Local\\Temp"},
      {Folder::UserProfile, L"C:\\Users\\tester"},
      {Folder::AppData, L"C:\\Users\\tester\\AppData\\Roaming"},
      {Folder::LocalAppData, L"C:\\Users\\tester\\AppData\\Local"},
      {Folder::Personal, L"C:\\Users\\tester\\Documents"},
      {Folder::Desktop, L"C:\\Users\\tester\\Desktop"},
      {Folder::Music, L"C:\\Users\\tester\\Music"},
      {Folder::Pictures, L"C:\\Users\\tester\\Pictures"},
      {Folder::Videos, L"C:\\Users\\tester\\Videos"},
      {Folder::Downloads, L"C:\\Users\\tester\\Downloads"},
      {Folder::Favorites, L"C:\\Users\\tester\\Favorites"},
      {Folder::StartMenu, L"C:\\Users\\tester\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu"},
      {Folder::Programs, L"C:\\Users\\tester\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"},
      {Folder::Startup, L"C:\\Users\\tester\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Startup"},
      {Folder::Public, L"C:\\Users\\Public"},
      {Folder::CommonDesktop, L"C:\\Users\\Public\\Desktop"},
      {Folder::CommonAppData, L"C:\\ProgramData"},
      {Folder::Fonts, L"C:\\WINDOWS\\Fonts"},
      {Folder::ProgramFolder, L"C:\\Program Files\\Zentravio"},
      // Started from the launcher, a program runs in the program folder.
      {Folder::CurrentDirectory, L"C:\\Program Files\\Zentravio"},
  };
  // The names are stored in capitals because lookups and changes convert theirs first; a
  // lower-case key here would never be found.
  env_ = {
      {L"TEMP", L"C:\\Users\\tester\\AppData\\Local\\Temp"},
      {L"TMP", L"C:\\Users\\tester\\AppData\\Local\\Temp"},
      {L"USERPROFILE", L"C:\\Users\\tester"},
      {L"ALLUSERSPROFILE", L"C:\\ProgramData"},
      {L"APPDATA", L"C:\\Users\\tester\\AppData\\Roaming"},
      {L"SYSTEMROOT", L"C:\\WINDOWS"},
      {L"WINDIR", L"C:\\WINDOWS"},
  };
}

std::wstring FakeSystem::folder(Folder which) {
  auto it = folders_.find(which);
  // A folder that is not in the table gives an empty string, not an error.
  return it == folders_.end() ? std::wstring() : it->second;
}

std::optional<std::wstring> FakeSystem::environment(std::wstring_view name) {
  auto it = env_.find(toUpper(name));
  if (it == env_.end()) return std::nullopt;
  return it->second;
}

LocalTime FakeSystem::localTime() {
  // A time set by setLocalTime() stays fixed until it is set again; without one the real clock is
  // read.
  if (time_) return *time_;
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm counts years from 1900 and months from 0, hence the additions; the weekday already starts
  // at 0 for Sunday.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday};
}

LocalTime FakeSystem::localTimeOf(std::int64_t unixSeconds) {
  // The offset is in minutes: 120 adds 7200 seconds, after which gmtime_r reads off the local time
  // without the host's own zone. With no offset set, localtime_r applies that zone.
  std::time_t t = static_cast<std::time_t>(unixSeconds + (utcOffset_ ? std::int64_t(*utcOffset_) * 60 : 0));
  std::tm tm{};
  if (!(utcOffset_ ? gmtime_r(&t, &tm) : localtime_r(&t, &tm))) return {};
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday};
}

std::uint64_t FakeSystem::tickCount() {
  using namespace std::chrono;
  // A steady clock never runs backwards, even when the wall clock is changed.
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void FakeSystem::setFolder(Folder which, std::wstring path) { folders_[which] = std::move(path); }
// No value removes the variable; an empty string stores it as empty.
void FakeSystem::setEnvironment(std::wstring name, std::optional<std::wstring> value) {
  if (value)
    env_[toUpper(name)] = *value;
  else
    env_.erase(toUpper(name));
}
void FakeSystem::setLocalTime(LocalTime t) { time_ = t; }

namespace {
struct ScratchRoot {
  fs::path path;
  ScratchRoot() {
    // mkdtemp writes the final name over the X's, so this must be a writable array. Should it
    // fail, a fixed folder under the temporary directory is used.
    char tmpl[] = "/tmp/zentravio-host.XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    path = made ? fs::path(made) : fs::temp_directory_path() / "zentravio-host";
    std::error_code ec;
    fs::create_directories(path / "C", ec);
  }
  ~ScratchRoot() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of a destructor at exit.
    fs::remove_all(path, ec);
  }
};
}  // namespace

const fs::path& scratchRoot() {
  static ScratchRoot root;
  return root.path;
}

MemoryRegistry& memoryRegistry() {
  static MemoryRegistry r;
  return r;
}

MappedFileSystem& mappedFiles() {
  // Allocated once and never deleted, so the object is still there for destructors that run at
  // exit. The scratch root, however, is a static and goes away then.
  static MappedFileSystem* f = [] {
    auto* m = new MappedFileSystem;
    m->mapDrive(L'C', scratchRoot() / "C");
    // The system's folders exist, as they do on Windows.
    std::error_code ec;
    for (Folder f : {Folder::Windows, Folder::System, Folder::ProgramFiles, Folder::ProgramFilesX86, Folder::Temp,
                     Folder::AppData, Folder::CommonAppData, Folder::Personal, Folder::Desktop, Folder::Music,
                     Folder::Pictures, Folder::Videos, Folder::Downloads, Folder::Favorites, Folder::Startup,
                     Folder::CommonDesktop}) {
      // Drops the "C:\" in front, so that "C:\WINDOWS\system32" becomes "WINDOWS/system32" under
      // the drive's folder. Each path must therefore be on C:. They are read once, on the first
      // call, so a later setFolder() creates nothing here.
      std::wstring path = fakeSystem().folder(f).substr(3);
      for (auto& c : path) c = c == L'\\' ? L'/' : c;
      fs::create_directories(scratchRoot() / "C" / fs::path(path), ec);
    }
    fs::create_directories(scratchRoot() / "C" / "WINDOWS" / "Temp", ec);
    return m;
  }();
  return *f;
}

FakeSystem& fakeSystem() {
  static FakeSystem s;
  return s;
}

// The list grows with each message box and is returned by reference, so a caller can read it or
// empty it.
std::vector<MessageBoxRequest>& shownMessages() {
  static std::vector<MessageBoxRequest> shown;
  return shown;
}

}  // namespace host

Registry& defaultRegistry() { return host::memoryRegistry(); }
FileSystem& defaultFileSystem() { return host::mappedFiles(); }
System& defaultSystem() { return host::fakeSystem(); }

void defaultPump() {}
void defaultPump(int) {}
bool pumpDue() { return true; }

int defaultMessageBox(const MessageBoxRequest& request) {
  host::shownMessages().push_back(request);
  // The low four bits of the style hold the button set; icon and default-button flags lie above
  // and would spoil the comparison. Both sets with a Yes button get Yes, the others OK.
  switch (request.style & 0xF) {
    case kMbYesNo:
    case kMbYesNoCancel:
      return kIdYes;
    default:
      return kIdOk;
  }
}

// The host's ANSI code page is Windows-1252.
namespace {
// Indexed by byte minus 0x80: byte 0x85 is entry 5, 0x2026. 0xFFFF marks a byte without a
// character of its own.
constexpr char16_t kCp1252High[32] = {0x20AC, 0xFFFF, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFF, 0x017D, 0xFFFF,
                                      0xFFFF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFF, 0x017E, 0x0178};

wchar_t cp1252ToWide(unsigned char b) {
  if (b >= 0x80 && b < 0xA0) {
    char16_t w = kCp1252High[b - 0x80];
    // An undefined byte keeps its number, so 0x81 becomes U+0081 and wideToCp1252() turns it back
    // into 0x81.
    return w == 0xFFFF ? static_cast<wchar_t>(b) : static_cast<wchar_t>(w);
  }
  return static_cast<wchar_t>(b);
}

int wideToCp1252(wchar_t c) {
  // Outside 0x80 to 0x9F, byte and character have the same number. Where wchar_t is signed, a
  // negative character comes back negative, which both callers take as having no byte.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] != 0xFFFF && static_cast<wchar_t>(kCp1252High[i]) == c) return 0x80 + i;
  // A character here whose entry is defined has no byte: U+0080 falls through to -1, since byte
  // 0x80 means another character.
  if (c >= 0x80 && c < 0xA0) {  // the five undefined bytes map to themselves
    int i = c - 0x80;
    if (kCp1252High[i] == 0xFFFF) return static_cast<int>(c);
  }
  return -1;
}
}  // namespace

// One byte per character, written in place; ASCII, by far the most of
// any text, without a look at the table.
std::wstring ansiToWide(std::string_view bytes) {
  std::wstring out(bytes.size(), L'\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // char may be signed; without the cast, bytes from 0x80 up would turn negative and pass the
    // test below as ASCII.
    auto b = static_cast<unsigned char>(bytes[i]);
    out[i] = b < 0x80 ? static_cast<wchar_t>(b) : cp1252ToWide(b);
  }
  return out;
}

namespace {
// Whether every character is ASCII, each then its own byte. Both loops
// run many characters a step.
bool allAscii(std::wstring_view text) {
  std::uint32_t any = 0;
  // One character from 0x80 up leaves a high bit set in the sum: 0x41 | 0xE9 is 0xE9. Empty text
  // leaves 0 and counts as ASCII.
  for (wchar_t c : text) any |= static_cast<std::uint32_t>(c);
  return any < 0x80;
}

std::string narrowAscii(std::wstring_view text) {
  std::string out(text.size(), '\0');
  // Through a pointer of its own: a store through the string's would make
  // the compiler read that pointer again after every byte.
  char* bytes = out.data();
  for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = static_cast<char>(text[i]);
  return out;
}
}  // namespace

// All or nothing: one character without a byte discards the whole result, so a returned string
// converts back to the same text.
std::optional<std::string> wideToAnsiExact(std::wstring_view text) {
  if (allAscii(text)) return narrowAscii(text);
  std::string out(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    int b = (c >= 0 && c < 0x80) ? static_cast<int>(c) : wideToCp1252(c);
    if (b < 0) return std::nullopt;
    out[i] = static_cast<char>(b);
  }
  return out;
}

// Puts "?" where the exact form gives up, so it always returns a string, with one byte for each
// wchar_t.
std::string wideToAnsiLossy(std::wstring_view text) {
  if (allAscii(text)) return narrowAscii(text);
  std::string out(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    int b = (c >= 0 && c < 0x80) ? static_cast<int>(c) : wideToCp1252(c);
    out[i] = b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

}  // namespace platform
