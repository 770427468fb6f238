// The gradient button's properties, saved form and input rules.
#include <gtest/gtest.h>

#include "TestGradientButton.h"

namespace {
// Forwards to the control's own packing, so the expected colours below share the class's channel
// order.
constexpr std::uint32_t rgb(int r, int g, int b) { return GradientButton::rgb(r, g, b); }
}

// A scheme number fills all four colours at once. Setting one colour by hand breaks that link, and
// the stored scheme falls back to 0.
TEST(GradientButtonProperties, SchemesSetTheFourColoursUntilOneChangesByHand) {
  TestGradientButton b;
  b.setColorScheme(3);
  EXPECT_EQ(b.colorButtonUp(), 0x800000u);
  EXPECT_EQ(b.colorButtonHover(), 0xA00000u);
  EXPECT_EQ(b.colorButtonDown(), 0xF00000u);
  EXPECT_EQ(b.colorBright(), 0xFF0000u);
  EXPECT_EQ(b.colorScheme(), 3);
  b.setColorButtonUp(0x123456);
  EXPECT_EQ(b.colorScheme(), 0);

  struct Row {
    int scheme;
    std::uint32_t up, hover, down, bright;
  };
  // Scheme 3 was checked above, so the rows cover the other five. The order matters: the last row
  // leaves scheme 6 in place, and the check after scheme 7 expects its 0x008080 still there.
  for (Row r : {Row{1, 0xD06720, 0xE99950, 0xA06710, 0xFFEDB0}, Row{2, 0xD09060, 0xE06000, 0xA98050, 0xFFFAFA},
                Row{4, 0x000080, 0x0000A0, 0x0000F0, 0x0000FF}, Row{5, 0x008000, 0x00A000, 0x00C000, 0x00FF00},
                Row{6, 0x008080, 0x00A0A0, 0x00C0C0, 0x00FFFF}}) {
    b.setColorScheme(r.scheme);
    EXPECT_EQ(b.colorButtonUp(), r.up) << r.scheme;
    EXPECT_EQ(b.colorButtonHover(), r.hover) << r.scheme;
    EXPECT_EQ(b.colorButtonDown(), r.down) << r.scheme;
    EXPECT_EQ(b.colorBright(), r.bright) << r.scheme;
  }
  b.notices.clear();
  b.setColorScheme(7);  // not a scheme: stored, no colour changes
  EXPECT_EQ(b.colorScheme(), 7);
  EXPECT_EQ(b.colorButtonUp(), 0x008080u);
  EXPECT_EQ(b.notices, std::vector<std::wstring>{L"m_ColorScheme"});
}

// Schemes 2 and 4 differ in all four colours, so each colour setter has a real change to report.
// The scheme's own notice comes twice, before the colours and again after them.
TEST(GradientButtonProperties, SchemeChangeGivesEachColourItsNotice) {
  TestGradientButton b;
  b.setColorScheme(2);
  b.notices.clear();
  b.setColorScheme(4);
  EXPECT_EQ(b.notices, (std::vector<std::wstring>{L"m_ColorScheme", L"m_ColorButtonUp", L"m_ColorButtonHover",
                                                  L"m_ColorButtonDown", L"m_ColorBright", L"m_ColorScheme"}));
}

