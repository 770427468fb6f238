#pragma once
// The optional PNG decoders of a Windows program: GDI+ from the system
// folder and zlib.dll from the program folder, each loaded by its full path
// and bound by name, never linked.

#include <string>
#include <string_view>

#include "suitehub/imaging/cPNGparser.h"

namespace imaging {

// GDI+ as the platform decoder; false (and nothing set) without GDI+.
bool BindGdiplus(PngLibraries& libraries);

// crc32 and uncompress from the zlib DLL at `dllPath`; each is set only
// when the DLL exports it. False when the DLL cannot be loaded.
bool BindZlib(std::wstring_view dllPath, PngLibraries& libraries);

// Binds both for every PNG load of the program: GDI+, and zlib.dll from
// the program folder.
void InstallPngLibraries();

}  // namespace imaging
