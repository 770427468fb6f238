#pragma once
// The gradient button on a form: the portable button (GradientButton.h) in
// a window of its own. The layer feeds it the window's input, routes the
// window's mouse messages through the system's subclassing so that the
// button learns when the mouse leaves, and puts image, shape, caption and
// picture on the screen.
//
//   add(cmdOptimize, {.Left = 120, .Top = 6480, .Width = 9495, .Height = 495});
//   cmdOptimize.readProperties(savedDesign);
//   cmdOptimize.button().onClick = [this] { cmdOptimize_Click(); };

#include <memory>
#include <string>

#include "forms/ButtonWindow.h"
#include "regscrub/controls/GradientButton.h"
#include "regscrub/controls/WindowRouting.h"

namespace forms {

class GradientButtonControl : public ButtonWindow<GradientButton> {
 public:
  GradientButtonControl();
  ~GradientButtonControl() override;

  void readProperties(const PropertyBag& bag) override;
  void writeProperties(PropertyBag& bag) const override;

  // The routing layer of the control's window messages.
  bool wr_Subclass(HWND window, std::int32_t userValue = 0);
  void wr_WatchMsg(HWND window, std::int32_t msg, int when);
  void wr_UnwatchMsg(HWND window, std::int32_t msg, int when);
  LRESULT wr_CallOldProc(HWND window, UINT msg, WPARAM wp, LPARAM lp);
  std::int32_t wr_UserParam(HWND window);
  void wr_UnSubclass(HWND window);
  void wr_ReleaseAll();
  // The last routing error as written to the event log ("" for none).
  const std::wstring& lastRoutingError() const { return lastError_; }

 protected:
  void apply(const Props& p) override;
  void captionChanged() override;
  void enabledChanged() override;
  void fontChanged() override;

  void ucClick() override { core_.click(); }
  void ucDblClick() override { core_.dblClick(); }
  void ucKeyDown(int key, int shift) override { core_.keyDown(key, shift); }
  void ucKeyUp(int key, int shift) override { core_.keyUp(key, shift); }
  void ucFocus(bool gained) override { core_.focusChanged(gained); }
  void ucShow(bool shown) override;
  void ucCreated() override;
  HCURSOR ucCursor() override;

  // The callback of the routing: told of the messages of its lists.
  virtual void wrOnMessage(bool before, bool& handled, LRESULT& result, HWND window, UINT msg, WPARAM wp, LPARAM lp,
                           std::int32_t& userValue);

 private:
  struct Route;
  static LRESULT CALLBACK routeProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  void reportError(std::wstring_view routine, std::wstring_view message);
  bool startRouting();
  void trackLeave();

  class Core : public GradientButton {
   public:
    explicit Core(GradientButtonControl& owner) : owner_(owner) {}

   protected:
    void notice(std::wstring_view name) override;
    std::uint32_t systemColour(int index) const override { return GetSysColor(index); }
    std::optional<std::uint32_t> hostBackColour() const override;
    std::pair<int, int> measureText(std::wstring_view text, const FontSpec& font) const override;
    void drawText(PixelCanvas& canvas, std::wstring_view text, const FontSpec& font, int x, int y,
                  std::uint32_t colour, bool disabled) override;
    void applyShape(const ShapeMask& shape) override;
    void presentNow() override;
    void trackLeave() override { owner_.trackLeave(); }
    bool systemHasTrackMouseEvent() const override;
    bool commonControlsHaveTrackMouseEvent() const override;
    bool startRouting() override { return owner_.startRouting(); }

   private:
    GradientButtonControl& owner_;
  };

  Core core_;
  RoutingTable routes_;
  bool routingWanted_ = false;
  std::wstring lastError_;
};

// Writes one error line to the application's event log.
void writeEventLogError(std::wstring_view source, std::wstring_view line);

}  // namespace forms
