/*
 * Marks a control with a property on its own window, so its handle alone answers the question
 * later.
 */
#include "forms/EnterKey.h"

namespace forms {

namespace {
const wchar_t kTakesEnter[] = L"Zentravio.TakesEnter";
}  // namespace

void takeEnterKey(HWND control) {
  if (control) SetPropW(control, kTakesEnter, reinterpret_cast<HANDLE>(1));
}

bool takesEnterKey(HWND control) { return control && GetPropW(control, kTakesEnter) != nullptr; }

}  // namespace forms
