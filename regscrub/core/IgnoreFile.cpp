#include "regscrub/core/IgnoreFile.h"

#include "regscrub/core/IgnoreList.h"

namespace IgnoreFile {

// The scan reads the file itself, by the same rules as the editor, so that
// the first scan creates the file as the first opening of the editor would.
std::vector<std::wstring> Read(std::wstring_view programFolder) {
  IgnoreList list{std::wstring(programFolder)};
  list.Load();
  return list.Entries();
}

}  // namespace IgnoreFile
