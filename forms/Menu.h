#pragma once
// Menus of a form: drop-down menus in the form's menu bar, whose items are
// typed members of the form like its controls. The same menu can also pop
// up at the pointer. Items can be hidden, greyed, checked or renamed at any
// time; the menu bar follows at once.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace forms {

class Form;
class Menu;
class PopupMenu;

class MenuItem {
 public:
  MenuItem() = default;
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  std::function<void()> onClick;

  const std::wstring& caption() const { return caption_; }
  void setCaption(std::wstring caption);
  bool visible() const { return visible_; }
  void setVisible(bool visible);
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool checked() const { return checked_; }
  void setChecked(bool checked);
  // The WM_COMMAND identifier of the item in its form's menu bar, 0 while
  // it is not on a shown menu bar.
  int commandId() const { return commandId_; }

 private:
  friend class Menu;
  friend class Form;
  void changed();
  std::wstring caption_;
  bool visible_ = true, enabled_ = true, checked_ = false;
  Menu* menu_ = nullptr;
  int commandId_ = 0;
};

class Menu {
 public:
  Menu() = default;
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  // Items appear in the order they were added.
  void add(MenuItem& item, std::wstring caption);
  void addSeparator();
  // A menu inside this one, shown under its own caption when this menu pops
  // up. (A menu bar leaves such entries out.)
  void addSubmenu(Menu& submenu);
  const std::wstring& caption() const { return caption_; }
  void setCaption(std::wstring caption);
  bool visible() const { return visible_; }
  void setVisible(bool visible);

  // Pops the menu up at the screen point (the pointer's place when left
  // out) and runs the chosen item's handler. Hidden items are left out;
  // tests answer it through PopupMenu's hook.
  // `centred` centres the menu horizontally on the point.
  void popup(Form& owner, std::optional<POINT> at = std::nullopt, bool centred = false);

 private:
  friend class MenuItem;
  friend class Form;
  void changed();
  struct Entry {
    MenuItem* item;  // nullptr for a separator or a submenu
    Menu* submenu = nullptr;
  };
  void addTo(PopupMenu& menu) const;
  std::vector<Entry> entries_;
  std::wstring caption_;
  bool visible_ = true;
  Form* form_ = nullptr;
};

}  // namespace forms
