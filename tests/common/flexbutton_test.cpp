// The button's state machine, access keys and saved properties.
#include <gtest/gtest.h>

#include "TestButton.h"

namespace {

enum Look { Up, HoverUp, Down };

// What the last paint showed, read back from the image: type 8 draws its
// outer bevel only while hovered or pressed, and the two bevels differ in
// which corner is light.
Look lookOf(const TestButton& b) {
  const auto& c = b.colours();
  if (b.pixel(5, 0) == c.HighlightRGB) return HoverUp;
  if (b.pixel(5, 0) == c.ShadowRGB) return Down;
  return Up;
}

struct Events {
  int clicks = 0, overs = 0, outs = 0;
  void attach(TestButton& b) {
    b.onClick = [this] { ++clicks; };
    b.onMouseOver = [this] { ++overs; };
    b.onMouseOut = [this] { ++outs; };
  }
};

}  // namespace

TEST(FlexButtonInput, HoverPressAndRelease) {
  TestButton b(75, 25, 8);
  Events e;
  e.attach(b);
  b.mouseMove(0, 0, 5, 5);
  EXPECT_TRUE(b.hovered());
  EXPECT_TRUE(b.overTimerRunning());
  EXPECT_EQ(lookOf(b), HoverUp);
  EXPECT_EQ(e.overs, 1);
  b.mouseDown(1, 0, 5, 5);
  EXPECT_EQ(lookOf(b), Down);
  b.mouseUp(1, 0, 5, 5);
  b.clickNotice();
  EXPECT_EQ(lookOf(b), HoverUp);  // still over it: the hover look
  EXPECT_EQ(e.clicks, 1);
  EXPECT_EQ(b.presents, 1);  // shown up before the host handles the click
  b.mouseMove(0, 0, 6, 5);
  EXPECT_EQ(e.overs, 1);  // no second MouseOver without a move while pressed
  b.inside = false;
  b.overTimerTick();
  EXPECT_FALSE(b.hovered());
  EXPECT_FALSE(b.overTimerRunning());
  EXPECT_EQ(lookOf(b), Up);
  EXPECT_EQ(e.outs, 1);
}

TEST(FlexButtonInput, DragOutAndBack) {
  TestButton b(75, 25, 8);
  Events e;
  e.attach(b);
  b.mouseMove(0, 0, 5, 5);
  b.mouseDown(1, 0, 5, 5);
  b.mouseMove(1, 0, 8, 5);  // moving while pressed: the down look, hover dropped
  EXPECT_EQ(lookOf(b), Down);
  EXPECT_FALSE(b.hovered());
  b.inside = false;
  b.mouseMove(1, 0, 90, 5);
  EXPECT_EQ(lookOf(b), Up);
  b.overTimerTick();  // the timer sees it leave while the button is held
  EXPECT_EQ(e.outs, 1);
  b.inside = true;
  b.mouseMove(1, 0, 8, 5);
  EXPECT_EQ(lookOf(b), Down);
  b.inside = false;
  b.mouseMove(1, 0, 90, 5);
  b.mouseUp(1, 0, 90, 5);  // released outside: no click notice comes
  EXPECT_EQ(e.clicks, 0);
  EXPECT_EQ(lookOf(b), Up);
  b.inside = true;
  b.mouseMove(0, 0, 8, 5);  // the next plain move hovers again
  EXPECT_EQ(e.overs, 2);
}

TEST(FlexButtonInput, RightAndMiddleButtons) {
  TestButton b(75, 25, 8);
  Events e;
  e.attach(b);
  b.mouseDown(2, 0, 5, 5);
  EXPECT_EQ(b.paintedState(), 0);
  b.mouseUp(2, 0, 5, 5);
  b.clickNotice();
  EXPECT_EQ(e.clicks, 0);
  b.mouseDown(4, 0, 5, 5);
  EXPECT_EQ(b.paintedState(), 2);
  b.mouseUp(4, 0, 5, 5);
  b.clickNotice();
  EXPECT_EQ(e.clicks, 0);
}

