/*
 * Checks where rectangles end up on screen, from single anchored ones to rows, columns, grids and
 * fitted content. Each test describes a tree, steps the world so that the canvas lays it out, and
 * compares screen rectangles that were worked out by hand. Coordinates start at the lower left
 * with y pointing up, so things placed from the top are written as 1080 minus a distance. Tables
 * of cases build a new fixture for each entry, so no layout state carries over.
 */
#include <gmock/gmock.h>

#include "CanvasFixture.h"
#include "platform/canvas/Label.h"
#include "platform/canvas/LayoutGroups.h"

namespace rf {
namespace {

// Compares edge by edge with a tolerance of 0.01 pixel, because scaling and sharing out space
// leave rounding errors in the floats.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 0.01f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 0.01f);
    EXPECT_NEAR(actual.max.x, expected.max.x, 0.01f);
    EXPECT_NEAR(actual.max.y, expected.max.y, 0.01f);
}

TEST(CanvasLayout, AnchorsPivotAndSizeDeltaPlaceARectangleWithYUp) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect screen;
    };
    // For a single anchor point, the pivot lands at anchor plus position: (1920, 1080) + (-10,
    // -20) = (1910, 1060), and the size extends from there. For stretched anchors, sizeDelta is
    // added to the span between them: 1920 - 100 = 1820 wide, centred from 50 to 1870.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{860, 490}, {1060, 590}}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {{1810, 1010}, {1910, 1060}}},
        {"bottom left, pivot low", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {10, 10}, {{30, 40}, {40, 50}}},
        {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {{50, 100}, {1870, 980}}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120}, {{0, 0}, {1920, 120}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasFixture ui;
        RectTransform& rect = ui.Add("rect", {}, {}, {});
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        rect.SetSizeDelta(c.sizeDelta);
        ui.world.Step();
        ExpectRect(rect.ScreenRect(), c.screen);
    }
}

TEST(CanvasLayout, ChildrenFollowTheirParentsAnchorsAndScale) {
    CanvasFixture ui;
    RectTransform& panel = ui.Add("panel", {0.5f, 0.5f}, {100, 0}, {400, 200});
    RectTransform& child = ui.Add("child", {1, 1}, {0, 0}, {40, 40}, &panel.Owner());
    child.SetPivot({1, 1});
    panel.Owner().SetLocalScale(Vec3(2.0f));
    ui.world.Step();
    // The panel doubles about its pivot at (1060, 540); its top right corner is then 400 right and 200 up.
    ExpectRect(panel.ScreenRect(), {{660, 340}, {1460, 740}});
    // The child's 40 units are doubled as well, so it covers 80 pixels back from the panel's top
    // right corner.
    ExpectRect(child.ScreenRect(), {{1380, 660}, {1460, 740}});
    EXPECT_TRUE(child.ContainsScreenPoint({1400, 700}));
    EXPECT_FALSE(child.ContainsScreenPoint({1300, 700}));
    // Local coordinates count from the pivot, which for this child is its top right corner.
    EXPECT_EQ(child.ScreenToLocal({1460, 740}), Vec2(0.0f));
}

TEST(CanvasLayout, ARectangleHearsOfEachNewSizeOnceTheLayoutStands) {
    CanvasFixture ui({1280, 720});
    RectTransform& wipe = ui.Add("wipe", {}, {}, {});
    wipe.Stretch();
    std::vector<Vec2> sizes;
    // The size is read inside the callback, so the notification must come after the new layout is
    // complete. Several steps at one screen size must give a single entry.
    wipe.OnResized.Subscribe([&] { sizes.push_back(wipe.ScreenRect().Size()); });
    ui.world.Step(3);
    Screen::SetSize({2400, 1080});
    ui.world.Step(3);
    EXPECT_THAT(sizes, testing::ElementsAre(Vec2(1280, 720), Vec2(2400, 1080)));
}

TEST(CanvasLayout, TheCanvasScalesFromItsReferenceResolution) {
    struct Case {
        Int2 screen;
        float scale;
    };
    // Halfway between following the width and following the height, in a logarithmic sense.
    const Case cases[] = {{{1280, 720}, 2.0f / 3.0f}, {{1920, 1080}, 1.0f}, {{2400, 1080}, std::sqrt(1.25f)}};
    // The scale is the square root of the two ratios multiplied: for 2400 by 1080 that is
    // sqrt(1.25 * 1), and for 1280 by 720 both ratios are 2/3, so the scale is too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x);
        CanvasFixture ui(c.screen);
        RectTransform& corner = ui.Add("corner", {1, 0}, {-60, 60}, {100, 100});
        RectTransform& full = ui.Add("full", {}, {}, {});
        full.Stretch();
        ui.world.Step();
        EXPECT_NEAR(ui.canvas->ScaleFactor(), c.scale, 1e-5f);
        ExpectRect(full.ScreenRect(), {{0, 0}, Vec2(c.screen)});
        const float s = c.scale;
        // The centre lies 60 units in from the lower right corner and half the size is 50, so the
        // edges lie 10 and 110 units in, each multiplied by the scale.
        ExpectRect(corner.ScreenRect(), {{c.screen.x - 110 * s, 10 * s}, {c.screen.x - 10 * s, 110 * s}});
    }
}

