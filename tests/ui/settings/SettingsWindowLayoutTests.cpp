/*
 * Builds the settings window on three screen sizes and checks its screen rectangles: the panel
 * stays on the screen, the bar's parts keep clear of each other and of the page, and each row
 * holds its caption and control side by side. The rectangles are read after the window has opened,
 * the entrances have played and the layout has been brought up to date.
 */
#include <gmock/gmock.h>

#include "foundation/settings/SettingsService.h"
#include "platform/canvas/CanvasFixture.h"
#include "ui/settings/SettingsWindowLayout.h"
#include "ui/windows/UIWindow.h"

namespace rf {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
    return !a.Intersection(b).IsEmpty();
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
}

// A missing object fails the test with its path but does not stop it; the caller goes on with an
// empty rectangle.
Rect ScreenRectOf(const SceneObject& parent, std::string_view path) {
    const SceneObject* const object = parent.FindChild(path);
    EXPECT_TRUE(object) << path;
    return object ? object->Get<RectTransform>()->ScreenRect() : Rect{};
}

TEST(SettingsWindowLayout, NothingOverlapsOrLeavesThePanelOnTheScreensWePlayOn) {
    for (const Int2& screen : {Int2{1280, 720}, Int2{1920, 1080}, Int2{2400, 1080}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        CanvasFixture ui(screen);
        SceneObject::Create("Settings").Add<SettingsService>();
        SettingsWindowController& controller = BuildSettingsWindow(ui.canvas->Owner());
        controller._window->Open(true);
        // The buttons' entrances grow them from a larger scale.
        ui.world.Run(0.5s);
        // Brings the layout up to date by hand, so that the rectangles below belong to the final
        // state.
        CanvasSystem::LayOutNow();

        const SceneObject& root = controller.Owner();
        const Rect panel = ScreenRectOf(root, "Panel");
        EXPECT_TRUE(Inside(panel, Rect{{0, 0}, Vec2(screen)}));
        const Rect page = ScreenRectOf(root, "Panel/Page");
        const std::vector<Rect> bar{ScreenRectOf(root, "Panel/Bar/Back"), ScreenRectOf(root, "Panel/Bar/Changes"),
                                    ScreenRectOf(root, "Panel/Bar/Reset"), ScreenRectOf(root, "Panel/Bar/Apply")};
        for (size_t i = 0; i < bar.size(); ++i) {
            EXPECT_TRUE(Inside(bar[i], panel));
            EXPECT_FALSE(Overlap(bar[i], page));
            // Starting at i + 1 compares each pair once, six pairs for the four parts.
            for (size_t j = i + 1; j < bar.size(); ++j) EXPECT_FALSE(Overlap(bar[i], bar[j])) << i << " " << j;
        }
        EXPECT_FALSE(Overlap(ScreenRectOf(root, "Panel/Title"), page));

        int rows = 0;
        for (const SceneObject* row : root.FindChild("Panel/Page/Rows")->Children()) {
            if (row->name == "Heading") continue;
            SCOPED_TRACE(row->name);
            ++rows;
            const Rect area = row->Get<RectTransform>()->ScreenRect();
            const Rect caption = ScreenRectOf(*row, "Caption");
            // The control is found by its place, as the row's second child, because its name
            // differs from row to row.
            const Rect control = row->Children().at(1)->Get<RectTransform>()->ScreenRect();
            EXPECT_TRUE(Inside(caption, area));
            EXPECT_TRUE(Inside(control, area));
            EXPECT_FALSE(Overlap(caption, control));
        }
        // Keeps the loop from passing on an empty page. SettingsWindowRig fills in the same number
        // of controls, so a new setting changes both.
        EXPECT_EQ(rows, 25);
    }
}

}  // namespace
}  // namespace rf
