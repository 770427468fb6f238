#pragma once
// Whether the buttons and check boxes of a window show their whole captions:
// each caption is measured with the control's own font, as the control
// draws it (on more lines for a button that wraps its words), against the
// room inside the control's edge and focus frame, or beside a check box's
// box. The margins are generous, as the system's drawing adds its own.
//
//   for (auto& m : testing_support::captionsThatDoNotFit(form.hwnd(), L"main window")) ADD_FAILURE() << m;

#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

inline std::string captionNarrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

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
        // check box's box.
        const int room = client.right - (push ? 16 : GetSystemMetrics(SM_CXMENUCHECK) + 6);
        const int lines = client.bottom - (push ? 8 : 0);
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
  return walk.misfits;
}

}  // namespace testing_support
