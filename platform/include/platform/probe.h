#pragma once
// Facts of the machine that the system information program shows: locale
// entries, fixed drives, the display mode and the two network look-ups
// (memory, processor times and processes are the Machine's, machine.h).
// Each call returns what it could read or an error text; none shows a
// message or changes the machine.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A fixed hard disk; the sizes are missing when the drive is not ready.
struct FixedDrive {
  wchar_t letter = L'C';
  std::wstring volumeName;
  std::optional<std::uint64_t> total, free;
};

struct DisplayMode {
  std::uint32_t width = 0, height = 0, bitsPerPixel = 0, frequency = 0;
};

struct PageResult {
  std::optional<std::string> body;  // the page's bytes; nullopt on failure
  std::wstring error;
};

class Probe {
 public:
  virtual ~Probe() = default;
  // The user's default locale's text for a LOCALE_* constant; nullopt when
  // the query fails.
  virtual std::optional<std::wstring> localeInfo(std::uint32_t lcType) = 0;
  virtual std::optional<std::wstring> systemDirectory() = 0;
  virtual std::uint64_t uptimeMs() = 0;
  // The fixed drives among the letters A to Z, in letter order.
  virtual std::vector<FixedDrive> fixedDrives() = 0;
  // The primary display's mode as stored in the registry.
  virtual std::optional<DisplayMode> displayMode() = 0;
  // The page at `url`, fetched anew (not from a cache) into memory, giving
  // up when the whole fetch takes longer than `timeoutMs` (a page that
  // trickles in counts as one that does not come) or the page grows past
  // `maxBytes`.
  virtual PageResult fetchPage(std::wstring_view url, std::uint32_t timeoutMs, std::size_t maxBytes) = 0;
  // The first IPv4 address of the machine's own host name, dotted; nullopt
  // with `error` set when the look-up fails.
  virtual std::optional<std::wstring> localAddress(std::wstring& error) = 0;
};

Probe& probe();
void setProbe(Probe* replacement);  // nullptr restores the default

}  // namespace platform
