/*
 * Checks how a tab group picks its first tab, slides panels in and out, and reports changes.
 * TabBar places three tab buttons on the screen, hands them to the group with their panels and
 * records the indexes from OnTabChanged. The tests select by click or by call, run frames, then
 * read panel position, alpha and active state. The default tab is applied in the first step, so
 * tests that need a settled bar run 0.3 s beforehand.
 */
#include <gmock/gmock.h>

#include "ui/UiFixture.h"
#include "ui/widgets/UITabGroup.h"

namespace rf {
namespace {

/// A bar of three tabs over three panels, the middle one without a panel when asked.
struct TabBar {
    explicit TabBar(UiFixture& ui, bool middlePanel = true) {
        group = &ui.Add("bar", {0, 0}, {960, 900}, {600, 80}).Owner().Add<UITabGroup>();
        for (int i = 0; i < 3; ++i) {
            // The tabs land at x 700, 950 and 1200, so a tap at (1200, 900) hits index 2.
            UIButton& tab = ui.AddButton(fmt::format("tab{}", i), {700.0f + 250.0f * i, 900}, [](UIButton& b) {
                b._mode = ButtonMode::Tab;
                b._playIntroOnStart = false;
                b._clickCooldown = 0.0f;
            });
            RectTransform* panel = &ui.Add(fmt::format("panel{}", i), {0.5f, 0.5f}, {0, -100}, {600, 500});
            // The null goes into panels as well, so its indexes still match the tabs; Alpha(1) and
            // Active(1) must not be called then.
            if (i == 1 && !middlePanel) panel = nullptr;
            group->AddTab(&tab, panel);
            panels.push_back(panel);
        }
        group->OnTabChanged.Subscribe([this](int index) { changes.push_back(index); });
    }

    // The bar adds no CanvasGroup itself; this relies on the group having put one on the panel.
    float Alpha(int i) const { return panels[static_cast<size_t>(i)]->Owner().Get<CanvasGroup>()->Alpha(); }
    bool Active(int i) const { return panels[static_cast<size_t>(i)]->Owner().IsActiveSelf(); }

    UITabGroup* group = nullptr;
    std::vector<RectTransform*> panels;
    std::vector<int> changes;
};

TEST(UITabGroup, TheFirstFrameSlidesTheDefaultTabInWithoutAnEvent) {
    UiFixture ui;
    TabBar bar(ui);
    // With three tabs, 7 is clamped to the last index, 2.
    bar.group->defaultIndex = 7;
    EXPECT_TRUE(bar.Active(0) && bar.Active(2));
    EXPECT_EQ(bar.Alpha(0), 0.0f);
    ui.world.Step();
    EXPECT_EQ(bar.group->CurrentIndex(), 2);
    ui.world.Run(0.3s);
    EXPECT_EQ(bar.Alpha(2), 1.0f);
    EXPECT_TRUE(bar.changes.empty());
    EXPECT_TRUE(bar.group->CurrentTab()->IsSelected());
}

TEST(UITabGroup, ASelectionBeforeTheFirstFrameStandsAtOnce) {
    UiFixture ui;
    TabBar bar(ui);
    bar.group->SelectInstant(1);
    ui.world.Step();
    EXPECT_EQ(bar.group->CurrentIndex(), 1);
    EXPECT_EQ(bar.Alpha(1), 1.0f);
    EXPECT_FALSE(bar.Active(0));
    EXPECT_THAT(bar.changes, testing::ElementsAre(1));
}

TEST(UITabGroup, AClickSlidesTheOldPanelOutAndTheNewOneInFromTheRight) {
    UiFixture ui;
    TabBar bar(ui);
    ui.world.Run(0.3s);
    ui.Tap({1200, 900});
    EXPECT_EQ(bar.group->CurrentIndex(), 2);
    ui.world.Step();
    // Going from 0 to 2 is a move to the right: the old panel leaves to the left while the new one
    // comes from the right, keeping its height of -100.
    EXPECT_LT(bar.panels[0]->AnchoredPosition().x, 0.0f);
    EXPECT_GT(bar.panels[2]->AnchoredPosition().x, 0.0f);
    EXPECT_EQ(bar.panels[2]->AnchoredPosition().y, -100.0f);
    ui.world.Run(0.3s);
    EXPECT_FALSE(bar.Active(0));
    // The hidden panel is put back at its resting place, not left where the slide ended.
    EXPECT_EQ(bar.panels[0]->AnchoredPosition(), Vec2(0, -100));
    EXPECT_EQ(bar.panels[2]->AnchoredPosition().x, 0.0f);
    EXPECT_EQ(bar.Alpha(2), 1.0f);
    EXPECT_THAT(bar.changes, testing::ElementsAre(2));
    EXPECT_TRUE(bar.group->Tabs()[2]->IsSelected());
    EXPECT_FALSE(bar.group->Tabs()[0]->IsSelected());
}

TEST(UITabGroup, SelectingTheSameOrAMissingIndexDoesNothingButInstantSelectionRepeats) {
    UiFixture ui;
    TabBar bar(ui);
    ui.world.Step();
    // 0 is the current tab, and -1 and 3 lie outside 0 to 2, so none of them raises an event.
    for (int index : {0, -1, 3}) bar.group->SelectIndex(index);
    EXPECT_TRUE(bar.changes.empty());
    bar.group->SelectInstant(0);
    bar.group->SelectInstant(0);
    EXPECT_THAT(bar.changes, testing::ElementsAre(0, 0));
    EXPECT_TRUE(bar.Active(0));
    EXPECT_FALSE(bar.Active(1));
    EXPECT_EQ(bar.Alpha(0), 1.0f);
}

TEST(UITabGroup, ATabWithoutAPanelOnlySendsTheOldOneAway) {
    UiFixture ui;
    TabBar bar(ui, false);
    ui.world.Run(0.3s);
    bar.group->SelectIndex(1);
    ui.world.Run(0.3s);
    EXPECT_FALSE(bar.Active(0));
    EXPECT_THAT(bar.changes, testing::ElementsAre(1));
}

TEST(UITabGroup, PanelsHaltWhileTheGameIsPaused) {
    UiFixture ui;
    TabBar bar(ui);
    ui.world.Run(0.3s);
    Time::SetScale(0.0f);
    bar.group->SelectIndex(2);
    ui.world.Run(1s);
    // At scale zero the old panel is not yet switched off and the new one not yet faded in.
    EXPECT_TRUE(bar.Active(0));
    EXPECT_EQ(bar.Alpha(2), 0.0f);
}

TEST(UITabGroup, DiscoveryTakesOnlyTabModeButtons) {
    UiFixture ui;
    SceneObject& bar = ui.Add("bar", {0, 0}, {960, 900}, {600, 80}).Owner();
    for (ButtonMode mode : {ButtonMode::Tab, ButtonMode::Default, ButtonMode::Selectable, ButtonMode::Tab}) {
        ui.AddButton(
            "button", {960, 900}, [mode](UIButton& b) { b._mode = mode; }, &bar);
    }
    // The buttons must already be children here, because discovery has run by the time AddWith
    // returns.
    auto& group = bar.AddWith<UITabGroup>([](UITabGroup& g) { g.autoDiscoverChildren = true; });
    ASSERT_EQ(group.tabs.size(), 2u);
    EXPECT_EQ(group.tabs[1]->TabGroup(), &group);
    group.ClearTabs();
    EXPECT_EQ(group.CurrentIndex(), -1);
    EXPECT_TRUE(group.Tabs().empty());
}

}  // namespace
}  // namespace rf
