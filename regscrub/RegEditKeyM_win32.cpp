// Moves the registry editor's key tree to a key by messages to the tree:
// each level is opened the way the keyboard opens it (so that the editor
// fills in the subkeys), and the child whose name matches is selected.
#include <string>

#include "forms/OtherProgram.h"
#include "platform/shell.h"
#include "platform/textcase.h"
#include "platform/ui.h"
#include "regscrub/RegEditKeyM_win32.h"
#include "regscrub/core/Globals.h"
#include "regscrub/core/RegEditKeyM.h"

namespace RegEditKeyM {

namespace {

constexpr wchar_t kEditorClass[] = L"RegEdit_RegEdit";

}  // namespace

void OpenKeyInRegEdit(std::wstring_view KeyPath, std::wstring_view) {
  HWND editor = forms::findProgramWindow(kEditorClass);
  if (!editor) {
    WriteLastKey(KeyPath);
    platform::ShellRequest r;
    r.operation = L"open";
    r.file = L"regedit.exe";
    platform::shell().open(r);
    editor = forms::waitForProgramWindow(kEditorClass, 10000);
  }
  if (!editor) {
    platform::messageBox(RegBrizel::LanguageTable[143], L"Error", platform::kMbOk | platform::kMbIconError);
    return;
  }
  forms::showProgramWindow(editor);
  forms::OtherProgramTree tree(editor);
  if (tree.readable()) {
    auto at = tree.root();
    std::wstring_view rest = KeyPath;
    for (std::wstring_view part = NextPart(rest); at && !part.empty(); part = NextPart(rest)) {
      tree.expand(at);
      auto child = tree.firstChild(at);
      while (child && !platform::equalsNoCase(tree.text(child), part)) child = tree.nextSibling(child);
      if (!child) break;  // the walk ends on the deepest key that exists
      at = child;
    }
    if (at) tree.select(at);
  }
  forms::activateProgramWindow(editor, tree.hwnd());
}

std::wstring SelectedKeyPath(HWND editor) {
  forms::OtherProgramTree tree(editor);
  if (!tree.readable()) return {};
  std::wstring path;
  for (auto at = tree.selected(); at; at = tree.parent(at)) {
    if (!tree.parent(at)) break;  // the top item ("My Computer") is not part of the path
    std::wstring name = tree.text(at);
    path = path.empty() ? name : name + L"\\" + path;
  }
  return path;
}

}  // namespace RegEditKeyM
