#pragma once
// The popup menus of the scan window's two result lists: the Options menu
// of the fix list (check or uncheck one row or all, show the row's key in
// the registry editor) and the one-item menu of the found-errors list. Their
// captions come from the language table the first time a menu is used and
// stay as they were then.

#include "forms/CommonControls.h"
#include "forms/Form.h"

namespace MenuForm {

void PopupOptions(forms::Form& owner, forms::ListView& FixLV);
void PopupJumpRegEdit(forms::Form& owner, forms::ListView& lvwRegErrors);

}  // namespace MenuForm
