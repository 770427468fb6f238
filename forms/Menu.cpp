/*
 * Keeps a menu as an ordered list of pointers to items and submenus that must outlive it. A change
 * to an item goes up through its menu to the form, if there is one, which rebuilds its menu bar; a
 * pop-up is built afresh from the current state each time.
 */
#include "forms/Menu.h"

#include "forms/Dialogs.h"
#include "forms/Form.h"

namespace forms {

void MenuItem::setCaption(std::wstring caption) {
  caption_ = std::move(caption);
  changed();
}

void MenuItem::setVisible(bool visible) {
  visible_ = visible;
  changed();
}

void MenuItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  changed();
}

void MenuItem::setChecked(bool checked) {
  checked_ = checked;
  changed();
}

void MenuItem::changed() {
  if (menu_) menu_->changed();
}

void Menu::add(MenuItem& item, std::wstring caption) {
  item.caption_ = std::move(caption);
  item.menu_ = this;
  entries_.push_back({&item});
  changed();
}

void Menu::addSeparator() {
  entries_.push_back({nullptr});
  changed();
}

void Menu::addSubmenu(Menu& submenu) {
  entries_.push_back({nullptr, &submenu});
  changed();
}

void Menu::setCaption(std::wstring caption) {
  caption_ = std::move(caption);
  changed();
}

void Menu::setVisible(bool visible) {
  visible_ = visible;
  changed();
}

void Menu::changed() {
  if (form_) form_->rebuildMenuBar();
}

void Menu::addTo(PopupMenu& menu) const {
  for (const Entry& e : entries_) {
    // Separators have no item either, so the submenu test must come first.
    if (e.submenu) {
      if (!e.submenu->visible_) continue;
      menu.beginSubmenu(e.submenu->caption_);
      e.submenu->addTo(menu);
      menu.endSubmenu();
    } else if (!e.item) {
      menu.addSeparator();
    } else if (e.item->visible_) {
      MenuItem* item = e.item;
      // The handler is looked up when the item is chosen, so an empty onClick does no harm.
      menu.addItem(item->caption_, [item] { if (item->onClick) item->onClick(); }, item->enabled_, item->checked_);
    }
  }
}

void Menu::popup(Form& owner, std::optional<POINT> at, bool centred) {
  PopupMenu menu;
  addTo(menu);
  menu.show(owner, at, centred);
}

}  // namespace forms
