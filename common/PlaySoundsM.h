#pragma once
// The suite's short sounds from the program folder's Sounds subfolder,
// played to their end only when their file is there.

#include <string>
#include <string_view>

namespace PlaySoundsM {

void InitSoundPaths(std::wstring_view programFolder);
void PlayFormLoadSound();
void PlayClickSound();
const std::wstring& ClickSoundPath();

}  // namespace PlaySoundsM
