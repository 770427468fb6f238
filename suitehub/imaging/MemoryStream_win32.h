#pragma once
// Picture bytes as a COM stream, the way GDI+ and the OLE picture loader
// take them.

#include <windows.h>
#include <objidl.h>

#include <cstddef>
#include <span>

namespace imaging {

// A stream over a movable memory block holding a copy of the bytes; the
// stream frees the block when released. Null when memory runs out.
IStream* MemoryStream(std::span<const std::byte> bytes);

}  // namespace imaging
