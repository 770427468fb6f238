#pragma once
// Registry export files that the settings writers (netboost, tweaker) leave
// in the program folder before they change values: a way back that the
// registry editor can import. Every run gets a file of its own.

#include <string>

#include "platform/system.h"

namespace RegBackupFile {

// "<folder>\<stem> (YYYY-MM-DD HH,MM,SS).reg", or with " (2)", " (3)" ...
// before ".reg" when a file of that name is already there: a second run in
// the same second never replaces the first one's file.
std::wstring FreePath(const std::wstring& folder, const std::wstring& stem, const platform::LocalTime& t);
// Writes the text as ANSI with CR LF (the folder is made when missing);
// false when it could not be written whole (also when the code page lacks a
// character of it).
bool Save(const std::wstring& path, const std::wstring& text);

}  // namespace RegBackupFile
