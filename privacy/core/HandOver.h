#pragma once
// The hand-over setting through which the disk cleaner asks privscrub or
// webscrub to clean at once: "5" starts the clean, any other value nothing.

#include <string>

namespace HandOver {

inline constexpr std::wstring_view kApp = L"zentravio";
inline constexpr std::wstring_view kSection = L"twk";
inline constexpr std::wstring_view kKey = L"typ";

// Reads the setting once and empties it, so that a value left behind never
// starts a clean by itself later. True when it asked for a clean at once.
bool TakeCleanRequest();
// Empties the setting.
void Clear();

}  // namespace HandOver
