#pragma once
// Module routines of the registry cleaner's engine: the candidate tests of
// the search, placeholder expansion and the path resolver.

#include <string>
#include <string_view>

namespace RegBrizel_ScanEngineM {

// Whether a text holds one of the words whose entries are never reported
// ("svchost", "pagefile.sys", ...), ignoring case.
bool HasSkipWord(std::wstring_view Text);
// Whether a text holds one of the placeholder tokens ("%SystemRoot%", ...),
// ignoring case.
bool HasEnvToken(std::wstring_view Text);

// `Text` with each of the 17 known placeholders replaced by its folder.
std::wstring ExpandEnvPlaceholders(std::wstring_view Text);

// The scan's judgement of a path: true when the file or folder exists, and
// also when it cannot be looked at now (a drive that is not a ready, fixed,
// local drive: removable, CD, network, a letter that is not there). What
// cannot be looked at must not be judged missing.
// A path in the system's own namespace ("\??\C:\...") is judged by its
// Win32 form; one without a drive letter counts as existing.
bool ScanPathExists(std::wstring_view Path);
// Whether a text is a path in the system's own namespace ("\??\...").
bool IsNtPath(std::wstring_view Text);

// Reduces a registry string to the path of the one file it names: empty
// when nothing needs checking (it exists, or holds no single drive path).
std::wstring ResolveFilePath(std::wstring_view Text);
bool IsDrivePath(std::wstring_view Text);
// Trims `Text` in place; true when it names an existing .exe or .dll
// without its extension.
bool ExistsAsExeOrDll(std::wstring& Text);
std::wstring TakeLastDrivePath(std::wstring_view Text);
std::wstring CutAtInvalidChar(std::wstring_view Text);

// The cut flags of the resolver's table.
struct CutFlags {
  bool afterLastDot = false;
  bool afterLastBackslash = false;
  bool afterFirstDot = false;
};
bool PrefixExistsAtDelimiter(std::wstring_view Text, std::wstring_view Delimiter, CutFlags flags);
std::wstring CutAtDelimiter(std::wstring_view Text, std::wstring_view Delimiter, CutFlags flags);

}  // namespace RegBrizel_ScanEngineM
