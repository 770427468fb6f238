#pragma once
// Whether the buttons and check boxes of a window show their whole captions:
// each caption is measured with the control's own font, as the control
// draws it (on more lines for a button that wraps its words), against the
// room inside the control's edge and focus frame, or beside a check box's
// box. The margins are generous, as the system's drawing adds its own.
// Likewise every column heading of a list view against its column's width
// less the header's margins, the longest number of a number box, and the
// shown captions of the form's drawn labels against their own size.
//
//   testing_support::expectCaptionsFit(form.hwnd(), L"main window");

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "forms/Drawn.h"
#include "forms/DrawnXPButton.h"
#include "forms/Form.h"
#include "forms/Graphics.h"

#include <string>
#include <vector>

namespace testing_support {

inline std::string captionNarrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// The headings of a list view that do not fit their columns.
inline void headingsThatDoNotFit(HWND list, const std::wstring& formName, std::vector<std::string>& misfits) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  if (!header || (GetWindowLongPtrW(list, GWL_STYLE) & LVS_NOCOLUMNHEADER)) return;
  const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  HDC dc = GetDC(header);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(header, WM_GETFONT, 0, 0)));
  for (int c = 0; c < columns; ++c) {
    wchar_t text[256] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_WIDTH;
    item.pszText = text;
    item.cchTextMax = 256;
    if (!SendMessageW(header, HDM_GETITEMW, c, reinterpret_cast<LPARAM>(&item)) || !*text) continue;
    // The header leaves three edges of margin on either side of the text.
    const int room = item.cxy - 6 * GetSystemMetrics(SM_CXEDGE);
    SIZE need{};
    GetTextExtentPoint32W(dc, text, lstrlenW(text), &need);
    if (need.cx > room)
      misfits.push_back(captionNarrow(formName) + ": column heading \"" + captionNarrow(text) + "\" needs " +
                        std::to_string(need.cx) + ", has " + std::to_string(room));
  }
  SelectObject(dc, old);
  ReleaseDC(header, dc);
}

// A number box (digits only, a few at most) that cannot show its longest
// number whole inside its margins.
inline void numberBoxThatDoesNotFit(HWND edit, const std::wstring& formName, std::vector<std::string>& misfits) {
  if (!(GetWindowLongPtrW(edit, GWL_STYLE) & ES_NUMBER)) return;
  const int limit = static_cast<int>(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0));
  if (limit <= 0 || limit > 12) return;
  RECT client;
  GetClientRect(edit, &client);
  const DWORD margins = static_cast<DWORD>(SendMessageW(edit, EM_GETMARGINS, 0, 0));
  const int room = client.right - LOWORD(margins) - HIWORD(margins) - 2;
  const std::wstring longest(static_cast<std::size_t>(limit), L'0');
  HDC dc = GetDC(edit);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
  SIZE need{};
  GetTextExtentPoint32W(dc, longest.c_str(), limit, &need);
  SelectObject(dc, old);
  ReleaseDC(edit, dc);
  if (need.cx > room)
    misfits.push_back(captionNarrow(formName) + ": a number box of " + std::to_string(limit) + " digits needs " +
                      std::to_string(need.cx) + ", has " + std::to_string(room));
}

