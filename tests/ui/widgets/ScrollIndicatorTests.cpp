/*
 * Checks that ScrollIndicator turns a scroll view's position and the share of its content in view
 * into the anchors of a bar, and hides the bar when there is nothing to scroll. ScrolledPage
 * builds the view, content, track and bar and lets frames pass, so that a test can read the bar at
 * once; after moving the page a test has to step the world again.
 */
#include <gmock/gmock.h>

#include "platform/canvas/CanvasFixture.h"
#include "platform/canvas/ScrollView.h"
#include "ui/widgets/ScrollIndicator.h"

namespace rf {
namespace {

/// A view 400 high over content of the given height, with a track as high as the view beside it.
struct ScrolledPage {
    explicit ScrolledPage(float contentHeight) {
        RectTransform& view = ui.Add("view", {0, 0}, {500, 500}, {400, 400});
        view.Owner().Add<Image>();
        scroll = &view.Owner().Add<ScrollView>();
        content = &ui.Add("content", {0.5f, 1}, {}, {400, contentHeight}, &view.Owner());
        // With anchor and pivot both at the top, the content hangs from the view's upper edge and
        // its extra height reaches downwards.
        content->SetPivot({0.5f, 1});
        scroll->content = content;
        scroll->horizontal = false;
        RectTransform& track = ui.Add("track", {0, 0}, {710, 500}, {6, 400});
        bar = &ui.Add("bar", {0, 0}, {}, {0, 0}, &track.Owner());
        // With no size of its own the bar fills exactly the stretch between its anchors, so the
        // anchors tell its length and place.
        bar->SetSizeDelta({0, 0});
        track.Owner().AddWith<ScrollIndicator>([&](ScrollIndicator& indicator) {
            indicator.scroll = scroll;
            indicator.bar = bar;
        });
        ui.world.Step(2);
    }

    // Declared first, so it exists before the references below are filled and is destroyed after
    // them.
    CanvasFixture ui;
    Ref<ScrollView> scroll;
    Ref<RectTransform> content;
    Ref<RectTransform> bar;
};

TEST(ScrollIndicator, TheBarShowsTheShareInViewAndWhereItIs) {
    ScrolledPage page(1600);
    ASSERT_TRUE(page.bar->Owner().IsActiveSelf());
    // 400 of 1600 units are in view, a share of 0.25, so at the top the bar runs from 0.75 to 1.
    EXPECT_NEAR(page.bar->AnchorMin().y, 0.75f, 1e-4f) << "a quarter, at the top";
    EXPECT_NEAR(page.bar->AnchorMax().y, 1.0f, 1e-4f);
    // Axis 1 is the vertical one, and 0 is its bottom end.
    page.scroll->SetNormalizedPosition(1, 0.0f);
    page.ui.world.Step(2);
    EXPECT_NEAR(page.bar->AnchorMin().y, 0.0f, 1e-4f) << "at the bottom";
    EXPECT_NEAR(page.bar->AnchorMax().y, 0.25f, 1e-4f);
}

TEST(ScrollIndicator, TheBarHidesWhileAllOfTheContentFits) {
    // 300 units of content fit into the 400 of the view.
    ScrolledPage page(300);
    EXPECT_FALSE(page.bar->Owner().IsActiveSelf());
}

}  // namespace
}  // namespace rf
