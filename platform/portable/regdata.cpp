/*
 * Converts between wide strings and the little-endian bytes of registry values, builds some file
 * system operations out of simpler ones, and holds the replaceable registry, file system, system,
 * pump and message box. Each accessor looks at its global on every call, so a replacement takes
 * effect at once. The replacements are borrowed pointers, while the hooks are stored by value.
 */
#include <cstring>

#include "platform/files.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "platform/textcase.h"
#include "platform/ui.h"

namespace platform {

std::vector<std::byte> toRegString(std::wstring_view text) {
  // One unit more than the text: the zeroed vector supplies the closing NUL, so "A" becomes 41 00
  // 00 00.
  std::vector<std::byte> out((text.size() + 1) * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<std::uint16_t>(text[i]);
    out[2 * i] = static_cast<std::byte>(c & 0xFF);
    out[2 * i + 1] = static_cast<std::byte>(c >> 8);
  }
  return out;
}

static std::wstring utf16Units(std::span<const std::byte> data) {
  std::wstring out;
  out.reserve(data.size() / 2);
  // An odd last byte has no partner and is dropped.
  for (std::size_t i = 0; i + 1 < data.size(); i += 2)
    out.push_back(static_cast<wchar_t>(std::to_integer<unsigned>(data[i]) | (std::to_integer<unsigned>(data[i + 1]) << 8)));
  return out;
}

std::wstring fromRegString(std::span<const std::byte> data) {
  std::wstring all = utf16Units(data);
  auto nul = all.find(L'\0');
  // Data without a NUL is taken whole; whatever follows the first NUL is cut off.
  if (nul != std::wstring::npos) all.resize(nul);
  return all;
}

// The items "a" and "b" become a, NUL, b, NUL, NUL. An empty item would end the list early when it
// is read back.
std::vector<std::byte> toRegMultiString(const std::vector<std::wstring>& items) {
  std::wstring joined;
  for (auto& s : items) {
    joined += s;
    joined.push_back(L'\0');
  }
  return toRegString(joined);  // adds the closing second NUL
}

std::vector<std::wstring> fromRegMultiString(std::span<const std::byte> data) {
  std::wstring all = utf16Units(data);
  std::vector<std::wstring> items;
  std::size_t start = 0;
  while (start < all.size()) {
    auto nul = all.find(L'\0', start);
    // A last item without its NUL still counts.
    if (nul == std::wstring::npos) nul = all.size();
    if (nul == start) break;  // the empty string ends the list
    items.emplace_back(all.substr(start, nul - start));
    start = nul + 1;
  }
  return items;
}

std::vector<std::byte> toRegDword(std::uint32_t value) {
  std::vector<std::byte> out(4);
  // Shifting puts the lowest byte first whatever the machine's own byte order.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::byte>((value >> (8 * i)) & 0xFF);
  return out;
}

// Works upwards by recursion until it meets a folder that exists, then creates the missing ones on
// the way back.
bool FileSystem::createDirectories(std::wstring_view path) {
  std::wstring p(path);
  while (!p.empty() && (p.back() == L'\\' || p.back() == L'/')) p.pop_back();
  if (p.empty()) return false;
  if (isDirectory(p)) return true;
  if (p.size() <= 2) return false;  // a drive that is not there
  auto cut = p.find_last_of(L"\\/");
  if (cut != std::wstring::npos && cut > 0) {
    std::wstring parent = p.substr(0, cut);
    // For "C:\a" the parent is the bare drive "C:", which cannot be created, so the step is
    // skipped and the creation below decides.
    if (!(parent.size() == 2 && parent[1] == L':') && !createDirectories(parent)) return false;
  }
  // The second check accepts a folder that came into being since the first one.
  return createDirectory(p) || isDirectory(p);
}

bool FileSystem::appendFile(std::wstring_view path, std::span<const std::byte> data) {
  std::vector<std::byte> all;
  if (exists(path)) {
    auto old = readFile(path);
    // Giving up here keeps an unreadable file from being overwritten with the new data alone.
    if (!old) return false;
    all = std::move(*old);
  }
  all.insert(all.end(), data.begin(), data.end());
  return writeFile(path, all);
}

// Finds the entry by listing the parent folder and comparing names without case. A path without a
// backslash, or ending in one, has no entry.
std::optional<DirEntry> FileSystem::entryInfo(std::wstring_view path) {
  auto cut = path.find_last_of(L'\\');
  if (cut == std::wstring_view::npos || cut + 1 >= path.size()) return std::nullopt;
  auto listing = listDirectory(path.substr(0, cut));
  if (!listing) return std::nullopt;
  std::wstring_view name = path.substr(cut + 1);
  for (auto& e : *listing)
    if (equalsNoCase(e.name, name)) return e;
  return std::nullopt;
}

std::wstring FileSystem::logicalDrives() {
  std::wstring letters;
  for (wchar_t c = L'A'; c <= L'Z'; ++c) {
    auto type = driveType(c);
    if (type != DriveType::Unknown && type != DriveType::NoRootDir) letters += c;
  }
  return letters;
}

// The defaults are the build's own implementations (win32/ or host/).
Registry& defaultRegistry();
FileSystem& defaultFileSystem();
System& defaultSystem();

namespace {
Registry* g_registry = nullptr;
FileSystem* g_files = nullptr;
System* g_system = nullptr;
}  // namespace

Registry& registry() { return g_registry ? *g_registry : defaultRegistry(); }
void setRegistry(Registry* replacement) { g_registry = replacement; }
FileSystem& files() { return g_files ? *g_files : defaultFileSystem(); }
void setFileSystem(FileSystem* replacement) { g_files = replacement; }
System& system() { return g_system ? *g_system : defaultSystem(); }
void setSystem(System* replacement) { g_system = replacement; }

// Message boxes and the pump go through replaceable hooks.
void defaultPump();
void defaultPump(int times);
int defaultMessageBox(const MessageBoxRequest& request);

namespace {
std::function<void()> g_pumpHook;
std::function<int(const MessageBoxRequest&)> g_boxHook;
std::wstring g_title;
}  // namespace

void pump() {
  if (g_pumpHook)
    g_pumpHook();
  else
    defaultPump();
}
void pump(int times) {
  // Without a hook the whole count goes over in one call; a hook runs once per count, and not at
  // all for zero or less.
  if (!g_pumpHook) return defaultPump(times);
  for (; times > 0; --times) g_pumpHook();
}
void setPumpHook(std::function<void()> hook) { g_pumpHook = std::move(hook); }

int messageBox(std::wstring_view text, std::wstring_view title, unsigned style) {
  // The title is settled before the hook is asked, so a hook sees the default title too.
  MessageBoxRequest request{std::wstring(text), std::wstring(title.empty() ? std::wstring_view(g_title) : title), style};
  return g_boxHook ? g_boxHook(request) : defaultMessageBox(request);
}
void setMessageBoxHook(std::function<int(const MessageBoxRequest&)> hook) { g_boxHook = std::move(hook); }
void setDefaultMessageTitle(std::wstring title) { g_title = std::move(title); }
const std::wstring& defaultMessageTitle() { return g_title; }

}  // namespace platform
