/*
 * Exercises three value widgets, a selector, a slider and a toggle, through direct calls and
 * through simulated taps and drags. The Selector and Toggle helpers build a widget with its parts,
 * wire them in and record what its events carry; the slider tests build theirs in place. The tests
 * separate what changes at once, such as the index, the reported value and the toggle's caption,
 * from what an animation brings later, such as the knob's place. They therefore read state both
 * right after a call and after running frames.
 */
#include <gmock/gmock.h>

#include "ui/UiFixture.h"
#include "ui/widgets/UISelector.h"
#include "ui/widgets/UISlider.h"
#include "ui/widgets/UIToggle.h"

namespace rf {
namespace {

/// A selector of three options with arrows, a label and dots.
struct Selector {
    explicit Selector(UiFixture& ui, bool loop) {
        SceneObject& root = ui.Add("selector", {0, 0}, {960, 540}, {400, 60}).Owner();
        // The arrows are not children of the selector, so they are placed by screen position: a
        // tap at (1160, 540) hits the next arrow.
        prev = &ui.AddImage("prev", {760, 540}, {60, 60}).Owner().Add<Button>();
        next = &ui.AddImage("next", {1160, 540}, {60, 60}).Owner().Add<Button>();
        label = &ui.Add("label", {0.5f, 0.5f}, {}, {300, 60}, &root).Owner().Add<Label>();
        dots = &ui.Add("dots", {0.5f, 0}, {}, {100, 10}, &root);
        selector = &root.AddWith<UISelector>([&](UISelector& s) {
            s._options = {"Low", "Medium", "High"};
            s._defaultIndex = 1;
            s._loop = loop;
            s._prevButton = prev;
            s._nextButton = next;
            s._label = label;
            s._dotsContainer = dots;
        });
        selector->OnIndexChanged.Subscribe([this](int index) { indexes.push_back(index); });
        selector->OnValueChanged.Subscribe([this](const std::string& value) { values.push_back(value); });
    }

    float DotSize(int i) const { return selector->Dots()[static_cast<size_t>(i)]->Frame().SizeDelta().x; }

