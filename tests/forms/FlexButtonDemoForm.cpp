/*
 * Builds a fixed-size window that shows each button type in each look at once, with two live
 * buttons and a status line below the grid. The constructor places the controls and connects the
 * live buttons' events to public counters, which tests can read. Looks that need more than a
 * caption and a style are set in onLoad, by feeding the buttons the calls that input would cause.
 */
#include "FlexButtonDemoForm.h"

#include <string>

namespace {

// At 15 twips a pixel, a cell is 100 by 28 pixels.
constexpr int kCellW = 1500, kCellH = 420, kGridLeft = 1100, kGridTop = 420;  // twips

// A 16 by 16 picture: a green disc on the mask colour, so its corners are
// transparent.
Picture discPicture() {
  auto p = std::make_shared<PictureData>();
  p->width = p->height = 16;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Doubling keeps the centre, which lies between pixels 7 and 8, in whole numbers: x runs
      // from -15 to 15 in steps of 2, and 225 is 15 squared. Corner (0, 0) gives 450 and stays
      // mask colour; (7, 7) gives 2 and is green.
      int dx = 2 * x - 15, dy = 2 * y - 15;
      p->pixels.push_back(dx * dx + dy * dy <= 225 ? FlexButton::rgb(0, 140, 60) : FlexButton::rgb(192, 192, 192));
    }
  return p;
}

}  // namespace

FlexButtonDemoForm::FlexButtonDemoForm() {
  Caption = L"FlexButton looks";
  BorderStyle = forms::Border::Fixed;
  Left = 300;  Top = 300;
  // The two extra rows and the 900 leave room for the live buttons: 420 + 16 * 420 + 900 = 8040
  // twips.
  Width = kGridLeft + kLooks * kCellW + 400;  Height = kGridTop + (kTypes + 2) * kCellH + 900;
  BackColor = FlexButton::rgb(226, 234, 244);
  const wchar_t* looks[kLooks] = {L"Up", L"Hovered", L"Down", L"Focused", L"Disabled", L"Picture", L"Toggled"};
  for (int c = 0; c < kLooks; ++c)
    add(lblLook[c], {.Left = kGridLeft + c * kCellW, .Top = 120, .Width = kCellW, .Height = 255, .Caption = looks[c],
                     .Alignment = 2, .BackTransparent = true});
  for (int t = 0; t < kTypes; ++t) {
    add(lblType[t], {.Left = 120, .Top = kGridTop + t * kCellH + 60, .Width = 900, .Height = 255,
                     .Caption = L"Type " + std::to_wstring(t + 1), .BackTransparent = true});
    for (int c = 0; c < kLooks; ++c)
      add(cmdGrid[t][c], {.Left = kGridLeft + c * kCellW + 60, .Top = kGridTop + t * kCellH, .Width = kCellW - 120,
                          .Height = kCellH - 60, .Caption = L"&Button", .Style = t + 1});
  }
  int liveTop = kGridTop + kTypes * kCellH + 240;
  add(cmdLive, {.Left = kGridLeft, .Top = liveTop, .Width = 1800, .Height = 375, .Caption = L"&Live", .Style = 3});
  add(chkLive, {.Left = kGridLeft + 2100, .Top = liveTop, .Width = 1800, .Height = 375, .Caption = L"&Toggle",
                .Style = 9});
  add(lblStatus, {.Left = kGridLeft + 4200, .Top = liveTop + 60, .Width = 4000, .Height = 255,
                  .Caption = L"Move over, press and leave the live buttons.", .BackTransparent = true});
  DefaultButton = &cmdLive;
  cmdLive.onClick = [this] { cmdLive_Click(); };
  chkLive.onClick = [this] { ++toggles; };
  cmdLive.button().onMouseOver = [this] { ++liveOvers; };
  cmdLive.button().onMouseOut = [this] { ++liveOuts; };
}

void FlexButtonDemoForm::onLoad() {
  ::Picture disc = discPicture();
  chkLive.button().setCheckBoxBehaviour(true);
  for (int t = 0; t < kTypes; ++t) {
    // Set before the move, so that pointerOver() already answers true if it is asked during it.
    cmdGrid[t][Hovered].pretendHovered = true;
    cmdGrid[t][Hovered].button().mouseMove(0, 0, 1, 1);
    // No mouseDown here is followed by a release, so the cell stays pressed.
    cmdGrid[t][Down].button().mouseDown(1, 0, 1, 1);
    // Only the button object is told, so a whole column can look focused though one window at most
    // has the keyboard.
    cmdGrid[t][Focused].button().focusChanged(true);
    cmdGrid[t][Disabled].setEnabled(false);
    cmdGrid[t][WithPicture].button().setSpecialEffect(1);
    cmdGrid[t][WithPicture].button().setPictureNormal(disc);
    cmdGrid[t][Toggled].button().setCheckBoxBehaviour(true);
    cmdGrid[t][Toggled].button().setValue(true);
  }
}

void FlexButtonDemoForm::cmdLive_Click() {
  ++liveClicks;
  lblStatus.setCaption(L"Clicked " + std::to_wstring(liveClicks) + L" times");
}