TEST(GradientButtonProperties, ClampsAndUnchangedValues) {
  TestGradientButton b(100, 30, 2);
  // The setter limits the value to -100 through 100, so 250 becomes 100 and -250 becomes -100.
  // Loading a saved value skips this limit.
  b.setBorderBrightness(250);
  EXPECT_EQ(b.borderBrightness(), 100);
  b.setBorderBrightness(-250);
  EXPECT_EQ(b.borderBrightness(), -100);
  b.notices.clear();
  int before = b.redraws();
  // The style is already 2 and the alignment already 0. Setting an equal value must raise no
  // notice and cost no redraw.
  b.setStyle(2);
  b.setPictureAlignment(0);
  EXPECT_TRUE(b.notices.empty());
  EXPECT_EQ(b.redraws(), before);
  b.setIconHighLite(true);  // notice only
  EXPECT_EQ(b.redraws(), before);
  EXPECT_EQ(b.notices, std::vector<std::wstring>{L"IconHighLite"});

  // The percentage is passed by reference and limited in place: 150 comes back as 100, which
  // yields the second colour whole.
  int p = 150;
  EXPECT_EQ(b.BlendColors(rgb(0, 0, 0), rgb(200, 100, 50), p), rgb(200, 100, 50));
  EXPECT_EQ(p, 100);
  p = 33;
  // The step between the colours is truncated, not the result. Red moves 255 * 33 / 100 = 84.15,
  // cut to 84, giving 171; green moves 80.85, cut to 80, giving 175; blue moves 18.15, cut to 18,
  // giving 237.
  EXPECT_EQ(b.BlendColors(rgb(255, 255, 255), rgb(0, 10, 200), p), rgb(171, 175, 237));  // truncating
  int r, g, bl;
  // With the system flag set, 15 is an index to look up, not a packed colour to take apart.
  b.GetRGB(r, g, bl, GradientButton::kSystemColour | 15);
  EXPECT_EQ(std::tuple(r, g, bl), std::tuple(212, 208, 200));
}

// The states drawn in these tests are 0 plain, 1 pressed, 2 focus, 3 hover and 4 checked. While
// the button is checked, entering, pressing and focusing it must all still draw 4.
TEST(GradientButtonProperties, CheckedWinsOverEveryLook) {
  TestGradientButton b;
  b.setChecked(true);
  EXPECT_EQ(b.lastState(), 4);
  b.mouseEntered();
  EXPECT_EQ(b.lastState(), 4);
  b.mouseDown(1, 0, 5, 5);
  EXPECT_EQ(b.lastState(), 4);
  b.focusChanged(true);
  EXPECT_EQ(b.lastState(), 4);
  b.setChecked(false);  // the mouse is still over it
  // The control also has the focus by now, so 3 shows that hover outranks the focus look.
  EXPECT_EQ(b.lastState(), 3);
  b.notices.clear();
  b.click();
  EXPECT_FALSE(b.checked());  // a click never toggles
}

TEST(GradientButtonProperties, SavedFormAndDefaults) {
  TestGradientButton empty;
  GradientButton::Ambient ambient;
  ambient.font = FontSpec{L"Tahoma", 8.25};
  // With an empty bag every property checked here falls back to its default, and the font comes
  // from the ambient settings. The default colours are a set of their own: 0xE99950 is the up
  // colour here but the hover colour in scheme 1.
  empty.readProperties(PropertyBag{}, ambient);
  EXPECT_EQ(empty.caption(), L"GradientButton");
  EXPECT_EQ(empty.font(), ambient.font);
  EXPECT_EQ(empty.colorButtonUp(), 0xE99950u);
  EXPECT_EQ(empty.colorButtonHover(), 0xFFC090u);
  EXPECT_EQ(empty.colorBright(), 0xFFEDB0u);
  EXPECT_EQ(empty.iconHighLiteColor(), 0x00FF00u);
  EXPECT_TRUE(empty.enabled());
  EXPECT_EQ(empty.mousePointer(), 1);

  // netboost's button, as designed.
  TestGradientButton a;
  a.setFont(FontSpec{L"Tahoma", 14.25, true});
  a.setCaption(L"Optimize and speed up Internet-Network Connections");
  a.setForeColor(16777215);
  a.setCaptionHighLite(true);
  a.setCaptionHighLiteColor(14737632);
  a.setIconHighLiteColor(3977354);
  a.setPictureAlignment(2);
  a.setStyle(2);
  a.setColorScheme(4);
  a.setBorderBrightness(250);
  a.setDisplayHand(true);
  PropertyBag bag;
  a.writeProperties(bag, ambient);
  // The keys are compared in the order they were written, so reordering the writes fails this test
  // as well. Checked is saved although it was never set here.
  EXPECT_EQ(bag.keys(), (std::vector<std::wstring>{L"Font", L"Caption", L"IconHighLiteColor", L"CaptionHighLite",
                                                   L"CaptionHighLiteColor", L"ForeColor", L"PictureAlignment",
                                                   L"Style", L"Checked", L"ColorButtonHover", L"ColorButtonUp",
                                                   L"ColorButtonDown", L"BorderBrightness", L"ColorBright",
                                                   L"DisplayHand", L"ColorScheme"}));
  // Saved values come back as they were, with no clamp and no scheme applied.
  bag.write(L"BorderBrightness", std::int32_t{250});
  // This colour disagrees with the saved scheme 4 on purpose. Loading through the scheme setter
  // would bring back 0x000080, and loading through the colour setter would reset the scheme to 0.
  bag.write(L"ColorButtonUp", std::int32_t{0x010203});
  TestGradientButton c;
  c.readProperties(bag, ambient);
  EXPECT_EQ(c.borderBrightness(), 250);
  EXPECT_EQ(c.colorButtonUp(), 0x010203u);
  EXPECT_EQ(c.colorScheme(), 4);
  EXPECT_EQ(c.caption(), a.caption());
  EXPECT_EQ(c.font(), a.font());
  EXPECT_EQ(c.style(), 2);
  // DisplayHand was saved as true, which moves the pointer from its default 1 to 99.
  EXPECT_EQ(c.mousePointer(), 99);
  EXPECT_TRUE(c.trackingAvailable());
  EXPECT_TRUE(c.useSystemTrack());
}