TEST(FlexButtonInput, SpaceEnterArrowsAndHostOverrides) {
  TestButton b(75, 25, 8);
  Events e;
  e.attach(b);
  b.keyDown(32, 0);
  EXPECT_EQ(b.paintedState(), 2);
  b.keyUp(32, 0);
  EXPECT_EQ(e.clicks, 1);
  EXPECT_EQ(b.paintedState(), 0);
  b.keyDown(65, 0);
  b.keyUp(32, 0);  // a space up after another key's down does nothing
  EXPECT_EQ(e.clicks, 1);
  b.accessKeyPressed();  // Enter on the default button, or Alt+key
  EXPECT_EQ(e.clicks, 2);
  for (int key : {37, 38, 39, 40}) b.keyDown(key, 0);
  EXPECT_EQ(b.focusMoves, (std::vector<int>{-1, -1, 1, 1}));
  // A host that zeroes KeyCode stops the control's own handling.
  b.onKeyDown = [](int& key, int&) { key = 0; };
  b.keyDown(32, 0);
  b.keyDown(39, 0);
  b.keyUp(32, 0);
  EXPECT_EQ(b.paintedState(), 0);
  EXPECT_EQ(b.focusMoves.size(), 4u);
  EXPECT_EQ(e.clicks, 2);
}

TEST(FlexButtonInput, DisabledButtonDoesNotClick) {
  TestButton b(75, 25, 8);
  Events e;
  e.attach(b);
  b.setEnabled(false);
  b.mouseDown(1, 0, 5, 5);
  b.clickNotice();
  b.accessKeyPressed();
  EXPECT_EQ(e.clicks, 0);
}

TEST(FlexButtonInput, CheckBoxBehaviour) {
  TestButton b(75, 25, 8);
  Events e;
  e.attach(b);
  int paints = b.paintCount();
  b.setValue(true);  // not a check box: nothing repainted
  EXPECT_EQ(b.paintCount(), paints);
  b.setValue(false);
  b.setCheckBoxBehaviour(true);
  bool valueSeenByHandler = true;
  b.onClick = [&] { valueSeenByHandler = b.value(); };
  b.accessKeyPressed();
  EXPECT_TRUE(b.value());
  EXPECT_TRUE(valueSeenByHandler);
  EXPECT_EQ(b.paintedState(), 2);  // held down while Value is set
  b.mouseMove(0, 0, 5, 5);
  EXPECT_EQ(b.paintedState(), 2);
  b.accessKeyPressed();
  EXPECT_FALSE(b.value());
  EXPECT_FALSE(valueSeenByHandler);
  EXPECT_EQ(b.paintedState(), 0);  // up before Click is raised
}

TEST(FlexButtonInput, DoubleClickPressesAgain) {
  TestButton b(75, 25, 8);
  std::vector<int> downs;
  b.onMouseDown = [&](int& button, int&, float&, float&) { downs.push_back(button); };
  b.mouseDown(1, 0, 5, 5);
  b.mouseUp(1, 0, 5, 5);
  b.doubleClickNotice();
  EXPECT_EQ(downs, (std::vector<int>{1, 1}));
  EXPECT_EQ(b.paintedState(), 2);
}

TEST(FlexButtonInput, UnforcedRepaintsAreDropped) {
  TestButton b(75, 25, 8);
  int paints = b.paintCount();
  b.mouseMove(0, 0, 5, 5);
  for (int i = 0; i < 5; ++i) b.mouseMove(0, 0, 5 + i, 5);
  EXPECT_EQ(b.paintCount(), paints + 1);
  b.DisableRefresh();
  b.setCaption(L"One");
  b.setButtonType(3);
  b.setColorScheme(3);
  EXPECT_EQ(b.paintCount(), paints + 1);
  b.Refresh();
  EXPECT_EQ(b.paintCount(), paints + 2);
  TestButton flat(75, 0, 3);
  flat.setCaption(L"x");
  flat.mouseDown(1, 0, 0, 0);
  EXPECT_EQ(flat.paintCount(), 0);
}

TEST(FlexButtonInput, AccessKeys) {
  struct Case {
    const wchar_t* caption;
    wchar_t key;
  } cases[] = {
      {L"Start &Scan", L's'}, {L"Fish && Chips", 0}, {L"A && B &Close", L'c'}, {L"A && B && C", 0},
      {L"Exit&", 0},          {L"&", 0},             {L"X", 0},              {L"&&&x", L'x'},
      {L"&OK", L'o'},         {L"&&", 0},
  };
  TestButton b;
  for (auto& c : cases) {
    b.setCaption(c.caption);
    EXPECT_EQ(b.accessKey(), c.key) << c.caption;
  }
}

