#pragma once
// The suite's file-exists test.

#include <string_view>

namespace CheckPathExistM {

// True when a file or folder of that path exists. Nothing else counts: a
// path on a drive that is not ready is missing.
bool CheckPathExist(std::wstring_view Path);

}  // namespace CheckPathExistM