    UISelector* selector = nullptr;
    Button* prev = nullptr;
    Button* next = nullptr;
    Label* label = nullptr;
    RectTransform* dots = nullptr;
    std::vector<int> indexes;
    std::vector<std::string> values;
};

TEST(UISelector, SetIndexClampsAndRedrawsTheSameIndexOnlyWhenInstant) {
    UiFixture ui;
    Selector s(ui, true);
    EXPECT_EQ(s.label->Text(), "Medium");
    EXPECT_EQ(s.DotSize(1), 10.0f);
    // 9 is clamped to 2 and -4 to 0; the plain call with 0 then changes nothing, and the instant
    // one reports 0 again, which gives 2, 0, 0.
    s.selector->SetIndex(9, true, true);
    s.selector->SetIndex(-4, true, true);
    s.selector->SetIndex(0, true, false);
    s.selector->SetIndex(0, true, true);
    EXPECT_THAT(s.indexes, testing::ElementsAre(2, 0, 0));
    EXPECT_THAT(s.values, testing::ElementsAre("High", "Low", "Low"));
    // The current dot is 10 wide and the others 7.
    EXPECT_EQ(s.DotSize(0), 10.0f);
    EXPECT_EQ(s.DotSize(1), 7.0f);
    s.selector->SetOptions({}, 0);
    EXPECT_EQ(s.selector->CurrentValue(), "");
    // The old dots are gone after a step, so the container is read after one.
    ui.world.Step();
    EXPECT_TRUE(s.dots->Owner().Children().empty());
}

TEST(UISelector, AStopAtTheEndDoesNothingAndDisablesItsArrow) {
    UiFixture ui;
    HapticRecorder haptics;
    Selector s(ui, false);
    ui.world.Step();
    ui.Tap({1160, 540});
    // The default index is 1, so one tap reaches 2, the last option, and without a loop the next
    // arrow is turned off.
    EXPECT_THAT(s.indexes, testing::ElementsAre(2));
    EXPECT_FALSE(s.next->Interactable());
    EXPECT_TRUE(s.prev->Interactable());
    // Drops what the tap left behind, so that anything found below comes from Next.
    haptics.motors.clear();
    s.selector->Next();
    EXPECT_THAT(s.indexes, testing::ElementsAre(2));
    EXPECT_TRUE(haptics.motors.empty());
}

TEST(UISelector, ALoopWrapsToTheFirstWithTheNewTextEnteringFromTheRight) {
    UiFixture ui;
    Selector s(ui, true);
    s.selector->SetIndex(2, false, true);
    ui.world.Step();
    s.selector->Next();
    EXPECT_EQ(s.selector->CurrentIndex(), 0);
    // The index is already 0 while the label still shows the old text on its way out to the left;
    // by 0.12 s the text has been swapped and comes in from the right. The direction follows the
    // call to Next, not the indexes, as 2 to 0 would otherwise look like a move back.
    ui.world.Run(0.05s);
    EXPECT_LT(s.label->Frame().AnchoredPosition().x, 0.0f);
    EXPECT_EQ(s.label->Text(), "High");
    ui.world.Run(0.07s);
    EXPECT_GT(s.label->Frame().AnchoredPosition().x, 0.0f);
    EXPECT_EQ(s.label->Text(), "Low");
    ui.world.Run(0.1s);
    EXPECT_EQ(s.label->Frame().AnchoredPosition().x, 0.0f);
    EXPECT_EQ(s.label->Colour().a, 1.0f);
    // On scaled time: a paused game holds the label where it is.
    Time::SetScale(0.0f);
    s.selector->Previous();
    ui.world.Run(1s);
    EXPECT_EQ(s.label->Text(), "Low");
}

TEST(UISlider, SetValueClampsAndReportsTheTargetAtOnceEvenWhileAnimating) {
    UiFixture ui;
    Label& label = ui.Add("label", {0, 0}, {100, 100}, {100, 40}).Owner().Add<Label>();
    UISlider& slider = ui.Add("slider", {0, 0}, {600, 500}, {400, 40}).Owner().AddWith<UISlider>([&](UISlider& s) {
        s._valueLabel = label;
    });
    slider.SetMaxValue(10.0f);
    std::vector<float> values;
    slider.OnValueChanged.Subscribe([&](float v) { values.push_back(v); });
    // 42 is cut to the maximum of 10 and the event carries that target, while Value still reads 0
    // until the animation has run.
    slider.SetValue(42.0f, true, true);
    EXPECT_THAT(values, testing::ElementsAre(10.0f));
    EXPECT_EQ(slider.Value(), 0.0f);
    ui.world.Run(0.4s);
    EXPECT_EQ(slider.Value(), 10.0f);
    EXPECT_EQ(label.Text(), "10.0");
    // Without animation or event, -3 becomes 0 in the label at once and the list of values stays
    // at one entry.
    slider.SetValue(-3.0f, false, false);
    EXPECT_EQ(label.Text(), "0.0");
    EXPECT_EQ(values.size(), 1u);
    EXPECT_EQ(UISlider::FormatValue(0.456f, "P0"), "46%");
    EXPECT_EQ(UISlider::FormatValue(1500.0f, "F0"), "1500");
}

TEST(UISlider, ADragBuzzesEachTimeTheValueHasMovedByAStep) {
    UiFixture ui;
    HapticRecorder haptics;
    RectTransform& track = ui.Add("slider", {0, 0}, {600, 500}, {400, 40});
    // The image gives the pointer something to hit.
    track.Owner().Add<Image>();
    UISlider& slider = track.Owner().Add<UISlider>();
    int started = 0;
    int ended = 0;
    slider.OnDragStarted.Subscribe([&] { ++started; });
    slider.OnDragEnded.Subscribe([&] { ++ended; });
    ui.world.Step();
    // The track is 400 wide around x 600, so the press at 400 is its left end and x 430 is 30 /
    // 400 = 0.075 along it.
    ui.Press(0, {400, 500});
    haptics.motors.clear();
    for (float x : {408.0f, 412.0f, 430.0f, 431.0f}) ui.MoveTo(0, {x, 500});
    ui.Lift(0, {431, 500});
    // The select pattern (0.12) after 0.02 and 0.045 of travel is none; after 0.075 one; after 0.0775 none.
    EXPECT_EQ(std::ranges::count(haptics.High(), 0.12f), 1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
}

struct Toggle {
    explicit Toggle(UiFixture& ui) {
        RectTransform& rect = ui.Add("toggle", {0, 0}, {300, 300}, {80, 40});
        background = &rect.Owner().Add<Image>();
        knob = &ui.Add("knob", {0.5f, 0.5f}, {}, {30, 30}, &rect.Owner());
        // The knob must not catch the tap meant for the background.
        knob->Owner().Add<Image>().raycastTarget = false;
        label = &ui.Add("label", {0.5f, 0.5f}, {0, 40}, {80, 30}, &rect.Owner()).Owner().Add<Label>();
        toggle = &rect.Owner().AddWith<UIToggle>([&](UIToggle& t) {
            t._background = background;
            t._knob = knob;
            t._label = label;
        });
        toggle->OnValueChanged.Subscribe([this](bool on) { values.push_back(on); });
    }

    UIToggle* toggle = nullptr;
    Image* background = nullptr;
    RectTransform* knob = nullptr;
    Label* label = nullptr;
    std::vector<bool> values;
};

TEST(UIToggle, AClickSwitchesTheCaptionAtOnceAndAnimatesTheKnob) {
    UiFixture ui;
    Toggle t(ui);
    EXPECT_EQ(t.knob->AnchoredPosition(), Vec2(-14, 0));
    EXPECT_EQ(t.label->Text(), "OFF");
    ui.world.Step();
    ui.Tap({300, 300});
    EXPECT_TRUE(t.toggle->IsOn());
    EXPECT_EQ(t.label->Text(), "ON");
    // The knob rests at -14 when off and 14 when on; right after the click it is still on its way.
    EXPECT_LT(t.knob->AnchoredPosition().x, 14.0f);
    ui.world.Run(0.3s);
    EXPECT_EQ(t.knob->AnchoredPosition().x, 14.0f);
    EXPECT_EQ(t.background->Colour(), t.toggle->_bgOn);
    EXPECT_THAT(t.values, testing::ElementsAre(true));
}

TEST(UIToggle, WhileNotInteractableItIgnoresClicksAndHoverButStillShrinksBack) {
    UiFixture ui;
    Toggle t(ui);
    ui.world.Step();
    ui.Press(0, {300, 300});
    ui.world.Run(0.2s);
    EXPECT_FLOAT_EQ(t.toggle->Owner().LocalScale().x, 1.05f);
    t.toggle->SetInteractable(false);
    // The pointer leaves while the toggle is not interactable, yet the scale of 1.05 still goes
    // back to 1. The release lands outside, so it does not switch the toggle either.
    ui.MoveTo(0, {900, 900});
    ui.Lift(0, {900, 900});
    ui.world.Run(0.2s);
    EXPECT_EQ(t.toggle->Owner().LocalScale().x, 1.0f);
    ui.Press(0, {300, 300});
    ui.world.Run(0.2s);
    EXPECT_EQ(t.toggle->Owner().LocalScale().x, 1.0f);
    ui.Lift(0, {300, 300});
    EXPECT_FALSE(t.toggle->IsOn());
    EXPECT_TRUE(t.values.empty());
}

}  // namespace
}  // namespace rf
