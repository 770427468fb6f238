// The themed button's properties, saved form, input rules and hover test.
#include <gtest/gtest.h>

#include "TestThemeButton.h"

namespace {
constexpr std::uint32_t rgb(int r, int g, int b) { return ThemeButton::rgb(r, g, b); }
}

// Each setter is expected to send one notice under its property's name and repaint once.
TEST(ThemeButtonProperties, WritesNoticeRepaintAndTheirExtraRules) {
  TestThemeButton b;
  b.clearLog();
  // The count so far serves as a base, so only paints caused by the three setters below are
  // measured.
  int paints = b.paints();
  b.setCaptionOffsetX(7);
  b.setCaptionOffsetY(9);
  // Setting the alignment puts both caption offsets back to 0, so the 7 and 9 must go in first for
  // the reset to show. The reset sends no offset notices of its own: the list below holds three
  // names, not five.
  b.setCaptionAlignment(3);
  EXPECT_EQ(b.captionOffsetX(), 0);
  EXPECT_EQ(b.captionOffsetY(), 0);
  EXPECT_EQ(b.notices, (std::vector<std::wstring>{L"CaptionOffsetX", L"CaptionOffsetY", L"CaptionAlignment"}));
  EXPECT_EQ(b.paints(), paints + 3);

  struct Row {
    int theme;
    std::uint32_t colour;
  };
  // While the control is disabled, choosing a theme also replaces the disable colour with that
  // theme's own. Themes 1 and 6 share one colour, and so do 8 and 12.
  b.setEnabled(false);
  for (Row r : {Row{1, rgb(183, 182, 186)}, Row{3, rgb(154, 182, 200)}, Row{6, rgb(183, 182, 186)},
                Row{8, rgb(201, 199, 186)}, Row{12, rgb(201, 199, 186)}}) {
    b.setTheme(r.theme);
    EXPECT_EQ(b.captionDisableColor(), r.colour) << r.theme;
  }
  b.setEnabled(true);
  // A value that differs from the colour theme 3 gave above, so an overwrite by setTheme would
  // show.
  b.setCaptionDisableColor(1);
  b.setTheme(3);  // enabled: the colour stays
  EXPECT_EQ(b.captionDisableColor(), 1u);

  b.setRoundedValue(-4);
  EXPECT_EQ(b.roundedValue(), 1);  // the painter corrects it and keeps the correction
}

TEST(ThemeButtonProperties, IconAndOpacityChecks) {
  TestThemeButton b;
  // Refused because no source is set yet; the second attempt is refused because of the source it
  // was given. Each refusal shows one box, hence the two boxes expected below.
  b.setIcon(true);
  b.setIconSource(L"a.png");
  b.setIcon(true);
  EXPECT_FALSE(b.icon());
  ASSERT_EQ(b.boxes.size(), 2u);
  // Compared whole, spelling and line breaks included, so this text and the control's message have
  // to change together.
  EXPECT_EQ(b.boxes[0].text,
            L"Null Value!\r\n\r\nPlaese Enter Icon Image Source in IconSource.\r\nIcon Image Extention is: \r\n"
            L"*.bmp / *.gif / *.jpg / *.ico / *.png / *.wmf / *.emf / *.cur / *.jpeg\r\n\r\nFor Example:\r\n"
            L"C:\\My Pic.bmp");
  EXPECT_EQ(b.boxes[0].title, L"Theme Button 2007 Ver.1.0.0.");
  EXPECT_FALSE(b.boxes[0].error);
  const std::wstring incorrect = L"Incorrect Source!\r\n\r\nPlaese Enter Correct Source in IconSource.\r\n";
  // Only the start of the second message is compared; whatever follows it is left open.
  EXPECT_EQ(b.boxes[1].text.substr(0, incorrect.size()), incorrect);
  b.setIconSource(L"Graphics\\ln.png");
  b.setIcon(true);
  EXPECT_TRUE(b.icon());

  for (int bad : {-1, 101, 300}) {
    // Starting from 50 shows that a bad value is replaced by 100 rather than ignored. Even -1 ends
    // at 100, not at the nearer bound 0.
    b.setTransparencyICO(50);
    b.boxes.clear();
    b.setTransparencyICO(bad);
    EXPECT_EQ(b.transparencyICO(), 100) << bad;
    ASSERT_EQ(b.boxes.size(), 1u);
    EXPECT_EQ(b.boxes[0].text, L"Please Enter Between 0 TO 100 Value");
    EXPECT_EQ(b.boxes[0].title, L"suitehub");
    EXPECT_TRUE(b.boxes[0].error);
  }
}

