#pragma once
// The text that names the running Windows: "Windows XP Professional Service
// Pack 2", a line break, "Version: 5.1.2600".

#include <string>

#include "platform/winfacts.h"

namespace WindowsVersionText {

// Empty when the version could not be read; a version that the name table
// does not know gives an empty name with the rest of the text.
std::wstring OperatingSystemString(const platform::WindowsVersion& version);
inline std::wstring OperatingSystemString() { return OperatingSystemString(platform::windowsVersion()); }

}  // namespace WindowsVersionText
