#include "common/SafePaths.h"

#include <map>
#include <optional>
#include <vector>

#include "platform/files.h"
#include "platform/overwrite.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "platform/textcase.h"

using platform::Folder;

namespace SafePaths {

namespace {

bool startsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
  return text.size() >= prefix.size() && platform::equalsNoCase(text.substr(0, prefix.size()), prefix);
}

bool drivePath(std::wstring_view p) {
  return p.size() >= 3 && ((p[0] >= L'A' && p[0] <= L'Z') || (p[0] >= L'a' && p[0] <= L'z')) && p[1] == L':' &&
         p[2] == L'\\';
}

std::wstring trimmed(std::wstring p) {
  while (p.size() > 3 && p.back() == L'\\') p.pop_back();
  return p;
}

Checked refuse(std::wstring_view given, std::wstring_view reason) {
  return {Verdict::Refused, std::wstring(given), L"\"" + std::wstring(given) + L"\" is not wiped: " + std::wstring(reason)};
}

// Why the written form alone rules the path out, or nullopt.
std::optional<std::wstring> formRefusal(std::wstring_view p) {
  if (p.empty()) return L"no path was given";
  if (startsWithNoCase(p, L"\\\\?\\unix") || startsWithNoCase(p, L"\\??\\"))
    return L"it lies outside the drives (a system path form)";
  if (p.starts_with(L"\\\\?\\") || p.starts_with(L"\\\\.\\")) return L"a device or raw path form is never wiped";
  if (p.starts_with(L"\\\\")) return L"a network path is never wiped";
  if (p.find(L'/') != std::wstring_view::npos) return L"it is not a plain Windows path";
  if (!drivePath(p)) return L"it is not a full path on a drive letter";
  if (p.substr(2).find_first_of(L":*?\"<>|") != std::wstring_view::npos) return L"it is not a plain Windows path";
  return std::nullopt;
}

// The long name of the path's last part; nullopt when the system cannot
// give it. A path too long to ask keeps its name as written.
std::optional<std::wstring> longLastName(const std::wstring& full) {
  std::wstring name = full.substr(full.find_last_of(L'\\') + 1);
  if (full.size() >= platform::kLongNameLimit) return name;
  auto named = platform::longPathName(full);
  if (!named) return std::nullopt;
  return named->substr(named->find_last_of(L'\\') + 1);
}

// Every part of the path, from the drive's root down, that is marked as a
// junction or link.
bool reparsePointOnTheWay(const std::wstring& folder) {
  for (std::size_t at = 3; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != L'\\') continue;
    auto a = platform::files().attributes(folder.substr(0, at));
    if (a != platform::kInvalidFileAttributes && (a & platform::kFileAttributeReparsePoint)) return true;
  }
  return false;
}

// The forms under which a system folder may be met: as the system names it
// (full path, long names) and as it resolves. Remembered per name: the
// system's folders do not move while a program runs.
const std::vector<std::wstring>& formsOf(const std::wstring& named) {
  static std::map<std::wstring, std::vector<std::wstring>> known;
  if (auto it = known.find(named); it != known.end()) return it->second;
  std::vector<std::wstring> forms;
  if (!named.empty() && drivePath(named)) {
    std::wstring full = trimmed(platform::fullPathName(named).value_or(named));
    forms.push_back(full);
    if (full.size() < platform::kLongNameLimit)
      if (auto longer = platform::longPathName(full)) forms.push_back(trimmed(*longer));
    if (auto real = platform::finalPathName(full); real && drivePath(*real)) forms.push_back(trimmed(*real));
  }
  return known[named] = std::move(forms);
}

bool strictlyBelowAny(std::wstring_view inner, const std::vector<std::wstring>& outers) {
  for (auto& outer : outers)
    if (Within(inner, outer) && !platform::equalsNoCase(inner, outer)) return true;
  return false;
}

bool sameAsAny(std::wstring_view path, const std::vector<std::wstring>& forms) {
  for (auto& form : forms)
    if (platform::equalsNoCase(path, form)) return true;
  return false;
}

// The folders that are never wiped, nor any folder that holds them.
constexpr Folder kProtected[] = {
    Folder::Windows,       Folder::System,          Folder::ProgramFiles,    Folder::ProgramFilesX86,
    Folder::CommonFiles,   Folder::UserProfile,     Folder::AppData,         Folder::LocalAppData,
    Folder::CommonAppData, Folder::Public,          Folder::Desktop,         Folder::Personal,
    Folder::Music,         Folder::Pictures,        Folder::Videos,          Folder::Downloads,
    Folder::Favorites,     Folder::StartMenu,       Folder::Programs,        Folder::Startup,
    Folder::Recent,        Folder::Fonts,           Folder::ProgramFolder,   Folder::CommonDesktop,
    Folder::CommonStartMenu, Folder::CommonStartup,
};

const std::vector<std::wstring>& formsOfFolder(Folder f) { return formsOf(trimmed(platform::system().folder(f))); }

