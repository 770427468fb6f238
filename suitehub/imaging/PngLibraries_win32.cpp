/*
 * Finds optional PNG decoders at run time and stores them as callable entries in a PngLibraries.
 * BindGdiplus and BindZlib each load a DLL, look up its exports and keep the pointers inside
 * lambdas; InstallPngLibraries runs both and then replaces the shared set. A GDI+ decode is
 * complete in itself: it starts GDI+, opens the bytes as a stream, copies the locked pixels into
 * the DIB and shuts GDI+ down again.
 */
#include "suitehub/imaging/PngLibraries_win32.h"

#include <windows.h>
#include <objidl.h>

#include <cstring>

#include "platform/system.h"
#include "suitehub/imaging/MemoryStream_win32.h"
#include "suitehub/imaging/modParsers.h"

namespace imaging {
namespace {

// The few GDI+ flat-API declarations we call, as gdiplusflat.h has them.
using GpStatus = int;
// Passed to the DLL by address, so the order and types of the fields must stay as GDI+ expects
// them.
struct GdiplusStartupInput {
  UINT32 GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};
// Stride is signed: row y starts at Scan0 + y * Stride, and the step may be negative or wider than
// the pixels.
struct GpBitmapData {
  UINT Width, Height;
  INT Stride;
  INT PixelFormat;
  void* Scan0;
  UINT_PTR Reserved;
};
struct GpRect {
  INT X, Y, Width, Height;
};
constexpr INT kPixelFormat32bppARGB = 2498570;
constexpr INT kPixelFormat32bppPARGB = 925707;
constexpr UINT kImageLockModeRead = 1;

using Startup = GpStatus(WINAPI*)(ULONG_PTR*, const GdiplusStartupInput*, void*);
using Shutdown = void(WINAPI*)(ULONG_PTR);
using CreateBitmapFromStream = GpStatus(WINAPI*)(IStream*, void**);
using GetImageDimension = GpStatus(WINAPI*)(void*, UINT*);
using GetImagePixelFormat = GpStatus(WINAPI*)(void*, INT*);
using BitmapLockBits = GpStatus(WINAPI*)(void*, const GpRect*, UINT, INT, GpBitmapData*);
using BitmapUnlockBits = GpStatus(WINAPI*)(void*, GpBitmapData*);
using DisposeImage = GpStatus(WINAPI*)(void*);

// The platform decoder's lambda holds a copy of this table, so the pointers outlive BindGdiplus;
// they are valid only while the module stays loaded.
struct Gdiplus {
  Startup startup;
  Shutdown shutdown;
  CreateBitmapFromStream fromStream;
  GetImageDimension width, height;
  GetImagePixelFormat pixelFormat;
  BitmapLockBits lock;
  BitmapUnlockBits unlock;
  DisposeImage dispose;
};

// Nothing checks the cast, so F must match the export's real signature and calling convention. A
// missing export leaves `f` null.
template <typename F>
bool bind(HMODULE module, const char* name, F& f) {
  f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return f != nullptr;
}

std::wstring systemFolder() {
  wchar_t buffer[MAX_PATH];
  // The result is the length without the terminator when the path fits, but the size needed when
  // it does not; hence the test against MAX_PATH. Zero means failure.
  UINT n = GetSystemDirectoryW(buffer, MAX_PATH);
  return n && n < MAX_PATH ? std::wstring(buffer, n) : std::wstring();
}

bool decodeWithGdiplus(const Gdiplus& g, std::span<const std::byte> png, cAlphaDIB& dib) {
  GdiplusStartupInput input;
  ULONG_PTR token = 0;
  // GDI+ calls report success as 0. From here on, every path has to reach the shutdown below.
  if (g.startup(&token, &input, nullptr) != 0 || !token) return false;
  bool loaded = false;
  if (IStream* stream = MemoryStream(png)) {
    void* bitmap = nullptr;
    if (g.fromStream(stream, &bitmap) == 0 && bitmap) {
      UINT width = 0, height = 0;
      INT format = 0;
      if (g.width(bitmap, &width) == 0 && g.height(bitmap, &height) == 0 && g.pixelFormat(bitmap, &format) == 0 &&
          dib.InitializeDIB(INT(width), INT(height))) {
        // Premultiplied BGRA, top row first, read straight into our rows.
        GpRect all{0, 0, INT(width), INT(height)};
        GpBitmapData data{};
        if (g.lock(bitmap, &all, kImageLockModeRead, kPixelFormat32bppPARGB, &data) == 0) {
          // Rows are copied one by one because the locked stride need not equal width * 4. INT_PTR
          // keeps the offset signed for a negative stride.
          for (UINT y = 0; y < height; ++y)
            std::memcpy(dib.topRow(INT(y)), static_cast<const std::uint8_t*>(data.Scan0) + INT_PTR(y) * data.Stride,
                        std::size_t(width) * 4);
          g.unlock(bitmap, &data);
          // Alpha is judged by the bitmap's own format, read before the lock; the locked copy has
          // an alpha channel in any case.
          dib.setAlpha(format == kPixelFormat32bppARGB || format == kPixelFormat32bppPARGB);
          dib.setImageType(kPng);
          loaded = true;
        } else {
          // InitializeDIB has already succeeded, so the DIB is dropped rather than left without
          // the picture's pixels.
          dib.DestroyDIB();
        }
      }
      // The order matters: the bitmap goes before the stream it was made from, and both go before
      // GDI+ is shut down.
      g.dispose(bitmap);
    }
    stream->Release();
  }
  g.shutdown(token);
  return loaded;
}

}  // namespace

bool BindGdiplus(PngLibraries& libraries) {
  std::wstring folder = systemFolder();
  if (folder.empty()) return false;
  HMODULE module = LoadLibraryW((folder + L"\\gdiplus.dll").c_str());
  if (!module) return false;
  Gdiplus g{};
  // All nine entry points are required; the first one missing releases the module and leaves
  // `libraries` untouched.
  if (!bind(module, "GdiplusStartup", g.startup) || !bind(module, "GdiplusShutdown", g.shutdown) ||
      !bind(module, "GdipCreateBitmapFromStream", g.fromStream) || !bind(module, "GdipGetImageWidth", g.width) ||
      !bind(module, "GdipGetImageHeight", g.height) || !bind(module, "GdipGetImagePixelFormat", g.pixelFormat) ||
      !bind(module, "GdipBitmapLockBits", g.lock) || !bind(module, "GdipBitmapUnlockBits", g.unlock) ||
      !bind(module, "GdipDisposeImage", g.dispose)) {
    FreeLibrary(module);
    return false;
  }
  // The module stays loaded for the program's life: the decoder may run at
  // any time.
  libraries.platformDecode = [g](std::span<const std::byte> png, cAlphaDIB& dib) {
    // GDI+ gets no picture larger than our own limits either.
    if (png.size() >= 24) {
      // Reads a big-endian 32-bit number: bytes 0, 0, 1, 0 give 256. A PNG has an 8-byte
      // signature, then the length and type of its header chunk, so the width is at 16 and the
      // height at 20.
      auto be = [&](std::size_t p) {
        return std::to_integer<std::uint32_t>(png[p]) << 24 | std::to_integer<std::uint32_t>(png[p + 1]) << 16 |
               std::to_integer<std::uint32_t>(png[p + 2]) << 8 | std::to_integer<std::uint32_t>(png[p + 3]);
      };
      if (!PictureSizeAllowed(std::int32_t(be(16)), std::int32_t(be(20)))) return false;
    }
    return decodeWithGdiplus(g, png, dib);
  };
  return true;
}

bool BindZlib(std::wstring_view dllPath, PngLibraries& libraries) {
  // Only a full path: a bare name would let the search order pick any
  // zlib.dll on the machine.
  if (dllPath.size() < 3 || (dllPath[1] != L':' && dllPath.substr(0, 2) != L"\\\\")) return false;
  // The flag makes Windows look for the DLL's own dependencies in that DLL's folder first, instead
  // of the program's.
  HMODULE module = LoadLibraryExW(std::wstring(dllPath).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!module) return false;
  using Crc32 = unsigned long (*)(unsigned long, const unsigned char*, unsigned);
  using Uncompress = int (*)(unsigned char*, unsigned long*, const unsigned char*, unsigned long);
  Crc32 crc = nullptr;
  Uncompress uncompress = nullptr;
  bool any = bind(module, "crc32", crc);
  // bind stands on the left of || so that it runs even when crc32 was found; the other way round,
  // uncompress would be skipped.
  any = bind(module, "uncompress", uncompress) || any;
  if (!any) {
    FreeLibrary(module);
    return false;
  }
  if (crc)
    libraries.crc32 = [crc](std::span<const std::byte> b) {
      return std::uint32_t(crc(0, reinterpret_cast<const unsigned char*>(b.data()), unsigned(b.size())));
    };
  if (uncompress)
    libraries.uncompress = [uncompress](std::span<std::byte> out, std::span<const std::byte> in, std::size_t& produced) {
      // `size` goes in as the room available and comes back as the bytes written, which `produced`
      // receives even when the call fails.
      unsigned long size = static_cast<unsigned long>(out.size());
      int result = uncompress(reinterpret_cast<unsigned char*>(out.data()), &size,
                              reinterpret_cast<const unsigned char*>(in.data()), static_cast<unsigned long>(in.size()));
      produced = size;
      return result == 0;
    };
  return true;
}

// Both results are ignored because either library may be absent. The set is built locally and
// moved over the shared one, so earlier entries do not survive.
void InstallPngLibraries() {
  PngLibraries libraries;
  BindGdiplus(libraries);
  std::wstring folder = platform::system().folder(platform::Folder::ProgramFolder);
  if (!folder.empty()) BindZlib(folder + L"\\zlib.dll", libraries);
  pngLibraries() = std::move(libraries);
}

}  // namespace imaging