TEST(CanvasLayout, AHorizontalGroupSharesItsWidthAndAVerticalOneStacksFromTheTop) {
    CanvasFixture ui;
    RectTransform& row = ui.Add("row", {0, 1}, {0, 0}, {600, 100});
    row.SetPivot({0, 1});
    auto& horizontal = row.Owner().Add<HorizontalLayout>();
    // Left, right, top, bottom. The last two leave 100 - 5 - 5 = 90 for the height of the cells.
    horizontal.padding = {10, 10, 5, 5};
    horizontal.spacing = 20;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i) cells.push_back(&ui.Add("cell", {}, {}, {10, 10}, &row.Owner()));
    RectTransform& column = ui.Add("column", {0, 0}, {0, 0}, {200, 500});
    column.SetPivot({0, 0});
    auto& vertical = column.Owner().Add<VerticalLayout>();
    vertical.spacing = 10;
    // The pairs are width and height. The group sets the children's width and stretches it to the
    // full 200, while their own heights of 40 and 60 are kept.
    vertical.controlChildSize = {true, false};
    vertical.forceExpand = {true, false};
    RectTransform& top = ui.Add("top", {}, {}, {50, 40}, &column.Owner());
    RectTransform& next = ui.Add("next", {}, {}, {50, 60}, &column.Owner());
    ui.world.Step();
    // (600 - 20 padding - 40 spacing) / 3 = 180 each, between the top and bottom padding.
    for (int i = 0; i < 3; ++i) ExpectRect(cells[i]->ScreenRect(), {{10 + 200.0f * i, 985}, {190 + 200.0f * i, 1075}});
    // The column is 500 high, so the first child takes 460 to 500. After a spacing of 10 the next
    // one ends at 450 and reaches down to 390.
    ExpectRect(top.ScreenRect(), {{0, 460}, {200, 500}});
    ExpectRect(next.ScreenRect(), {{0, 390}, {200, 450}});
}

TEST(CanvasLayout, AGridFillsRowsAndAFitterSizesTheContentToThem) {
    CanvasFixture ui;
    RectTransform& content = ui.Add("content", {0, 1}, {0, 0}, {330, 0});
    content.SetPivot({0, 1});
    auto& grid = content.Owner().Add<GridLayout>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 10};
    // The content starts with height 0 and gets it from the grid. Its pivot is at the top, so it
    // grows downwards and the first row stays in place.
    content.Owner().Add<ContentSizeFitter>().vertical = ContentSizeFitter::Fit::PreferredSize;
    std::vector<RectTransform*> tiles;
    for (int i = 0; i < 7; ++i) tiles.push_back(&ui.Add("tile", {}, {}, {}, &content.Owner()));
    ui.world.Step();
    // Three columns need 3 * 100 + 2 * 10 = 320 of the 330 units and a fourth would need 430.
    // Seven tiles then take three rows: 3 * 50 + 2 * 10 = 170 high.
    EXPECT_EQ(grid.CellCounts(), Int2(3, 3));
    EXPECT_NEAR(content.Size().y, 170.0f, 0.01f);
    // Tile 4 is in the second row and column, one cell and one gap from each edge: 110 across and
    // 60 down.
    ExpectRect(tiles[4]->ScreenRect(), {{110, 1080 - 110}, {210, 1080 - 60}});
    ExpectRect(tiles[6]->ScreenRect(), {{0, 1080 - 170}, {100, 1080 - 120}});
}

TEST(CanvasLayout, AFittedLabelTakesTheSizeOfItsText) {
    CanvasFixture ui;
    RectTransform& box = ui.Add("box", {0.5f, 0.5f}, {}, {0, 0});
    Label& label = box.Owner().Add<Label>();
    label.SetText("Settings");
    auto& fitter = box.Owner().Add<ContentSizeFitter>();
    fitter.horizontal = fitter.vertical = ContentSizeFitter::Fit::PreferredSize;
    ui.world.Step();
    const Vec2 first = box.Size();
    // The box starts at size zero, so any extent comes from the text. The bounds are loose, which
    // keeps the test free of exact glyph widths.
    EXPECT_GT(first.x, 60.0f);
    EXPECT_GT(first.y, 30.0f);
    label.SetText("Settings and more");
    ui.world.Step();
    EXPECT_GT(box.Size().x, first.x * 1.5f);
    // The longer text must widen the box and stay on one line, so the height does not change.
    EXPECT_NEAR(box.Size().y, first.y, 0.01f);
}

}  // namespace
}  // namespace rf
