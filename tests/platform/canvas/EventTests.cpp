/*
 * Checks which objects receive pointer events, in what order, and when a press counts as a click.
 * Listener components append what they receive to the journal of the CanvasEvents fixture, so a
 * whole gesture is compared as one string. Reading the journal empties it, which makes each
 * expectation cover the events since the last read. Touches go through the canvas fixture, one
 * step for each, while the tests for focus and the captured cursor post to Input themselves.
 */
#include <gmock/gmock.h>

#include "CanvasFixture.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/Masks.h"
#include "platform/canvas/ScrollView.h"
#include "platform/canvas/Selectable.h"

namespace rf {
namespace {

/// Writes the pointer events that reach it into a shared journal, as "name.event".
class Listener : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    // The journal is held by reference, so several listeners write into one string and the order
    // between objects can be seen.
    explicit Listener(std::string& journal) : _journal(journal) {}

    void OnPointerDown(PointerEventData& event) override { Note("down", event); }
    void OnPointerUp(PointerEventData& event) override { Note("up", event); }
    void OnPointerClick(PointerEventData& event) override { Note("click", event); }
    void OnPointerEnter(PointerEventData& event) override { Note("enter", event); }
    void OnPointerExit(PointerEventData& event) override { Note("exit", event); }

private:
    // Pointer 0 is written without a number and the others with one, as in "fire.up#2". Each entry
    // ends in a space, which the expected strings need after their last word too.
    void Note(const char* what, const PointerEventData& event) {
        _journal += fmt::format("{}.{}{} ", Owner().name, what,
                                event.pointerId == 0 ? "" : fmt::format("#{}", event.pointerId));
    }
    std::string& _journal;
};

struct CanvasEvents : testing::Test {
    // Returns the journal and leaves it empty in one step.
    std::string Read() { return std::exchange(journal, {}); }

