/*
 * Drives a NewsCarousel by time and by swipes and checks which panel is current, how panels wrap
 * around and what state a change leaves them in; a last test checks the order in which
 * UIStaggerIntro brings in buttons. Carousel() builds the content and dot roots and the entries
 * from templates, and Swipe() plays one complete drag through the fixture's pointer. Panels are
 * numbered without the skipped entries, so a panel's index can differ from its entry's.
 */
#include <gmock/gmock.h>

#include "platform/canvas/EventSystem.h"
#include "ui/UiFixture.h"
#include "ui/widgets/NewsCarousel.h"
#include "ui/widgets/NewsCarouselDot.h"
#include "ui/widgets/UIStaggerIntro.h"

namespace rf {
namespace {

TemplatePtr Panel() {
    return Template::Make("NewsPanel", [](SceneObject& root) {
        root.Add<RectTransform>().Stretch();
        root.Add<Image>();
    });
}

// The inner image is of the Filled type, so that it can be drawn in part over the dot's
// background.
TemplatePtr DotTemplate() {
    return Template::Make("NewsDot", [](SceneObject& root) {
        root.Add<RectTransform>().SetSizeDelta({12, 12});
        Image& dot = root.Add<Image>();
        SceneObject& fill = root.AddChild("Fill");
        fill.Add<RectTransform>().Stretch();
        Image& fillImage = fill.Add<Image>();
        fillImage.SetType(ImageType::Filled);
        root.AddWith<NewsCarouselDot>([&](NewsCarouselDot& d) {
            d._bgImage = dot;
            d._fillImage = fillImage;
        });
    });
}

/// A carousel over the whole screen with one entry for each display time; 0 leaves the template out.
NewsCarousel& Carousel(UiFixture& ui, std::vector<float> durations, std::vector<bool> withTemplate = {}) {
    RectTransform& root = ui.Add("carousel", {0, 0}, {960, 540}, {1920, 1080});
    root.Owner().Add<Image>();
    RectTransform& content = ui.Add("content", {0.5f, 0.5f}, {}, {1920, 1080}, &root.Owner());
    RectTransform& dots = ui.Add("dots", {0.5f, 0}, {0, 40}, {200, 20}, &root.Owner());
    return root.Owner().AddWith<NewsCarousel>([&](NewsCarousel& c) {
        c._contentRoot = content;
        c._dotsRoot = dots;
        c._dotPrefab = DotTemplate();
        for (size_t i = 0; i < durations.size(); ++i) {
            // A false in `withTemplate` gives the entry a null template. Entries past the end of
            // that list get one, so the empty default means a template for each.
            const bool has = i >= withTemplate.size() || withTemplate[i];
            c._entries.push_back({has ? Panel() : nullptr, fmt::format("Item {}", i), durations[i]});
        }
    });
}

/// The drag begins at `from`, one threshold from the press, and ends at `to`.
void Swipe(UiFixture& ui, float from, float to) {
    // Presses on the far side of `from`, against the direction of travel. A swipe from 1000 to 900
    // is pressed at 1000 plus the threshold, so the drag begins at 1000 and measures the full 100.
    ui.Press(0, {from - std::copysign(EventSystem::dragThreshold, to - from), 540});
    ui.MoveTo(0, {from, 540});
    ui.MoveTo(0, {to, 540});
    ui.Lift(0, {to, 540});
}

TEST(NewsCarousel, AdvancesAfterEachPanelsOwnTimeAndSkipsAnEntryWithoutTemplate) {
    UiFixture ui;
    // The first entry's time of 0 stands for the default, which runs out between 4.9 s and 5.1 s
    // below.
    NewsCarousel& carousel = Carousel(ui, {0, 1, 2, 0}, {true, false, true, true});
    EXPECT_EQ(ui.world.log.Take("[NewsCarousel] Entry 'Item 1' has no prefab — skipped."), 1);
    ASSERT_EQ(carousel.Panels().size(), 3u);
    ASSERT_EQ(carousel.Dots().size(), 3u);
    // The second panel takes the time of the second entry, 1 s, though that entry was skipped.
    ui.world.Run(4.9s);
    EXPECT_EQ(carousel.Current(), 0);
    ui.world.Run(0.2s);
    EXPECT_EQ(carousel.Current(), 1);
    // Allows 0.3 s for the change and then a little over the 1 s. With the 2 s of its own entry
    // the second panel would still be showing here.
    ui.world.Run(0.3s + 1.1s);
    EXPECT_EQ(carousel.Current(), 2);
    EXPECT_EQ(carousel.Panels()[1]->Alpha(), 0.0f);
    // A faded-out panel must also stop blocking raycasts, or it would catch input meant for the
    // shown one.
    EXPECT_FALSE(carousel.Panels()[1]->blocksRaycasts);
}

TEST(NewsCarousel, ASwipeOfTheThresholdStepsAndWrapsBothWays) {
    UiFixture ui;
    NewsCarousel& carousel = Carousel(ui, {0, 0, 0});
    ui.world.Step();
    // 59.5 units fall just short of the threshold, while the 60 units of the next swipe reach it.
    Swipe(ui, 1000, 940.5f);
    EXPECT_EQ(carousel.Current(), 0);
    // A swipe to the right goes back, from the first panel round to the last; the later swipe to
    // the left goes forward, from the last to the first.
    Swipe(ui, 1000, 1060);
    EXPECT_EQ(carousel.Current(), 2);
    ui.world.Run(0.3s);
    Swipe(ui, 1000, 900);
    EXPECT_EQ(carousel.Current(), 0);
}

TEST(NewsCarousel, AQuickSwipeBackLeavesTheShownPanelAlive) {
    UiFixture ui;
    NewsCarousel& carousel = Carousel(ui, {0, 0});
    ui.world.Step();
    Swipe(ui, 1000, 900);
    // Comes before the first change has had time to play, so panel 0 is still fading out when it
    // becomes current again. The end of that fade must not hide it.
    Swipe(ui, 1000, 1100);
    EXPECT_EQ(carousel.Current(), 0);
    ui.world.Run(0.5s);
    EXPECT_EQ(carousel.Panels()[0]->Alpha(), 1.0f);
    EXPECT_TRUE(carousel.Panels()[0]->blocksRaycasts);
    EXPECT_FALSE(carousel.Panels()[1]->blocksRaycasts);
    EXPECT_FALSE(carousel.IsTransitioning());
}

TEST(NewsCarousel, OnePanelOrNoneStaysStillAndShrugsOffASwipe) {
    for (const std::vector<float>& entries : {std::vector<float>{0}, std::vector<float>{}}) {
        UiFixture ui;
        NewsCarousel& carousel = Carousel(ui, entries);
        ui.world.Step();
        Swipe(ui, 1000, 800);
        // Longer than the default display time, so an automatic step would have shown by now.
        ui.world.Run(6s);
        EXPECT_EQ(carousel.Current(), 0);
        EXPECT_FALSE(carousel.IsTransitioning());
    }
}

TEST(UIStaggerIntro, ButtonsEnterFromTheTopDown) {
    UiFixture ui;
    SceneObject& menu = ui.Add("menu", {0, 0}, {960, 540}, {400, 800}).Owner();
    std::vector<UIButton*> buttons;
    // Built bottom up, so that only the sort puts them in order.
    for (int i = 0; i < 5; ++i) buttons.push_back(&ui.AddButton("b", {960, 200.0f + 150.0f * i}, {}, &menu));
    menu.Add<UIStaggerIntro>();
    // The fourth button begins between 0.70 s and 0.75 s; the fifth is still waiting then.
    ui.world.Run(0.70s);
    EXPECT_EQ(buttons[1]->Owner().Get<CanvasGroup>()->Alpha(), 0.0f);
    ui.world.Run(0.05s);
    EXPECT_GT(buttons[1]->Owner().Get<CanvasGroup>()->Alpha(), 0.0f);
    EXPECT_EQ(buttons[0]->Owner().Get<CanvasGroup>()->Alpha(), 0.0f);
}

}  // namespace
}  // namespace rf
