#pragma once
// Starting the privacy cleaner or the tweaker from the program folder, with
// the hand-over setting ("zentravio", "twk" or "twk2", "typ") that tells it
// how it was started; and opening web pages.

#include <string>
#include <string_view>

namespace HandOver {

inline constexpr std::wstring_view kApp = L"zentravio";
inline constexpr std::wstring_view kPrivacySection = L"twk";
inline constexpr std::wstring_view kTweakerSection = L"twk2";
inline constexpr std::wstring_view kKey = L"typ";
inline constexpr std::wstring_view kPrivacyProgram = L"privscrub.exe";
inline constexpr std::wstring_view kTweakerProgram = L"tweaker.exe";

// Starts `program` (a file name of the program folder) maximised with the
// focus, without waiting, after writing `value` to the section's "typ". When
// the program is not in the folder nothing is started and nothing written;
// when the start fails the setting gets its old value back. True when the
// program was started.
bool Start(std::wstring_view programFolder, std::wstring_view program, std::wstring_view section,
           std::wstring_view value);

// Opens a web page in the user's browser; only http and https addresses
// are handed to the shell. True when it was handed over.
bool OpenWebPage(std::wstring_view address);

}  // namespace HandOver
