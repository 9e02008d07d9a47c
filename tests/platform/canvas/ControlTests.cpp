/*
 * Drives the interactive canvas controls through posted input, the way a player would, and checks
 * their values, tints and callbacks. Most tests build a control on a CanvasFixture, step once so
 * that the layout stands, then press, move and lift fingers; each of these calls posts one event
 * and steps the world. Events posted straight to Input wait for the next explicit step, which lets
 * several arrive in one frame. The link test needs no canvas and swaps in its own opener.
 */
#include <gmock/gmock.h>

#include "CanvasFixture.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Links.h"
#include "platform/canvas/OnScreenStick.h"
#include "platform/canvas/ScrollView.h"
#include "platform/canvas/Selectable.h"
#include "platform/canvas/Slider.h"
#include "platform/canvas/TextField.h"

namespace rf {
namespace {

// Four presses are made and one click is expected. The first is plain; the others fail in turn
// because a group above the button refuses input, because the button itself is disabled, and
// because the finger lifts elsewhere.
TEST(CanvasControls, AButtonClicksOnlyWhileItAndItsGroupsAllowIt) {
    CanvasFixture ui;
    Image& image = ui.AddImage("button", {300, 300}, {200, 100});
    auto& button = image.Owner().Add<Button>();
    int clicks = 0;
    button.OnClick.Subscribe([&] { ++clicks; });
    ui.world.Step();
    ui.Press(0, {300, 300});
    EXPECT_EQ(image.Tint(), button.colours.pressed);
    ui.Lift(0, {300, 300});
    auto& group = ui.canvas->Owner().Add<CanvasGroup>();
    group.interactable = false;
    ui.Tap({300, 300});
    group.interactable = true;
    button.SetInteractable(false);
    // No step lies between the call and this check, so SetInteractable has to change the tint at
    // once.
    EXPECT_EQ(image.Tint(), button.colours.disabled);
    ui.Tap({300, 300});
    button.SetInteractable(true);
    // Released away from it: no click, though the release still ends the press.
    ui.Press(0, {300, 300});
    ui.Lift(0, {900, 900});
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(clicks, 1);
}

TEST(CanvasControls, TheTintFollowsAGroupThatStopsOrStartsTakingInput) {
    CanvasFixture ui;
    Image& image = ui.AddImage("button", {300, 300}, {200, 100});
    auto& group = image.Owner().Add<CanvasGroup>();
    // The flag is a plain field, set here before the button exists. The button has to pick it up
    // by itself, and the later change back to true must show in the tint after one step.
    group.interactable = false;
    const auto& button = image.Owner().Add<Button>();
    ui.world.Step();
    EXPECT_EQ(image.Tint(), button.colours.disabled);
    group.interactable = true;
    ui.world.Step();
    EXPECT_EQ(image.Tint(), button.colours.normal);
}

// The track is 400 wide around x = 600, so it runs from 400 to 800. A press at 500 gives (500 -
// 400) / 400 * 10 = 2.5, and 503 gives 2.575: a move of 3 pixels already counts, with no drag
// threshold. At 2000 the value clamps to 10.
TEST(CanvasControls, ASliderFollowsTheFingerAtOnceAndMovesItsFillAndHandle) {
    CanvasFixture ui;
    RectTransform& track = ui.Add("slider", {0, 0}, {600, 500}, {400, 40});
    auto& slider = track.Owner().Add<Slider>();
    RectTransform& fill = ui.Add("fill", {}, {}, {}, &track.Owner());
    RectTransform& handle = ui.Add("handle", {0.5f, 0.5f}, {}, {30, 30}, &track.Owner());
    handle.Owner().Add<Image>();
    track.Owner().Add<Image>();
    slider.fillRect = fill;
    slider.handleRect = handle;
    slider.SetRange(0, 10);
    std::vector<float> values;
    // Subscribed after SetRange, so the list holds just what the finger causes. The lift at an
    // unchanged position must add no fourth entry.
    slider.OnValueChanged.Subscribe([&](float v) { values.push_back(v); });
    ui.world.Step();
    ui.Press(0, {500, 500});
    ui.MoveTo(0, {503, 500});
    ui.MoveTo(0, {2000, 500});
    ui.Lift(0, {2000, 500});
    EXPECT_THAT(values, testing::ElementsAre(testing::FloatNear(2.5f, 1e-4f), testing::FloatNear(2.575f, 1e-4f), 10));
    // The fill's upper anchor and the handle's anchor carry the value as a share of the range,
    // here 10 / 10 = 1.
    EXPECT_EQ(fill.AnchorMax().x, 1.0f);
    EXPECT_EQ(handle.AnchorMin().x, 1.0f);
    slider.wholeNumbers = true;
    // 3.4 is rounded to 3 because of wholeNumbers, and the count of recorded values stays at three
    // because this setter is silent.
    slider.SetValueWithoutNotify(3.4f);
    EXPECT_EQ(slider.Value(), 3.0f);
    EXPECT_EQ(values.size(), 3u);
}

TEST(CanvasControls, AScrollViewKeepsItsContentInViewAndReportsWhereItIs) {
    CanvasFixture ui;
    RectTransform& view = ui.Add("view", {0, 0}, {500, 500}, {400, 400});
    view.Owner().Add<Image>();
    auto& scroll = view.Owner().Add<ScrollView>();
    RectTransform& content = ui.Add("content", {0.5f, 1}, {}, {400, 1400}, &view.Owner());
    // With anchor and pivot both at the top edge, an anchored y of 0 shows the top of the content
    // and a positive y scrolls towards its end.
    content.SetPivot({0.5f, 1});
    scroll.content = content;
    scroll.horizontal = false;
    ui.world.Step();
    EXPECT_NEAR(scroll.NormalizedPosition().y, 1.0f, 1e-5f);
    // The first argument is the axis, 1 for vertical. A normalized position of 1 is the top and 0
    // the bottom, where the content has moved by the hidden part: 1400 - 400 = 1000.
    scroll.SetNormalizedPosition(1, 0.0f);
    EXPECT_NEAR(content.AnchoredPosition().y, 1000.0f, 1e-3f);
    scroll.SetNormalizedPosition(1, 1.0f);
    // Pulled down past the top it stretches less than the finger moves, and springs back once let go.
    ui.world.Step();
    ui.Press(0, {500, 500});
    // The first 20 pixels start the drag, and the remaining 180 are what the content would move if
    // it followed the finger fully. That is the upper bound checked below.
    ui.MoveTo(0, {500, 480});
    ui.MoveTo(0, {500, 300});
    const float pulled = -content.AnchoredPosition().y;
    EXPECT_GT(pulled, 10.0f);
    EXPECT_LT(pulled, 180.0f);
    ui.Lift(0, {500, 300});
    ui.world.Run(2s);
    EXPECT_NEAR(content.AnchoredPosition().y, 0.0f, 0.5f);
    scroll.movement = ScrollView::Movement::Clamped;
    // The wheel acts on what lies under the mouse, so the cursor is put over the view first. Three
    // notches down then scroll 120 units, 40 for each.
    Input::Post(MouseMoveEvent{{500, 500}});
    Input::Post(WheelEvent{-3});
    ui.world.Step();
    EXPECT_NEAR(content.AnchoredPosition().y, 120.0f, 1e-3f);
}

// The base is 200 wide, so its radius is 100. A finger 5 pixels off centre reads 0.05, inside the
// dead zone of 0.1, and gives no direction. At 140 pixels the raw magnitude is 1.4, while the
// direction stops at length 1 and the knob at 100.
TEST(CanvasControls, TheStickReadsItsFingerAloneAndForgetsItOnRelease) {
    CanvasFixture ui;
    RectTransform& base = ui.Add("stick", {0, 0}, {300, 300}, {200, 200});
    base.Owner().Add<Image>();
    auto& stick = base.Owner().Add<OnScreenStick>();
    stick.deadZone = 0.1f;
    RectTransform& knob = ui.Add("knob", {0.5f, 0.5f}, {}, {60, 60}, &base.Owner());
    stick.handle = knob;
    // Covers x from 900 to 1900, well clear of the stick, which ends at 400.
    Image& look = ui.AddImage("look", {1400, 540}, {1000, 1080});
    look.SetAlpha(0.0f);
    ui.world.Step();
    ui.Press(3, {305, 300});
    EXPECT_EQ(stick.Direction(), Vec2(0.0f));
    ui.MoveTo(3, {440, 300});
    EXPECT_NEAR(stick.RawMagnitude(), 1.4f, 1e-5f);
    EXPECT_EQ(stick.Direction(), Vec2(1, 0));
    EXPECT_EQ(knob.AnchoredPosition(), Vec2(100, 0));
    // A second finger elsewhere leaves the stick alone.
    ui.Press(4, {1400, 500});
    ui.MoveTo(4, {1500, 500});
    EXPECT_EQ(stick.Direction(), Vec2(1, 0));
    ui.Lift(3, {440, 300});
    EXPECT_EQ(stick.RawMagnitude(), 0.0f);
    EXPECT_EQ(knob.AnchoredPosition(), Vec2(0.0f));
}

TEST(CanvasControls, ATextFieldTakesTheKeyboardUntilReturnOrAPressElsewhere) {
    CanvasFixture ui;
    RectTransform& box = ui.Add("field", {0, 0}, {400, 400}, {300, 60});
    box.Owner().Add<Image>();
    auto& field = box.Owner().Add<TextField>();
    field.textLabel = box.Owner().AddChild("text").Add<Label>();
    field.characterLimit = 6;
    std::vector<std::string> ended;
    field.OnEndEdit.Subscribe([&](const std::string& text) { ended.push_back(text); });
    ui.world.Step();
    ui.Tap({400, 400});
    ASSERT_TRUE(field.IsFocused());
    EXPECT_TRUE(Input::IsTextEntry());
    // The three events are handled in order within one step. Backspace removes a whole letter, not
    // a byte, leaving "Жа"; the five letters that follow would make seven, so the limit of 6 drops
    // the last. The limit counts characters: the result takes 12 bytes in UTF-8.
    Input::Post(TextEvent{"Жар"});
    Input::Post(KeyEvent{Key::Backspace, true});
    Input::Post(TextEvent{"птица"});
    ui.world.Step();
    EXPECT_EQ(field.Text(), "Жаптиц");
    Input::Post(KeyEvent{Key::Return, true});
    ui.world.Step();
    EXPECT_FALSE(field.IsFocused());
    EXPECT_FALSE(Input::IsTextEntry());
    // Focus is taken again and lost to a press elsewhere, which reports the unchanged text a
    // second time.
    ui.Tap({400, 400});
    ui.Tap({1500, 900});
    field.content = TextField::Content::Integer;
    field.SetText("");
    ui.Tap({400, 400});
    Input::Post(TextEvent{"-1a2.5"});
    // Escape gives up the edit: the field returns to the empty text it had on gaining focus, and
    // the end of the edit is still reported, with that text.
    Input::Post(KeyEvent{Key::Escape, true});
    ui.world.Step();
    EXPECT_EQ(field.Text(), "");
    EXPECT_THAT(ended, testing::ElementsAre("Жаптиц", "Жаптиц", ""));
}

TEST(Links, OnlyWebLinksReachThePlatform) {
    TestWorld world;
    std::vector<std::string> opened;
    Links::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(Links::Open("https://example.org/invite"));
    EXPECT_FALSE(Links::Open(""));
    EXPECT_FALSE(Links::Open("file:///etc/passwd"));
    EXPECT_FALSE(Links::Open("https://example.org/a b"));
    EXPECT_FALSE(Links::Open("javascript:alert(1)"));
    EXPECT_THAT(opened, testing::ElementsAre("https://example.org/invite"));
    // Four links are refused above but this message is expected three times, so one refusal goes
    // without it.
    EXPECT_EQ(world.log.Take("[Links] Not a web link"), 3);
    // The opener is kept beyond this scope and refers to the local list, so it must be removed
    // before the list is destroyed.
    Links::SetOpener(nullptr);
}

}  // namespace
}  // namespace rf
