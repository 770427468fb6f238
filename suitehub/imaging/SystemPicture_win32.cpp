/*
 * Decodes a picture by letting OLE load it and draw it onto a surface over the DIB, then sets the
 * alpha bytes that GDI drawing does not keep. LoadWithSystemPictureLoader wraps COM set-up around
 * decode, which does the work. The install functions at the end make this loader and the PNG
 * libraries available through shared hooks.
 */
#include "suitehub/imaging/SystemPicture_win32.h"

#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <cmath>
#include <cstring>

#include "common/TextRoutines.h"
#include "suitehub/imaging/AlphaDIB_win32.h"
#include "suitehub/imaging/MemoryStream_win32.h"
#include "suitehub/imaging/PngLibraries_win32.h"
#include "suitehub/imaging/cBMPparser.h"

namespace imaging {
namespace {

// HIMETRIC (hundredths of a millimetre) to pixels at the screen's
// resolution, halves to the even neighbour.
int toPixels(OLE_XSIZE_HIMETRIC himetric, int dotsPerInch) {
  // An inch is 2540 HIMETRIC units: at 96 dots per inch, 1000 units are 37.8 and become 38 pixels.
  return int(TextRoutines::RoundHalfEven(double(himetric) * dotsPerInch / 2540.0));
}

IPicture* loadPicture(std::span<const std::byte> data) {
  IStream* stream = MemoryStream(data);
  if (!stream) return nullptr;
  IPicture* picture = nullptr;
  if (FAILED(OleLoadPicture(stream, LONG(data.size()), FALSE, IID_IPicture, reinterpret_cast<void**>(&picture))))
    picture = nullptr;
  stream->Release();
  return picture;
}

bool decode(std::span<const std::byte> data, cAlphaDIB& dib, int bitCount);

}  // namespace

bool LoadWithSystemPictureLoader(std::span<const std::byte> data, cAlphaDIB& dib, int bitCount) {
  dib.DestroyDIB();
  if (data.empty()) return false;
  // The loader hands some formats to COM codecs; a thread of a program
  // with windows has COM already, this keeps the loader usable anywhere.
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bool ok = decode(data, dib, bitCount);
  // Success includes the case where COM was already running on this thread, which also needs its
  // matching call. A failure, such as another threading mode being set, must not be balanced.
  if (SUCCEEDED(com)) CoUninitialize();
  return ok;
}

namespace {

bool decode(std::span<const std::byte> data, cAlphaDIB& dib, int bitCount) {
  IPicture* picture = loadPicture(data);
  if (!picture) return false;
  SHORT kind = PICTYPE_NONE;
  OLE_XSIZE_HIMETRIC hmWidth = 0;
  OLE_YSIZE_HIMETRIC hmHeight = 0;
  picture->get_Type(&kind);
  picture->get_Width(&hmWidth);
  picture->get_Height(&hmHeight);
  HDC screen = GetDC(nullptr);
  int width = toPixels(hmWidth, GetDeviceCaps(screen, LOGPIXELSX));
  int height = toPixels(hmHeight, GetDeviceCaps(screen, LOGPIXELSY));
  ReleaseDC(nullptr, screen);
  bool metafile = kind == PICTYPE_METAFILE || kind == PICTYPE_ENHMETAFILE;
  if (kind == PICTYPE_NONE || kind == PICTYPE_UNINITIALIZED || !dib.InitializeDIB(width, height)) {
    picture->Release();
    return false;
  }
  // Unpainted pixels of a metafile keep alpha 255; GDI's drawing leaves 0.
  if (metafile) std::memset(dib.BitsPointer(), 255, dib.pixels().size());
  bool drawn = false;
  {
    AlphaDIBSection surface(dib);
    if (surface.dc()) {
      // HIMETRIC heights run upwards, so the source starts at hmHeight with a negative height;
      // otherwise the picture would come out upside down.
      drawn = SUCCEEDED(picture->Render(surface.dc(), 0, 0, width, height, 0, hmHeight, hmWidth, -hmHeight, nullptr));
      // GDI may batch its drawing; the flush makes sure the pixels are there before they are read.
      GdiFlush();
      if (drawn) drawn = ReadBitmap(surface.Handle(), dib);
    }
  }
  // Zero means the caller does not know the depth. It is asked of the bitmap before the Release,
  // while the picture still keeps the handle alive.
  if (drawn && bitCount == 0 && kind == PICTYPE_BITMAP) {
    OLE_HANDLE handle = 0;
    BITMAP facts{};
    if (SUCCEEDED(picture->get_Handle(&handle)) && GetObjectW(HGDIOBJ(UINT_PTR(handle)), sizeof(facts), &facts))
      bitCount = facts.bmBitsPixel;
  }
  picture->Release();
  if (!drawn) {
    dib.DestroyDIB();
    return false;
  }
  auto px = dib.pixels();
  if (metafile) {
    // Alpha still 255 means nothing was painted there, so the pixel becomes fully transparent; a
    // painted one, left at 0, becomes opaque.
    for (std::size_t i = 0; i < px.size(); i += 4) {
      if (px[i + 3] == 255) std::memset(&px[i], 0, 4);
      else px[i + 3] = 255;
    }
    dib.setAlpha(true);
    dib.setImageType(kind == PICTYPE_METAFILE ? kMetafile : kEnhancedMetafile);
  } else if (bitCount == 32) {
    AnalyseAlpha(dib);
  } else {
    // The alpha bytes carry no information at this depth, so each pixel is made opaque.
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    dib.setAlpha(false);
    dib.setImageType(kBitmapNoAlpha);
  }
  return true;
}

}  // namespace

void InstallSystemPictureLoader() { systemPictureLoader() = LoadWithSystemPictureLoader; }

void InstallWindowsDecoders() {
  InstallPngLibraries();
  InstallSystemPictureLoader();
}

}  // namespace imaging