TEST(ThemeButtonProperties, SavedFormRoundTrip) {
  TestThemeButton a;
  ThemeButton::Ambient ambient;
  ambient.font = FontSpec{L"MS Sans Serif", 9.75};
  a.placedNew(ambient);  // a new control: a white effect colour, which is not the stored default
  a.setCaption(L"Registry");
  a.setTheme(5);
  a.setIconAlignment(2);
  a.setTransparencyICO(80);
  a.setFocusDottedRect(false);
  a.setCaptionOffsetX(4);
  a.setIconSource(L"Graphics\\cat1.png");
  // The source has to be in place by now, since setIcon checks it at once.
  a.setIcon(true);
  PropertyBag bag;
  a.writeProperties(bag, ambient);
  // The bag keeps its own fixed order, not that of the setter calls: IconSource was set near the
  // end but comes second. CaptionEffectColor appears although no setter touched it, because
  // placedNew left it white. No font is stored, so the reader below is expected to end up with the
  // ambient one.
  EXPECT_EQ(bag.keys(), (std::vector<std::wstring>{L"Caption", L"IconSource", L"CaptionEffectColor", L"CaptionOffsetX",
                                                   L"Theme", L"FocusDottedRect", L"Icon", L"TransparencyICO",
                                                   L"IconAlignment"}));
  TestThemeButton b(10, 10, 1);
  // Drops what construction may have logged, so the single true below comes from readProperties.
  b.timer.clear();
  b.readProperties(bag, ambient);
  EXPECT_EQ(b.caption(), L"Registry");
  EXPECT_EQ(b.captionOffsetX(), 4);  // the alignment read after it does not reset it
  EXPECT_EQ(b.captionEffectColor(), rgb(255, 255, 255));
  EXPECT_TRUE(b.icon());
  EXPECT_EQ(b.transparencyICO(), 80);
  EXPECT_EQ(b.font(), ambient.font);
  EXPECT_EQ(b.timer, std::vector<bool>{true});
  EXPECT_TRUE(b.timerRunning());

  // A stored Icon without a usable source is refused again.
  PropertyBag broken;
  broken.write(L"Icon", true);
  broken.write(L"IconSource", std::wstring(L"x.png"));
  TestThemeButton c;
  c.readProperties(broken, ambient);
  EXPECT_FALSE(c.icon());
  EXPECT_EQ(c.boxes.size(), 1u);

  ambient.running = false;  // in a designer the hover timer does not run
  c.timer.clear();
  // An empty bag gives the stored defaults, so the effect colour becomes 200, 200, 200 and not the
  // white of a newly placed control.
  c.readProperties(PropertyBag{}, ambient);
  EXPECT_EQ(c.timer, std::vector<bool>{false});
  EXPECT_EQ(c.captionEffectColor(), rgb(200, 200, 200));
}

TEST(ThemeButtonInput, KeysMouseAndFocus) {
  TestThemeButton b;
  std::vector<std::string> events;
  b.onClick = [&] { events.push_back("click"); };
  b.onKeyDown = [&](int&, int&) { events.push_back("keydown"); };
  b.onKeyUp = [&](int&, int&) { events.push_back("keyup"); };
  b.onKeyPress = [&](int&) { events.push_back("keypress"); };
  b.onMouseDown = [&](int& button, int&, float&, float&) { events.push_back("down"); };
  b.onMouseUp = [&](int&, int&, float&, float&) { events.push_back("up"); };

  // Key 32 presses and releases the button without a click; in the list below the click comes only
  // after the keypress of 13.
  b.keyDown(32, 0);
  EXPECT_TRUE(b.isPressed());
  b.keyUp(32, 0);
  EXPECT_FALSE(b.isPressed());
  b.keyPress(13);
  EXPECT_EQ(events, (std::vector<std::string>{"keydown", "keyup", "keypress", "click"}));
  events.clear();

  b.mouseDown(2, 0, 3, 3);  // only the left button presses
  EXPECT_FALSE(b.isPressed());
  // The button number is passed by reference, so the control goes on with 2 although 1 came in.
  // This handler logs nothing, which is why three mouseDown calls leave a single "down" in the
  // list.
  b.onMouseDown = [&](int& button, int&, float&, float&) { button = 2; };  // the host may change it
  b.mouseDown(1, 0, 3, 3);
  EXPECT_FALSE(b.isPressed());
  b.onMouseDown = nullptr;
  b.mouseDown(1, 0, 3, 3);
  EXPECT_TRUE(b.isPressed());
  EXPECT_EQ(b.look(), ThemeButton::Look::Pressed);
  b.mouseUp(1, 0, 3, 3);
  // The click is delivered as a call of its own; mouseUp raised none, or the list would hold two.
  b.click();
  EXPECT_FALSE(b.isPressed());
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));

  b.focusChanged(true);
  EXPECT_EQ(b.look(), ThemeButton::Look::Focus);
  b.setEnabled(false);
  events.clear();
  b.focusChanged(false);  // a disabled control keeps its states as they were
  EXPECT_TRUE(b.hasFocus());
  b.mouseDown(1, 0, 3, 3);
  b.keyPress(13);
  b.click();
  // The key press and click handlers are still set, so an empty list shows that a disabled control
  // raises neither event.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(b.look(), ThemeButton::Look::Disabled);
}

TEST(ThemeButtonInput, HoverTimer) {
  TestThemeButton b;
  std::vector<std::string> events;
  b.onMouseEnters = [&](int x, int y) { events.push_back("enter " + std::to_string(x) + "," + std::to_string(y)); };
  b.onMouseLeaves = [&](int x, int y) { events.push_back("leave " + std::to_string(x) + "," + std::to_string(y)); };
  b.timer.clear();
  b.hoverTick(true, 100, 200);
  EXPECT_TRUE(b.isMouseOver());
  EXPECT_EQ(b.look(), ThemeButton::Look::Hover);
  // Still inside, so no second enter is raised; only a change of state raises an event.
  b.hoverTick(true, 101, 200);
  b.hoverTick(false, 400, 200);
  EXPECT_EQ(events, (std::vector<std::string>{"enter 100,200", "leave 400,200"}));
  // Three ticks, each logging a stop and then a restart, make six entries, even for the middle
  // tick that changed nothing.
  EXPECT_EQ(b.timer, (std::vector<bool>{false, true, false, true, false, true}));  // stopped while it works
  b.setEnabled(false);
  b.timer.clear();
  b.hoverTick(true, 1, 1);  // disabled: nothing, and the timer keeps running
  EXPECT_FALSE(b.isMouseOver());
  EXPECT_TRUE(b.timer.empty());
  b.ended();
  EXPECT_EQ(b.timer, std::vector<bool>{false});
}
