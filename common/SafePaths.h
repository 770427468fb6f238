#pragma once
// Whether a path that a setting, a dialog or the user gave may be wiped or
// shredded. A text comparison cannot tell: "Documents\.", "DOCUME~1",
// "\\?\C:\...\Documents" and a link all name the documents. So the path is
// resolved as the system opens it (full path, long names, then the final
// path of its folder) and judged by where it really lies. Device, network,
// "\\?\" and "\\?\unix\" forms are refused as they stand, and so is a path
// whose folder is reached through a link or junction, or cannot be
// resolved: what cannot be checked is not wiped.

#include <string>
#include <string_view>

namespace SafePaths {

enum class Verdict {
  Allowed,  // `path` may be wiped
  Missing,  // nothing is there (nothing to wipe); `path` is where it would be
  Refused,  // `why` names the path and the reason
};

struct Checked {
  Verdict verdict = Verdict::Refused;
  std::wstring path;  // the resolved path; the given one when it was refused
  std::wstring why;
  bool allowed() const { return verdict == Verdict::Allowed; }
  bool refused() const { return verdict == Verdict::Refused; }
};

// The path resolved: a full drive path with long names whose folder is
// reached through no link or junction (the last name itself may be a
// link; callers that follow nothing check it themselves).
Checked Resolve(std::wstring_view given);

// What the shredder may destroy: Resolve, and neither a drive root, nor
// the Windows folder or anything in it, nor one of the system's or the
// user's own folders (program files, program data, the profiles, the
// profile's folders) or a folder that holds one of them.
Checked ForShredding(std::wstring_view given);

// A folder of temporary files, cookies, cache or history that a privacy
// cleaner may empty: Resolve, not a link itself, and either strictly below
// the user's application-data folders (roaming or local) and none of the
// system's named folders, or a temporary folder where the system's own
// layouts put one (Temp in the Windows folder, in the profile as Wine has
// it, or beside the local application data as older Windows has it), or a
// folder in one of those. Anything else is refused, also a folder the
// system names as the temporary one when it lies elsewhere.
Checked ForTraceFolder(std::wstring_view given);

// True when `inner` is `outer` or lies below it (no regard to case).
bool Within(std::wstring_view inner, std::wstring_view outer);

}  // namespace SafePaths
