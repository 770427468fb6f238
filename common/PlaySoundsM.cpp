/*
 * Builds the full paths of two sound files from the program folder and plays each on request;
 * until InitSoundPaths has run both paths are empty, and a play request then ends silently.
 */
#include "common/PlaySoundsM.h"

#include "common/CheckPathExistM.h"
#include "platform/shell.h"

namespace PlaySoundsM {

namespace {
std::wstring formLoadPath;
std::wstring clickPath;

void play(const std::wstring& path) {
  if (path.empty() || !CheckPathExistM::CheckPathExist(path)) return;
  platform::shell().playSound(path);
}
}  // namespace

void InitSoundPaths(std::wstring_view programFolder) {
  formLoadPath = std::wstring(programFolder) + L"\\Sounds\\FormLoad.wav";
  clickPath = std::wstring(programFolder) + L"\\Sounds\\Click.wav";
}

void PlayFormLoadSound() { play(formLoadPath); }
void PlayClickSound() { play(clickPath); }
const std::wstring& ClickSoundPath() { return clickPath; }

}  // namespace PlaySoundsM
