#include "common/CheckPathExistM.h"

#include "common/PathExistCache.h"
#include "platform/files.h"

namespace CheckPathExistM {

bool CheckPathExist(std::wstring_view Path) {
  if (Path.empty()) return false;
  // While a scan runs, from the listing of the path's folder when it can.
  if (auto* cache = PathExistCache::active())
    if (auto known = cache->exists(Path)) return *known;
  return platform::files().exists(Path);
}

}  // namespace CheckPathExistM