TEST(GradientButtonProperties, NewControlWhileDesigningOrRunning) {
  // Derives from the control itself rather than the test subclass, so what is checked comes from
  // construction and placedNew alone.
  struct Fresh : GradientButton {
    using GradientButton::GradientButton;
  };
  Fresh designed;
  designed.placedNew({FontSpec{}, false, L"cmdGo"});
  EXPECT_EQ(designed.caption(), L"cmdGo");
  EXPECT_EQ(designed.colorButtonUp(), 0xE99950u);
  EXPECT_TRUE(designed.enabled());
  EXPECT_TRUE(designed.ready());
  Fresh running;
  // The flag now says the control is running. placedNew then leaves the up colour at 0 and the
  // control disabled, without the defaults a design-time placement receives.
  running.placedNew({FontSpec{}, true, L"cmdGo"});
  EXPECT_EQ(running.colorButtonUp(), 0u);
  EXPECT_FALSE(running.enabled());
  EXPECT_FALSE(running.trackingAvailable());
}

TEST(GradientButtonInput, PressReleaseEnterAndDrag) {
  TestGradientButton b;
  std::vector<std::string> events;
  b.onClick = [&] { events.push_back("click"); };
  b.onMouseDown = [&](int&, int&, float&, float&) { events.push_back("down"); };
  b.onMouseUp = [&](int&, int&, float&, float&) { events.push_back("up"); };
  b.onMouseMove = [&](int&, int&, float&, float&) { events.push_back("move"); };

  // Key 13, Enter, acts as a mouse press: it raises the down and up events and draws the pressed
  // look, but raises no click.
  b.keyDown(13, 0);
  EXPECT_EQ(b.lastState(), 1);
  b.keyUp(13, 0);
  EXPECT_EQ(b.lastState(), 2);  // pressing gives the focus look afterwards
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
  b.keyDown(32, 0);  // no other key presses it
  EXPECT_EQ(b.lastState(), 2);

  b.mouseDown(1, 0, 10, 10);
  b.mouseMove(2, 0, 150, 10);  // right button: the look stays
  EXPECT_EQ(b.lastState(), 1);
  b.mouseMove(1, 0, 150, 10);
  EXPECT_EQ(b.lastState(), 0);
  // Coming back inside with the button still held does not restore the pressed look that dragging
  // out removed.
  b.mouseMove(1, 0, 100, 30);  // the right and bottom edges still count as inside
  EXPECT_EQ(b.lastState(), 0);
  b.mouseUp(1, 0, 150, 10);
  EXPECT_EQ(b.lastState(), 2);
  b.click();
  // A double click draws the pressed look but adds nothing to the list, so the last event is still
  // the click before it.
  b.dblClick();
  EXPECT_EQ(b.lastState(), 1);
  EXPECT_EQ(events.back(), "click");
}

