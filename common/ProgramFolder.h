#pragma once
// The program folder: where the running program lies, with its Lang
// subfolder and its pictures. Tests that run a program's windows in their
// own process point it at the installed folder.

#include <string>

namespace ProgramFolder {

const std::wstring& Path();
void Set(std::wstring folder);

}  // namespace ProgramFolder