TEST(FlexButtonProperties, SettersGiveNoticeWithTheirKey) {
  TestButton b;
  b.notices.clear();
  b.setCaption(L"x");
  b.setBackColor(1);
  b.setPicturePosition(2);
  b.setFontBold(true);  // the shortcuts give none
  b.setValue(true);
  EXPECT_EQ(b.notices, (std::vector<std::wstring>{L"TX", L"BCOL", L"PICPOS", L"VALUE"}));
  EXPECT_EQ(b.backOver(), b.colours().FaceRGB);  // at run time BackOver stays
  b.userMode = false;
  b.setBackColor(5);
  EXPECT_EQ(b.backOver(), 5u);
  b.setFont(FontSpec{L"Tahoma", 8.5});
  EXPECT_EQ(b.fontSize(), 8);  // 8.5 rounds to even
  b.setFontSize(12);
  EXPECT_EQ(b.font().size, 12.0);
  EXPECT_EQ(FlexButton::version(), L"2.0.6");
}

TEST(FlexButtonProperties, EmptyBagGivesTheDefaults) {
  TestButton b;
  b.setCaption(L"Old");
  FontSpec font{L"Verdana", 9, true};
  b.setFont(font);
  b.readProperties(PropertyBag());
  EXPECT_EQ(b.buttonType(), 2);
  EXPECT_EQ(b.caption(), L"");
  EXPECT_TRUE(b.enabled());
  EXPECT_EQ(b.font(), font);  // without "FONT" the current font stays
  EXPECT_EQ(b.colorScheme(), 1);
  EXPECT_TRUE(b.showFocusRect());
  EXPECT_EQ(b.backColor(), FlexButton::rgb(212, 208, 200));
  EXPECT_EQ(b.backOver(), b.backColor());
  EXPECT_EQ(b.foreColor(), 0u);
  EXPECT_EQ(b.foreOver(), 0u);
  EXPECT_EQ(b.maskColor(), 12632256u);
  EXPECT_EQ(b.mousePointer(), 0);
  EXPECT_FALSE(b.pictureNormal());
  EXPECT_TRUE(b.useMaskColor());
  EXPECT_FALSE(b.softBevel() || b.useGreyscale() || b.handPointer() || b.checkBoxBehaviour() || b.value());
  EXPECT_EQ(b.picturePosition(), 0);
  EXPECT_EQ(b.specialEffect(), 0);
}

TEST(FlexButtonProperties, BagRoundTripWritesEveryKeyInOrder) {
  TestButton a;
  a.setButtonType(3);
  a.setCaption(L"&Scan");
  a.setEnabled(false);
  a.setColorScheme(2);
  a.setBackColor(FlexButton::rgb(1, 2, 3));
  a.setBackOver(FlexButton::rgb(4, 5, 6));
  a.setForeColor(FlexButton::rgb(7, 8, 9));
  a.setSpecialEffect(1);
  a.setHandPointer(true);
  a.setCheckBoxBehaviour(true);
  a.setValue(true);
  a.setPictureNormal(makePicture(2, 2, {1, 2, 3, 4}));
  PropertyBag bag;
  a.writeProperties(bag);
  std::vector<std::wstring> order = {L"BTYPE", L"TX",    L"ENAB", L"FONT", L"COLTYPE", L"FOCUSR", L"BCOL", L"BCOLO",
                                     L"FCOL",  L"FCOLO", L"MCOL", L"MPTR", L"MICON",   L"PICN",   L"PICH", L"UMCOL",
                                     L"SOFT",  L"PICPOS", L"NGREY", L"FX", L"HAND",    L"CHECK",  L"VALUE"};
  EXPECT_EQ(bag.keys(), order);
  TestButton b;
  b.readProperties(bag);
  PropertyBag again;
  b.writeProperties(again);
  for (auto& key : order) {
    ASSERT_TRUE(again.find(key)) << std::string(key.begin(), key.end());
    EXPECT_TRUE(*bag.find(key) == *again.find(key)) << std::string(key.begin(), key.end());
  }
  EXPECT_EQ(b.caption(), L"&Scan");
  EXPECT_EQ(b.accessKey(), L's');
  EXPECT_TRUE(b.handPointer());
  EXPECT_EQ(b.mousePointer(), 99);  // the pointer comes back through "MPTR"
  EXPECT_EQ(b.picW(), 2);
}

TEST(FlexButtonProperties, MissingOverColoursFollowTheLoadedColours) {
  PropertyBag bag;
  bag.write(L"BCOL", std::int32_t(0x123456));
  bag.write(L"FCOL", std::int32_t(0x654321));
  bag.write(L"BTYPE", std::wstring(L"damaged"));  // the wrong kind: the default
  TestButton b;
  b.readProperties(bag);
  EXPECT_EQ(b.backOver(), 0x123456u);
  EXPECT_EQ(b.foreOver(), 0x654321u);
  EXPECT_EQ(b.buttonType(), 2);
}
