/*
 * Finds the pointer for a number, or builds one from a picture. PointerChoice makes its custom
 * pointer at the first request, keeps it until the picture changes, and owns it, so a handle from
 * cursor() lasts no longer than that.
 */
#include "forms/MousePointer.h"

#include <vector>

namespace forms {

HCURSOR systemPointer(int mousePointer) {
  static const LPCWSTR kShapes[] = {nullptr,     IDC_ARROW,    IDC_CROSS,  IDC_IBEAM,   IDC_ICON,
                                    IDC_SIZEALL, IDC_SIZENESW, IDC_SIZENS, IDC_SIZENWSE, IDC_SIZEWE,
                                    IDC_UPARROW, IDC_WAIT,     IDC_NO,     IDC_APPSTARTING, IDC_HELP,
                                    IDC_SIZEALL};
  if (mousePointer <= 0 || mousePointer >= static_cast<int>(std::size(kShapes))) return nullptr;
  return LoadCursorW(nullptr, kShapes[mousePointer]);
}

HCURSOR handPointer() { return LoadCursorW(nullptr, IDC_HAND); }

HCURSOR cursorFromPicture(const PictureData& icon) {
  if (icon.width <= 0 || icon.height <= 0) return nullptr;
  HBITMAP colour = makeBitmap(icon);
  // Mask rows fill whole 16-bit words: 16 pixels take 2 bytes, 17 take 4.
  int rowBytes = (icon.width + 15) / 16 * 2;
  std::vector<unsigned char> maskBits(static_cast<size_t>(rowBytes) * icon.height, 0);
  for (int y = 0; y < icon.height; ++y)
    for (int x = 0; x < icon.width; ++x) {
      bool clear = !icon.opaque.empty() && !icon.opaque[static_cast<size_t>(y) * icon.width + x];
      // A set mask bit keeps the screen; the leftmost pixel is the highest bit, so x = 10 sets
      // 0x20 in byte 1.
      if (clear) maskBits[static_cast<size_t>(y) * rowBytes + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
    }
  HBITMAP mask = CreateBitmap(icon.width, icon.height, 1, 1, maskBits.data());
  ICONINFO info{FALSE, 0, 0, mask, colour};
  HCURSOR cursor = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so these are still ours to delete.
  DeleteObject(mask);
  DeleteObject(colour);
  return cursor;
}

PointerChoice::~PointerChoice() {
  if (custom_) DestroyCursor(custom_);
}

void PointerChoice::setMouseIcon(Picture icon) {
  if (custom_) DestroyCursor(custom_);
  custom_ = nullptr;
  made_ = false;
  icon_ = std::move(icon);
}

HCURSOR PointerChoice::cursor() {
  if (pointer_ != kPointerCustom) return systemPointer(pointer_);
  if (!made_ && icon_) custom_ = cursorFromPicture(*icon_);
  // Set even after a failure, so that it is not tried again at each call.
  made_ = true;
  return custom_;
}

}  // namespace forms
