#pragma once
// Message boxes, the common dialogs and popup menus. Every modal box goes
// through one replaceable function, so tests can answer it.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/Graphics.h"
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
  // Added to a typed name that has no extension ("txt"); none when empty.
  std::wstring defaultExtension;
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
  // The picture-column look: the menu draws its items itself, 150 pixels
  // wide and 22 high, each with its picture (magenta is see-through) in a
  // light column at the left; the item under the pointer gets a blue-grey
  // box and its picture stands out with a shadow.
  bool PictureColumn = false;

  int addItem(std::wstring text, std::function<void()> onClick = {}, bool enabled = true, bool checked = false,
              ::Picture picture = nullptr);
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
    ::Picture picture;
  };
  friend bool measureMenuItem(MEASUREITEMSTRUCT& m);
  friend bool drawMenuItem(const DRAWITEMSTRUCT& d);
  std::vector<Item> items_;
};

// The owner window's part of the picture-column look: true when the
// message was for such an item and has been handled.
bool measureMenuItem(MEASUREITEMSTRUCT& m);
bool drawMenuItem(const DRAWITEMSTRUCT& d);

}  // namespace forms
