#include "suitehub/core/LaunchTable.h"

#include "common/CheckPathExistM.h"
#include "common/ShellModuleM.h"

namespace LaunchTable {

std::wstring_view ProgramOf(int category, int row) {
  if (category < 1 || category > kCategories || row < 1 || row > kRows) return {};
  return kPrograms[row - 1][category - 1];
}

void StartProgram(std::wstring_view programFolder, std::wstring_view file) {
  if (file.empty()) return;
  const std::wstring path = std::wstring(programFolder) + L"\\" + std::wstring(file);
  // The shell would show an error box of its own for a file that is not
  // there; a tool that is not installed simply does not start.
  if (!CheckPathExistM::CheckPathExist(path)) return;
  ShellModuleM::ShellOpen(path, L"");
}

}  // namespace LaunchTable
