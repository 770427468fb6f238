/*
 * Holds one folder path for the whole process, asked of the system at the first Path or Set call.
 */
#include "common/ProgramFolder.h"

#include "platform/system.h"

namespace ProgramFolder {

namespace {
std::wstring& current() {
  static std::wstring folder = platform::system().folder(platform::Folder::ProgramFolder);
  return folder;
}
}  // namespace

const std::wstring& Path() { return current(); }

void Set(std::wstring folder) { current() = std::move(folder); }

}  // namespace ProgramFolder
