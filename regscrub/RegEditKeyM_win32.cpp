// Moves the registry editor's key tree to a key by messages to the tree:
// each level is opened the way the keyboard opens it (so that the editor
// fills in the subkeys), and the child whose name matches is selected. With
// a value name, the value is then selected in the editor's value list.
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
// How long the editor may take to list the values of the key it shows.
constexpr DWORD kValueListWaitMs = 1500;

// The row of the value list that shows the value; "@" is the key's default
// value, which the editor lists first. -1 when it is not listed.
int valueRow(forms::OtherProgramList& list, std::wstring_view valueName) {
  const int rows = list.count();
  if (valueName == L"@") return rows > 0 ? 0 : -1;
  for (int row = 0; row < rows; ++row)
    if (platform::equalsNoCase(list.text(row), valueName)) return row;
  return -1;
}

// Selects the value in the editor's value list once the editor lists it;
// a value that does not come leaves the first row selected, as the Home key
// would. Returns the list, which then takes the keyboard.
HWND showValue(HWND editor, std::wstring_view valueName) {
  forms::OtherProgramList list(editor);
  if (!list.readable()) return nullptr;
  int row = valueRow(list, valueName);
  for (DWORD waited = 0; row < 0 && waited < kValueListWaitMs; waited += 50) {
    Sleep(50);
    row = valueRow(list, valueName);
  }
  list.select(row >= 0 ? row : 0);
  return list.hwnd();
}

}  // namespace

void OpenKeyInRegEdit(std::wstring_view KeyPath, std::wstring_view ValueName) {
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
  bool reached = false;
  if (tree.readable()) {
    auto at = tree.root();
    std::wstring_view rest = KeyPath;
    reached = true;
    for (std::wstring_view part = NextPart(rest); at && !part.empty(); part = NextPart(rest)) {
      tree.expand(at);
      auto child = tree.firstChild(at);
      while (child && !platform::equalsNoCase(tree.text(child), part)) child = tree.nextSibling(child);
      if (!child) {
        reached = false;  // the walk ends on the deepest key that exists
        break;
      }
      at = child;
    }
    if (at) tree.select(at);
  }
  HWND focus = tree.hwnd();
  // A value is looked for only in the key itself: a value of the same name
  // in a key above it is another value.
  if (reached && !ValueName.empty())
    if (HWND list = showValue(editor, ValueName)) focus = list;
  forms::activateProgramWindow(editor, focus);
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

std::wstring SelectedValueName(HWND editor) {
  forms::OtherProgramList list(editor);
  const int row = list.selected();
  return row < 0 ? std::wstring() : list.text(row);
}

}  // namespace RegEditKeyM
