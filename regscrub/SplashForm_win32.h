#pragma once
// Placeholder splash and main windows until the forms layer carries the real
// ones: the splash stays on top for four ticks of one second, then closes
// and shows the main window, whose closing ends the program.

#include <windows.h>

namespace SplashForm {

inline constexpr wchar_t kSplashClass[] = L"RegscrubSplash";
inline constexpr wchar_t kMainClass[] = L"RegscrubMain";

// False when the windows could not be created; the program then ends.
bool Show(HINSTANCE instance);

}  // namespace SplashForm
