#include "common/CheckPathExistM.h"

#include "platform/files.h"

namespace CheckPathExistM {

bool CheckPathExist(std::wstring_view Path) { return !Path.empty() && platform::files().exists(Path); }

}  // namespace CheckPathExistM
