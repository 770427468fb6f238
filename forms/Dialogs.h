#pragma once
// Message boxes, the common dialogs and popup menus. Every modal box goes
// through one replaceable function, so tests can answer it.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace forms {

class Form;

// A message box over the active window; the title defaults to the
// program's title.
int msgBox(std::wstring_view text, unsigned style = platform::kMbOk, std::wstring_view title = {});

struct FileDialogRequest {
  enum Kind { Open, Save, Folder } kind = Open;
  std::wstring title;
  std::wstring filter;  // "Text files|*.txt|All files|*.*"
  std::wstring initialFolder;
  std::wstring fileName;
};
// The chosen path, or nothing when the user cancelled.
std::optional<std::wstring> fileDialog(const FileDialogRequest& request);
// Answers the common dialogs instead of showing them; an empty function
// restores the default.
void setFileDialogHook(std::function<std::optional<std::wstring>(const FileDialogRequest&)> hook);

// A popup menu shown at the pointer. Items are numbered from 1 in the order
// they were added; 0 is a separator.
class PopupMenu {
 public:
  int addItem(std::wstring text, std::function<void()> onClick = {}, bool enabled = true, bool checked = false);
  void addSeparator();
  // The items added between these two calls form a submenu named `text`.
  // The submenu's name counts as an item of its own (it cannot be chosen).
  int beginSubmenu(std::wstring text);
  void endSubmenu();
  // Shows the menu at the screen point (the pointer's place when left out),
  // runs the chosen item's handler and returns its number (0 for none).
  // `centred` centres the menu horizontally on the point.
  int show(Form& owner, std::optional<POINT> at = std::nullopt, bool centred = false);
  // Chooses the item instead of showing the menu (tests); an empty function
  // restores the default.
  static void setHook(std::function<int(const std::vector<std::wstring>&)> hook);

 private:
  struct Item {
    std::wstring text;
    std::function<void()> onClick;
    bool enabled = true, checked = false, separator = false;
    int submenu = 0;  // 1 opens a submenu, -1 closes it
  };
  std::vector<Item> items_;
};

}  // namespace forms