// Why a resolved path is one of the system's or the user's own folders.
std::optional<std::wstring> protectedRefusal(const std::wstring& path) {
  if (path.size() <= 3) return L"a whole drive (its root folder) is never wiped";
  for (auto& windows : formsOfFolder(Folder::Windows))
    if (Within(path, windows)) return L"the Windows folder and what it holds are never wiped";
  for (Folder f : kProtected)
    for (auto& form : formsOfFolder(f))
      if (Within(form, path)) return L"it is, or holds, a folder of the system or of the user's profile";
  // The profiles' own folders, also those the system does not name.
  const std::wstring parent = path.substr(0, std::max<std::size_t>(path.find_last_of(L'\\'), 3));
  for (Folder f : {Folder::UserProfile, Folder::Public})
    if (sameAsAny(parent, formsOfFolder(f))) return L"it is one of the profile's own folders";
  return std::nullopt;
}

}  // namespace

bool Within(std::wstring_view inner, std::wstring_view outer) {
  if (outer.empty() || inner.size() < outer.size()) return false;
  if (!platform::equalsNoCase(inner.substr(0, outer.size()), outer)) return false;
  return inner.size() == outer.size() || inner[outer.size()] == L'\\' || outer.back() == L'\\';
}

Checked Resolve(std::wstring_view given) {
  if (auto why = formRefusal(given)) return refuse(given, *why);
  auto full = platform::fullPathName(given);
  if (!full || !drivePath(*full)) return refuse(given, L"the system cannot resolve it to a full path");
  *full = trimmed(*full);
  if (full->size() <= 3) return {Verdict::Allowed, *full, {}};

  auto& fs = platform::files();
  const auto cut = full->find_last_of(L'\\');
  const std::wstring parent = full->substr(0, std::max<std::size_t>(cut, 3));
  if (!fs.isDirectory(parent)) return {Verdict::Missing, *full, {}};
  // The folder as named, with long names, must be where it really lies.
  std::wstring named = parent;
  if (parent.size() < platform::kLongNameLimit) {
    auto longer = platform::longPathName(parent);
    if (!longer) return refuse(given, L"the long names of its folder cannot be read");
    named = trimmed(*longer);
  }
  auto real = platform::finalPathName(named);
  if (!real) return refuse(given, L"its folder cannot be opened to see where it really lies");
  if (!drivePath(*real)) return refuse(given, L"its folder leads outside the drives, to " + *real);
  *real = trimmed(*real);
  if (!platform::equalsNoCase(*real, named) || reparsePointOnTheWay(*real))
    return refuse(given, L"it is reached through a link or junction (it leads to " + *real + L")");

  const std::wstring path = *real + (real->back() == L'\\' ? L"" : L"\\") + full->substr(cut + 1);
  if (!fs.exists(path) && !platform::overwriter().isLink(path)) return {Verdict::Missing, path, {}};
  auto name = longLastName(*full);
  if (!name) return refuse(given, L"its long name cannot be read");
  return {Verdict::Allowed, *real + (real->back() == L'\\' ? L"" : L"\\") + *name, {}};
}

// A path that is not there is judged by where it would lie, so that the
// report says why a folder outside the allowed places was never wiped.
Checked ForShredding(std::wstring_view given) {
  Checked checked = Resolve(given);
  if (checked.refused()) return checked;
  if (auto why = protectedRefusal(checked.path)) return refuse(given, *why);
  return checked;
}

Checked ForTraceFolder(std::wstring_view given) {
  Checked checked = Resolve(given);
  if (checked.refused()) return checked;
  if (checked.allowed() && platform::overwriter().isLink(checked.path))
    return refuse(given, L"it is a link or junction, or cannot be checked for one");
  // The temporary folders that the system's own layouts put outside the
  // application data: the Windows folder's, and the one in the profile
  // (Wine) or beside the local application data (older Windows). Only a
  // folder of that name in that place, and what lies in it.
  std::vector<std::wstring> temporary;
  for (auto& windows : formsOfFolder(Folder::Windows)) temporary.push_back(windows + L"\\Temp");
  for (Folder f : {Folder::UserProfile, Folder::LocalAppData}) {
    auto named = trimmed(platform::system().folder(f));
    if (f == Folder::LocalAppData) named = named.substr(0, std::max<std::size_t>(named.find_last_of(L'\\'), 3));
    if (named.size() <= 3 || !drivePath(named)) continue;
    Checked base = Resolve(named);
    if (base.allowed()) temporary.push_back(base.path + L"\\Temp");
  }
  for (auto& temp : temporary) {
    if (!Within(checked.path, temp)) continue;
    Checked folder = Resolve(temp);
    if (folder.allowed() && !platform::overwriter().isLink(folder.path)) return checked;
  }
  std::vector<std::wstring> appData;
  for (Folder f : {Folder::AppData, Folder::LocalAppData}) {
    auto named = trimmed(platform::system().folder(f));
    if (named.empty() || !drivePath(named)) continue;
    Checked base = Resolve(named);
    if (base.allowed()) appData.push_back(base.path);
  }
  if (!strictlyBelowAny(checked.path, appData))
    return refuse(given, L"it lies outside the application-data folders, where such folders belong (" +
                             checked.path + L")");
  if (auto why = protectedRefusal(checked.path)) return refuse(given, *why);
  return checked;
}

}  // namespace SafePaths