    CanvasFixture ui;
    std::string journal;
};

TEST_F(CanvasEvents, AnEventBubblesToTheFirstObjectWithHandlersAndReachesAllOfThem) {
    Image& panel = ui.AddImage("panel", {500, 500}, {400, 400});
    panel.Owner().Add<Listener>(journal);
    panel.Owner().Add<Listener>(journal);
    Image& icon = ui.AddImage("icon", {0, 0}, {100, 100}, &panel.Owner());
    // AddImage anchors at the lower left corner. Moving the anchors to the middle while the
    // position stays (0, 0) centres the icon in the panel, under the tap.
    icon.Frame().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    ui.world.Step();
    // The tap lands on the icon, which has no handlers, so the panel above it gets the events.
    // Both of its listeners hear each event before the next one is sent.
    ui.Tap({500, 500});
    EXPECT_EQ(Read(),
              "panel.enter panel.enter panel.down panel.down panel.up panel.up panel.click panel.click "
              "panel.exit panel.exit ");
}

TEST_F(CanvasEvents, UpReachesThePressedObjectAfterItWasHiddenOrFocusWasLostButNoClickFollows) {
    Image& button = ui.AddImage("button", {200, 200}, {100, 100});
    button.Owner().Add<Listener>(journal);
    ui.world.Step();
    ui.Press(0, {200, 200});
    button.Owner().SetActive(false);
    // The object is hidden by now, but it took the press, so it must still hear the release.
    // Neither a click nor an exit is expected.
    ui.Lift(0, {200, 200});
    EXPECT_EQ(Read(), "button.enter button.down button.up ");
    button.Owner().SetActive(true);
    ui.world.Step();
    ui.Press(5, {200, 200});
    // Losing focus ends the press without the finger lifting: the button gets up and exit, and no
    // click.
    Input::Post(FocusEvent{false});
    ui.world.Step();
    EXPECT_EQ(Read(), "button.enter#5 button.down#5 button.up#5 button.exit#5 ");
}

TEST_F(CanvasEvents, EachFingerIsItsOwnPointer) {
    Image& stick = ui.AddImage("stick", {200, 200}, {200, 200});
    Image& fire = ui.AddImage("fire", {1700, 200}, {200, 200});
    stick.Owner().Add<Listener>(journal);
    fire.Owner().Add<Listener>(journal);
    ui.world.Step();
    ui.Press(1, {200, 200});
    ui.Press(2, {1700, 200});
    // Ten pixels off but still on the stick, so this release clicks. The other finger leaves its
    // image before lifting, and its exit comes before its up, without a click.
    ui.Lift(1, {210, 210});
    ui.MoveTo(2, {1000, 600});
    ui.Lift(2, {1000, 600});
    EXPECT_EQ(Read(),
              "stick.enter#1 stick.down#1 fire.enter#2 fire.down#2 stick.up#1 stick.click#1 stick.exit#1 "
              "fire.exit#2 fire.up#2 ");
}

TEST_F(CanvasEvents, ADragInsideAScrollViewCancelsTheClickOnlyPastTheThreshold) {
    RectTransform& view = ui.Add("view", {0, 0}, {500, 500}, {400, 400});
    view.Owner().Add<Image>();
    view.Owner().Add<RectClip>();
    auto& scroll = view.Owner().Add<ScrollView>();
    RectTransform& content = ui.Add("content", {0.5f, 1}, {0, 0}, {400, 1200}, &view.Owner());
    content.SetPivot({0.5f, 1});
    scroll.content = content;
    scroll.horizontal = false;
    Image& item = ui.AddImage("item", {0, 0}, {300, 100}, &content.Owner());
    item.Frame().SetAnchors({0.5f, 1}, {0.5f, 1});
    // The item hangs from the top of the content at y = 700, so its centre is at 640, where the
    // gestures below begin.
    item.Frame().SetAnchoredPosition({0, -60});
    auto& button = item.Owner().Add<Button>();
    int clicks = 0;
    button.OnClick.Subscribe([&] { ++clicks; });
    ui.world.Step();
    const Vec2 onItem{500, 640};
    ui.Press(0, onItem);
    // 9 pixels stay under the drag threshold, so the release still clicks and the content does not
    // move.
    ui.MoveTo(0, onItem + Vec2(0, 9));
    ui.Lift(0, onItem + Vec2(0, 9));
    EXPECT_EQ(clicks, 1);
    ui.Press(0, onItem);
    // 12 pixels pass the threshold and begin the drag. The content moves from this point, not from
    // the press: 100 - 12 = 88.
    ui.MoveTo(0, onItem + Vec2(0, 12));
    ui.MoveTo(0, onItem + Vec2(0, 100));
    // The content follows the finger from where the drag began, and is flung on when it lifts.
    EXPECT_NEAR(content.AnchoredPosition().y, 88.0f, 0.01f);
    ui.Lift(0, onItem + Vec2(0, 100));
    EXPECT_EQ(clicks, 1);
    // With the finger gone, the content has to move on from 88 by the speed it was given.
    ui.world.Step(5);
    EXPECT_GT(content.AnchoredPosition().y, 90.0f);
}

TEST_F(CanvasEvents, AGroupAtAlphaZeroStillBlocksUntilItStopsBlocking) {
    Image& back = ui.AddImage("back", {500, 500}, {400, 400});
    back.Owner().Add<Listener>(journal);
    Image& cover = ui.AddImage("cover", {500, 500}, {400, 400});
    cover.Owner().Add<Listener>(journal);
    auto& group = cover.Owner().Add<CanvasGroup>();
    // Alpha and blocking are separate: the invisible cover still takes the first tap. It lets the
    // second through once blocksRaycasts is off.
    group.SetAlpha(0.0f);
    ui.world.Step();
    ui.Tap({500, 500});
    EXPECT_THAT(Read(), testing::HasSubstr("cover.click"));
    group.blocksRaycasts = false;
    ui.Tap({500, 500});
    EXPECT_THAT(Read(), testing::HasSubstr("back.click"));
    // The one draw is the image at the back, since the cover has alpha 0.
    EXPECT_EQ(ui.canvas->DrawList().DrawCalls(), 1);
}

TEST_F(CanvasEvents, AGroupThatIgnoresItsParentsBlocksAgainAndStaysVisible) {
    RectTransform& window = ui.Add("window", {0, 0}, {500, 500}, {400, 400});
    auto& windowGroup = window.Owner().Add<CanvasGroup>();
    windowGroup.SetAlpha(0.05f);
    windowGroup.blocksRaycasts = false;
    // Centred on the window's lower left corner, (300, 300), which is where the tap goes.
    Image& slider = ui.AddImage("slider", {0, 0}, {100, 100}, &window.Owner());
    slider.Owner().Add<Listener>(journal);
    slider.Owner().Add<CanvasGroup>().SetIgnoreParentGroups(true);
    ui.world.Step();
    ui.Tap({300, 300});
    EXPECT_THAT(Read(), testing::HasSubstr("slider.click"));
    ASSERT_FALSE(ui.canvas->DrawList().vertices.empty());
    // The window has no image of its own, so the first vertex belongs to the slider. Had the
    // parent's alpha of 0.05 been applied, the value would be about 13.
    EXPECT_EQ(ui.canvas->DrawList().vertices[0].color.a, 255);
}

TEST_F(CanvasEvents, ClipsKeepThePointerFromWhatTheyHide) {
    RectTransform& view = ui.Add("view", {0, 0}, {500, 500}, {200, 200});
    view.Owner().Add<RectClip>();
    // The image runs from 100 to 700 and its clip from 400 to 600. The first tap hits the image's
    // corner, outside the clip, and must leave no entry in the journal.
    Image& inside = ui.AddImage("inside", {0, 0}, {600, 600}, &view.Owner());
    inside.Owner().Add<Listener>(journal);
    ui.world.Step();
    ui.Tap({700, 700});
    ui.Tap({500, 500});
    EXPECT_EQ(Read(), "inside.enter inside.down inside.up inside.click inside.exit ");
    // After the lift the finger is gone, so it is no longer over the canvas.
    EXPECT_FALSE(EventSystem::IsPointerOverCanvas(0));
}

// A click on a window that then closes captures the cursor: the placement that the click began must still take the
// next click as its own, so the captured cursor is over nothing, whatever it pointed at last.
TEST_F(CanvasEvents, ACapturedCursorIsOverNoCanvas) {
    Image& tile = ui.AddImage("tile", {500, 500}, {200, 200});
    ui.world.Step();
    Input::Post(MouseMoveEvent{{500, 500}});
    Input::Post(MouseButtonEvent{MouseButton::Left, true});
    // Press and release go into separate steps, so that each is handled in its own frame.
    ui.world.Step();
    Input::Post(MouseButtonEvent{MouseButton::Left, false});
    ui.world.Step();
    EXPECT_TRUE(EventSystem::IsPointerOverCanvas());
    tile.Owner().SetActive(false);
    Input::SetCursorCaptured(true);
    ui.world.Step();
    EXPECT_FALSE(EventSystem::IsPointerOverCanvas());
    // Input is reached through static calls, so the capture is undone here and not left for
    // whatever runs next.
    Input::SetCursorCaptured(false);
}

}  // namespace
}  // namespace rf
