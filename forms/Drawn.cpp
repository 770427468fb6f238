/*
 * The form hands each of these windowless controls a device context, and draw paints the control
 * straight onto it from fields in twips turned into pixels. The apply methods run Control::apply
 * first and then set what draw later reads. Where painting can spill past the control's own
 * rectangle, drawnRect gives the larger area. Objects selected into the context are put back
 * before they are deleted, because GDI does not delete one that is still selected.
 */
#include "forms/Drawn.h"

#include <algorithm>

#include "common/Twips.h"
#include "forms/Form.h"

namespace forms {

void Label::apply(const Props& p) {
  Control::apply(p);
  alignment_ = p.Alignment;
  transparent_ = p.BackTransparent;
  if (!p.ForeColor) fore_ = systemColour(COLOR_BTNTEXT);
}

void Label::draw(HDC dc) {
  RECT r = pixelRect();
  if (!transparent_) {
    HBRUSH b = CreateSolidBrush(resolveColour(back_));
    FillRect(dc, &r, b);
    DeleteObject(b);
  }
  // Otherwise the text call would paint a box behind the letters in the context's background
  // colour.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, enabled_ ? resolveColour(fore_) : GetSysColor(COLOR_GRAYTEXT));
  HGDIOBJ old = SelectObject(dc, fontHandle(font_));
  UINT align = alignment_ == 1 ? DT_RIGHT : alignment_ == 2 ? DT_CENTER : DT_LEFT;
  DrawTextW(dc, caption_.c_str(), -1, &r, align | (WordWrap ? DT_WORDBREAK : DT_SINGLELINE));
  SelectObject(dc, old);
}

// Walks the form's list from this label onwards and stops at the first visible, enabled control
// with a window. Other drawn controls have no window and are passed over. The search does not wrap
// round, so with nothing suitable after the label the focus stays put.
void Label::onAccessKey() {
  if (!form_) return;
  const auto& all = form_->controls();
  bool after = false;
  for (Control* c : all) {
    if (c == this) {
      after = true;
    } else if (after && c->hwnd() && c->visible() && c->enabled()) {
      c->setFocus();
      return;
    }
  }
}

void Shape::apply(const Props& p) {
  Control::apply(p);
  kind_ = p.Style;
  Filled = p.BackColor.has_value() && !p.BackTransparent;
  if (!p.ForeColor) fore_ = RGB(0, 0, 0);
}

void Shape::draw(HDC dc) {
  RECT r = pixelRect();
  if (kind_ == 1 || kind_ == 3) {  // square and circle take the shorter side, centred
    // A 100 by 60 area gives side 60: left moves in by 20 and top by 0.
    int side = std::min(r.right - r.left, r.bottom - r.top);
    r.left += (r.right - r.left - side) / 2;
    r.top += (r.bottom - r.top - side) / 2;
    r.right = r.left + side;
    r.bottom = r.top + side;
  }
  HPEN pen = CreatePen(PS_SOLID, BorderWidth, resolveColour(fore_));
  HBRUSH brush = Filled ? CreateSolidBrush(resolveColour(back_)) : nullptr;
  HGDIOBJ oldPen = SelectObject(dc, pen);
  // The stock null brush leaves the inside untouched; being a stock object, it is not deleted
  // below.
  HGDIOBJ oldBrush = SelectObject(dc, brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
  if (kind_ >= 2) Ellipse(dc, r.left, r.top, r.right, r.bottom);
  else Rectangle(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  if (brush) DeleteObject(brush);
}

RECT Shape::drawnRect() const {
  // A wide pen is centred on the outline.
  RECT r = pixelRect();
  // Only about half the pen lies outside the outline, so the full width leaves room for rounding.
  InflateRect(&r, BorderWidth, BorderWidth);
  return r;
}

RECT Line::drawnRect() const {
  int x1 = Twips::toPixels(left_), y1 = Twips::toPixels(top_);
  int x2 = x1 + Twips::toPixels(width_), y2 = y1 + Twips::toPixels(height_);
  // Width or Height may be negative, hence min and max. A level line from (5, 10) to (25, 10)
  // gives 4, 9, 27, 12, so even a flat line has an area that isn't empty.
  return RECT{std::min(x1, x2) - 1, std::min(y1, y2) - 1, std::max(x1, x2) + 2, std::max(y1, y2) + 2};
}

void Line::draw(HDC dc) {
  HPEN pen = CreatePen(PS_SOLID, 1, resolveColour(fore_));
  HGDIOBJ old = SelectObject(dc, pen);
  int x1 = Twips::toPixels(left_), y1 = Twips::toPixels(top_);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x1 + Twips::toPixels(width_), y1 + Twips::toPixels(height_));
  SelectObject(dc, old);
  DeleteObject(pen);
}

void Image::apply(const Props& p) {
  Control::apply(p);
  picture_ = p.Picture;
}

void Image::setPicture(Picture picture) {
  picture_ = std::move(picture);
  repaintArea();
}

RECT Image::drawnRect() const {
  // Unstretched, the picture keeps its own size whatever the control's.
  RECT r = pixelRect();
  if (picture_ && !Stretch) {
    // A picture 150 wide in a control 100 wide at left 10 moves right from 110 to 160; a smaller
    // picture changes nothing.
    r.right = std::max<LONG>(r.right, r.left + picture_->width);
    r.bottom = std::max<LONG>(r.bottom, r.top + picture_->height);
  }
  return r;
}

void Image::draw(HDC dc) {
  if (!picture_) return;
  RECT r = pixelRect();
  if (Stretch) drawPicture(dc, *picture_, r.left, r.top, r.right - r.left, r.bottom - r.top);
  else drawPicture(dc, *picture_, r.left, r.top);
}

void DrawnFrame::draw(HDC dc) {
  RECT r = pixelRect();
  HBRUSH fill = CreateSolidBrush(resolveColour(back_));
  FillRect(dc, &r, fill);
  HGDIOBJ oldFont = SelectObject(dc, fontHandle(font_));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  RECT box = r;
  // The top edge runs through the middle of the caption: with text 16 high it drops by 8.
  if (!caption_.empty()) box.top += tm.tmHeight / 2;
  DrawEdge(dc, &box, EDGE_ETCHED, BF_RECT);
  if (!caption_.empty()) {
    SIZE size{};
    GetTextExtentPoint32W(dc, caption_.c_str(), static_cast<int>(caption_.size()), &size);
    RECT text{r.left + 8, r.top, r.left + 8 + size.cx + 4, r.top + tm.tmHeight};
    // Wipes the etched edge behind the caption, leaving 2 pixels free on either side of the
    // centred text.
    FillRect(dc, &text, fill);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, enabled_ ? resolveColour(fore_) : GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, caption_.c_str(), -1, &text, DT_CENTER | DT_SINGLELINE);
  }
  SelectObject(dc, oldFont);
  DeleteObject(fill);
}

}  // namespace forms

