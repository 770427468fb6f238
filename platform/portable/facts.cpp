/*
 * Hands out the shell, the Windows version and the user's locale: a replacement, when one is set,
 * wins over the build's own implementation.
 */
#include "platform/shell.h"
#include "platform/winfacts.h"

namespace platform {

// The build's own implementations (win32/ or host/).
Shell& defaultShell();
WindowsVersion systemWindowsVersion();
LocaleFacts systemUserLocale();

namespace {
// Borrowed: whoever sets it keeps the object alive until it is replaced or reset.
Shell* g_shell = nullptr;
std::optional<WindowsVersion> g_version;
std::optional<LocaleFacts> g_locale;
}  // namespace

Shell& shell() { return g_shell ? *g_shell : defaultShell(); }
void setShell(Shell* replacement) { g_shell = replacement; }

WindowsVersion windowsVersion() { return g_version ? *g_version : systemWindowsVersion(); }
LocaleFacts userLocale() { return g_locale ? *g_locale : systemUserLocale(); }
void setWindowsFacts(std::optional<WindowsVersion> version, std::optional<LocaleFacts> locale) {
  g_version = std::move(version);
  g_locale = std::move(locale);
}

}  // namespace platform
