#pragma once
// The suite's file-exists test.

#include <string_view>

namespace CheckPathExistM {

// True when a file or folder of that path exists. A drive path on a drive
// that is not a ready, fixed, local drive (removable, CD, network, a letter
// that is not there) counts as existing: what cannot be looked at now must
// not be judged missing.
bool CheckPathExist(std::wstring_view Path);

}  // namespace CheckPathExistM
