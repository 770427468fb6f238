#pragma once
// Pictures of the program folder (PNG, GIF, BMP, ICO) as pictures of forms,
// through the suite's own decoders; the first image of an animation.

#include <string_view>

#include "common/PropertyBag.h"

namespace PictureFile {

// Nothing when the file is missing or not a picture.
::Picture Load(std::wstring_view path);

}  // namespace PictureFile
