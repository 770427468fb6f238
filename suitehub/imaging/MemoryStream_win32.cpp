/*
 * Copies the bytes into a movable global block and hands it to a COM stream, which owns it once
 * created; any failure after the allocation frees it here.
 */
#include "suitehub/imaging/MemoryStream_win32.h"

#include <cstring>

namespace imaging {

IStream* MemoryStream(std::span<const std::byte> bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!block) return nullptr;
  void* p = GlobalLock(block);
  if (!p) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(p, bytes.data(), bytes.size());
  GlobalUnlock(block);
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
    GlobalFree(block);
    return nullptr;
  }
  return stream;
}

}  // namespace imaging