// The drawn labels of a form whose captions need more room than they have:
// wider than the label on one line, or more lines than its height holds.
inline void labelsThatDoNotFit(HWND form, const std::wstring& formName, std::vector<std::string>& misfits) {
  const forms::Form* owner = forms::Form::fromWindow(form);
  if (!owner) return;
  HDC dc = GetDC(form);
  for (const forms::Control* c : owner->controls()) {
    // A drawn XP button wraps its caption inside its frame, as the
    // system's push buttons do with more lines.
    if (const auto* drawn = dynamic_cast<const forms::DrawnXPButton*>(c)) {
      if (!drawn->visible() || drawn->caption().empty()) continue;
      RECT box = drawn->pixelRect();
      const int room = box.right - box.left - 8, lines = box.bottom - box.top - 4;
      HGDIOBJ old = SelectObject(dc, forms::fontHandle(drawn->font()));
      RECT need{0, 0, room, 0};
      DrawTextW(dc, drawn->caption().c_str(), -1, &need, DT_CALCRECT | DT_WORDBREAK);
      SelectObject(dc, old);
      if (need.right > room || need.bottom > lines)
        misfits.push_back(captionNarrow(formName) + ": button \"" + captionNarrow(drawn->caption()) + "\" needs " +
                          std::to_string(need.right) + "x" + std::to_string(need.bottom) + ", has " +
                          std::to_string(room) + "x" + std::to_string(lines));
      continue;
    }
    const auto* label = dynamic_cast<const forms::Label*>(c);
    if (!label || !label->visible() || label->caption().empty()) continue;
    RECT box = label->pixelRect();
    const int width = box.right - box.left, height = box.bottom - box.top;
    HGDIOBJ old = SelectObject(dc, forms::fontHandle(label->font()));
    RECT need{0, 0, width, 0};
    DrawTextW(dc, label->caption().c_str(), -1, &need, DT_CALCRECT | (label->WordWrap ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    if (need.right > width + 1 || need.bottom > height + 2)
      misfits.push_back(captionNarrow(formName) + ": label \"" + captionNarrow(label->caption()) + "\" needs " +
                        std::to_string(need.right) + "x" + std::to_string(need.bottom) + ", has " +
                        std::to_string(width) + "x" + std::to_string(height));
  }
  ReleaseDC(form, dc);
}

// What does not fit, one line per control: the window's name, the caption,
// the room it needs and the room it has.
inline std::vector<std::string> captionsThatDoNotFit(HWND form, const std::wstring& formName) {
  struct Walk {
    std::wstring formName;
    std::vector<std::string> misfits;
  } walk{formName, {}};
  EnumChildWindows(
      form,
      [](HWND h, LPARAM lp) -> BOOL {
        auto& w = *reinterpret_cast<Walk*>(lp);
        wchar_t cls[32] = {};
        GetClassNameW(h, cls, 32);
        if (_wcsicmp(cls, WC_LISTVIEWW) == 0) headingsThatDoNotFit(h, w.formName, w.misfits);
        if (_wcsicmp(cls, L"Edit") == 0) numberBoxThatDoesNotFit(h, w.formName, w.misfits);
        if (_wcsicmp(cls, L"Button") != 0) return TRUE;
        const LONG style = static_cast<LONG>(GetWindowLongPtrW(h, GWL_STYLE));
        const LONG kind = style & BS_TYPEMASK;
        const bool push = kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
        const bool box = kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
                         kind == BS_AUTO3STATE || kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
        if (!push && !box) return TRUE;
        wchar_t text[512] = {};
        GetWindowTextW(h, text, 512);
        if (!*text) return TRUE;
        RECT client;
        GetClientRect(h, &client);
        // The room inside a push button's edge and focus frame, or beside a
        // check box's box. A symbol button (a close box, say) is smaller
        // than the generous margins: its edges alone are its margins.
        const bool symbol = push && (client.right < 24 || client.bottom < 24);
        const int room = client.right - (symbol ? 4 : push ? 16 : GetSystemMetrics(SM_CXMENUCHECK) + 6);
        const int lines = client.bottom - (symbol ? 4 : push ? 8 : 0);
        HDC dc = GetDC(h);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)));
        RECT need{0, 0, room, 0};
        const UINT wrap = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
        DrawTextW(dc, text, -1, &need, DT_CALCRECT | wrap);
        SelectObject(dc, old);
        ReleaseDC(h, dc);
        if (need.right > room || need.bottom > lines)
          w.misfits.push_back(captionNarrow(w.formName) + ": \"" + captionNarrow(text) + "\" needs " +
                              std::to_string(need.right) + "x" + std::to_string(need.bottom) + ", has " +
                              std::to_string(room) + "x" + std::to_string(lines));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&walk));
  labelsThatDoNotFit(form, formName, walk.misfits);
  return walk.misfits;
}

// One failure for each caption or heading of the window that does not fit.
inline void expectCaptionsFit(HWND form, const std::wstring& formName) {
  for (auto& m : captionsThatDoNotFit(form, formName)) ADD_FAILURE() << m;
}

}  // namespace testing_support
