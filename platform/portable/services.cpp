// The replaceable services of the privacy cleaners: browser stores, shell
// extras and environment facts.
#include "platform/browser.h"
#include "platform/environment.h"
#include "platform/shellextras.h"

namespace platform {

// The build's own implementations (win32/ or host/).
UrlCache& defaultUrlCache();
UrlHistoryStore& defaultUrlHistory();
ShellExtras& defaultShellExtras();
Environment& defaultEnvironment();

namespace {
UrlCache* g_cache = nullptr;
UrlHistoryStore* g_history = nullptr;
ShellExtras* g_extras = nullptr;
Environment* g_environment = nullptr;
}  // namespace

UrlCache& urlCache() { return g_cache ? *g_cache : defaultUrlCache(); }
void setUrlCache(UrlCache* replacement) { g_cache = replacement; }
UrlHistoryStore& urlHistory() { return g_history ? *g_history : defaultUrlHistory(); }
void setUrlHistory(UrlHistoryStore* replacement) { g_history = replacement; }
ShellExtras& shellExtras() { return g_extras ? *g_extras : defaultShellExtras(); }
void setShellExtras(ShellExtras* replacement) { g_extras = replacement; }
Environment& environment() { return g_environment ? *g_environment : defaultEnvironment(); }
void setEnvironment(Environment* replacement) { g_environment = replacement; }

}  // namespace platform
