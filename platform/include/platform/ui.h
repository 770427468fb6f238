#pragma once
// The two places where the core meets the window system: letting pending
// window messages run inside long loops, and modal message boxes.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Lets pending window messages run. Loops call it as often as they like: it
// pumps only when input waits or some time has passed since the last pump.
void pump();
// pump() `times` times over, for a loop that owes several at once.
void pump(int times);
// The default pump's measure: true when it would empty the queue now (the
// queue was not looked at in the last 5 ms, and input waits or 30 ms have
// passed since it was last emptied). Hooks that pump in their own way use it
// to cost what the default costs.
bool pumpDue();
// Replaces what pump() does (tests use it to act in the middle of a loop);
// an empty function restores the default.
void setPumpHook(std::function<void()> hook);

// Message box styles and answers, numbered as MB_* and ID*.
inline constexpr unsigned kMbOk = 0x0;
inline constexpr unsigned kMbOkCancel = 0x1;
inline constexpr unsigned kMbYesNoCancel = 0x3;
inline constexpr unsigned kMbYesNo = 0x4;
inline constexpr unsigned kMbIconError = 0x10;
inline constexpr unsigned kMbIconQuestion = 0x20;
inline constexpr unsigned kMbIconWarning = 0x30;
inline constexpr unsigned kMbIconInformation = 0x40;
// The second button (No, Cancel) is the one Enter presses.
inline constexpr unsigned kMbDefButton2 = 0x100;
// Not a system style: the box belongs to no window, so a window that goes
// away meanwhile (a splash) does not take the unanswered box with it. It is
// kept above the program's windows instead, which do not wait for it.
inline constexpr unsigned kMbUnowned = 0x80000000u;
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

struct MessageBoxRequest {
  std::wstring text;
  std::wstring title;
  unsigned style = kMbOk;
};

// Every modal message box of the suite goes through here.
int messageBox(std::wstring_view text, std::wstring_view title, unsigned style = kMbOk);
// Answers message boxes instead of showing them; an empty function restores
// the default.
void setMessageBoxHook(std::function<int(const MessageBoxRequest&)> hook);
// The title of boxes that have none of their own: the program's title.
void setDefaultMessageTitle(std::wstring title);
const std::wstring& defaultMessageTitle();

}  // namespace platform