TEST(GradientButtonInput, HoverThroughRoutedMessages) {
  TestGradientButton b;
  int enters = 0, leaves = 0;
  b.onMouseEnter = [&] { ++enters; };
  b.onMouseLeave = [&] { ++leaves; };
  b.routedMouseMove(1, 10, 10);  // left button held: no hover
  b.routedMouseMove(0, 0, 10);   // column 0 does not count
  b.routedMouseMove(0, 10, 0);
  // Column 100 is outside here, although mouseMove counts the same edge as inside.
  b.routedMouseMove(0, 100, 10);
  EXPECT_EQ(enters, 0);
  EXPECT_FALSE(b.mouseOver());
  // The first point that counts raises one enter event, asks once for a leave notice and draws the
  // hover look.
  b.routedMouseMove(0, 1, 1);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(b.tracks, 1);
  EXPECT_EQ(b.lastState(), 3);
  b.routedMouseMove(0, 5, 5);  // already over: no second request
  EXPECT_EQ(b.tracks, 1);
  b.focusChanged(true);  // hovered: the hover look stays
  EXPECT_EQ(b.lastState(), 3);
  b.routedMouseLeave();
  EXPECT_EQ(leaves, 1);
  // The focus gained during the hover was remembered and shows once the mouse leaves.
  EXPECT_EQ(b.lastState(), 2);
  b.focusChanged(false);
  b.routedMouseMove(0, 5, 5);
  b.routedMouseLeave();
  EXPECT_EQ(b.lastState(), 0);
  // A leave notice uses up its request, so the second entry has to ask again.
  EXPECT_EQ(b.tracks, 2);
}

TEST(GradientButtonInput, DisabledControlRaisesNothingButHovers) {
  TestGradientButton b;
  int events = 0;
  // All five handlers share one counter, so a single zero check covers them.
  b.onClick = b.onDblClick = [&] { ++events; };
  b.onMouseDown = b.onMouseUp = b.onMouseMove = [&](int&, int&, float&, float&) { ++events; };
  b.setEnabled(false);
  b.mouseDown(1, 0, 5, 5);
  b.mouseMove(1, 0, 500, 5);
  b.mouseUp(1, 0, 5, 5);
  b.click();
  b.dblClick();
  EXPECT_EQ(events, 0);
  EXPECT_EQ(b.lastState(), 0);
  // Focus is recorded while disabled but not drawn. Hovering still draws 3, and leaving then shows
  // the focus look 2 that was held back here.
  b.focusChanged(true);
  EXPECT_TRUE(b.hasFocus());
  EXPECT_EQ(b.lastState(), 0);
  b.routedMouseMove(0, 5, 5);
  EXPECT_EQ(b.lastState(), 3);
  b.routedMouseLeave();
  EXPECT_EQ(b.lastState(), 2);
  b.focusChanged(false);
  EXPECT_FALSE(b.hasFocus());
}

TEST(GradientButtonInput, NoLeaveNoticeMeansNoRouting) {
  struct NoTrack : TestGradientButton {
    bool systemHasTrackMouseEvent() const override { return false; }
    bool commonControlsHaveTrackMouseEvent() const override { return cc; }
    bool cc = false;
  };
  NoTrack a;
  // Reading the properties repeats the search for a tracking function, so one object can go
  // through all three cases.
  a.readProperties(PropertyBag{}, GradientButton::Ambient{});
  EXPECT_FALSE(a.trackingAvailable());
  a.cc = true;
  a.readProperties(PropertyBag{}, GradientButton::Ambient{});
  EXPECT_TRUE(a.trackingAvailable());
  // The common controls' function serves as the fallback when the system has none.
  EXPECT_FALSE(a.useSystemTrack());
  a.routingWorks = false;  // a failed routing leaves the control without hover tracking
  a.readProperties(PropertyBag{}, GradientButton::Ambient{});
  EXPECT_FALSE(a.trackingAvailable());
}
