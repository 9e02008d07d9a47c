/*
 * Checks what a canvas hands to the renderer: the commands and vertices in its draw list, and how
 * often it lays out or rebuilds to produce them. Each test builds a small tree, steps the world so
 * that the canvas brings its list up to date, and then reads the list or the counters. The image
 * test also asks images for their quads directly, which shows their geometry before groups, clips
 * and batching play a part.
 */
#include <gmock/gmock.h>

#include "CanvasFixture.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasTweens.h"
#include "platform/canvas/Label.h"
#include "platform/canvas/LayoutGroups.h"
#include "platform/canvas/Masks.h"

namespace rf {
namespace {

// Reduces the list to the order of its commands, so that nesting can be compared in one line.
std::vector<CanvasCommandKind> Kinds(const CanvasDrawList& list) {
    std::vector<CanvasCommandKind> kinds;
    for (const CanvasCommand& command : list.commands) kinds.push_back(command.kind);
    return kinds;
}

TEST(CanvasDrawing, AnIdleFrameLaysNothingOutAndRebuildsNothing) {
    CanvasFixture ui;
    RectTransform& row = ui.Add("row", {0.5f, 0.5f}, {}, {800, 100});
    row.Owner().Add<HorizontalLayout>();
    Image& image = ui.AddImage("a", {}, {}, &row.Owner());
    ui.AddImage("b", {}, {}, &row.Owner()).Owner().AddChild("label").Add<Label>().SetText("Ок");
    // Lets the new objects settle, so that the counters read next are a baseline without the work
    // of the first layout.
    ui.world.Step(2);
    const int passes = ui.canvas->LayoutPasses(), rebuilds = ui.canvas->Rebuilds();
    const uint64_t version = ui.canvas->DrawList().version;
    ui.world.Step(10);
    // Layout passes, rebuilds and the list's version are counted apart: ten idle steps must leave
    // all three as they were.
    EXPECT_EQ(ui.canvas->LayoutPasses(), passes);
    EXPECT_EQ(ui.canvas->Rebuilds(), rebuilds);
    EXPECT_EQ(ui.canvas->DrawList().version, version);

    // A colour redraws without a layout; a size lays out again; setting the same value again does neither.
    image.SetColour(colors::red);
    ui.world.Step();
    EXPECT_EQ(ui.canvas->LayoutPasses(), passes);
    EXPECT_EQ(ui.canvas->Rebuilds(), rebuilds + 1);
    // This repeated colour must cost nothing; the extra layout pass expected below comes from the
    // row's new size.
    image.SetColour(colors::red);
    row.SetSizeDelta({900, 100});
    ui.world.Step();
    EXPECT_EQ(ui.canvas->LayoutPasses(), passes + 1);
    Tweens::Fade(image, 0.5f, 0.1f);
    Tweens::Scale(image.Owner(), 2.0f, 0.1f);
    ui.world.Step(20);
    // ScreenRect includes the scale and Size does not, so a ratio of 2 shows that the scale tween
    // has reached its end.
    EXPECT_FLOAT_EQ(image.Frame().ScreenRect().Width(), 2.0f * image.Frame().Size().x);
    // Once both tweens have finished they must stop touching the canvas, or it would rebuild in
    // every later frame.
    const int afterTween = ui.canvas->Rebuilds();
    ui.world.Step(5);
    EXPECT_EQ(ui.canvas->Rebuilds(), afterTween);
}

TEST(CanvasDrawing, QuadsOfOneTextureBatchUnlessSomethingBetweenOverlapsThem) {
    CanvasFixture ui;
    const CanvasTexturePtr icons = CanvasTexture::Named("icons", {64, 64});
    // Ten icons, each with a caption of glyphs above it, side by side: two draws in all.
    for (int i = 0; i < 10; ++i) {
        // Icons are 100 wide and 150 apart, so 50 pixels lie between neighbours and no icon
        // touches another's caption. All icons can therefore be drawn first and all glyphs after
        // them.
        Image& icon = ui.AddImage("icon", {100.0f + 150.0f * i, 500}, {100, 100});
        icon.SetTexture(icons);
        RectTransform& caption = ui.Add("caption", {0.5f, 0.5f}, {}, {100, 40}, &icon.Owner());
        caption.Owner().Add<Label>().SetText("Ящик");
    }
    ui.world.Step();
    EXPECT_EQ(ui.canvas->DrawList().DrawCalls(), 2);
    // An icon laid over a caption must come after it, so it cannot join the first batch.
    Image& cover = ui.AddImage("cover", {100, 500}, {100, 100});
    cover.SetTexture(icons);
    ui.world.Step();
    EXPECT_EQ(ui.canvas->DrawList().DrawCalls(), 3);
    // Batches are made of whole quads, four vertices each.
    EXPECT_EQ(ui.canvas->DrawList().vertices.size() % 4, 0u);
}

TEST(CanvasDrawing, ClipsAndMasksNestAroundWhatTheyHold) {
    CanvasFixture ui;
    RectTransform& outer = ui.Add("outer", {0, 0}, {500, 500}, {400, 400});
    outer.Owner().Add<RectClip>();
    // The position counts from the lower left corner of the outer rectangle, (300, 300), so the
    // mask is centred at (500, 500) and runs from 350 to 650.
    Image& maskShape = ui.AddImage("mask", {200, 200}, {300, 300}, &outer.Owner());
    maskShape.SetMaterial(std::make_shared<CanvasMaterial>("UI/TileMask"));
    maskShape.Owner().Add<StencilMask>().SetShowGraphic(false);
    // The centre is (500, 500) + (100, 100) = (600, 600), so the unclipped rectangle would run
    // from 450 to 750.
    RectTransform& inner = ui.Add("inner", {0.5f, 0.5f}, {100, 100}, {300, 300}, &maskShape.Owner());
    inner.Owner().Add<RectClip>();
    ui.AddImage("content", {0, 0}, {50, 50}, &inner.Owner());
    ui.world.Step();
    const CanvasDrawList& list = ui.canvas->DrawList();
    using enum CanvasCommandKind;
    // Each push is closed in reverse order, with the content's quads innermost.
    EXPECT_THAT(Kinds(list), testing::ElementsAre(PushClip, PushMask, PushClip, Quads, PopClip, PopMask, PopClip));
    EXPECT_EQ(list.commands[0].clip, (Rect{{300, 300}, {700, 700}}));
    // The inner clip lies partly outside the outer one and is cut down to it.
    EXPECT_EQ(list.commands[2].clip, (Rect{{450, 450}, {700, 700}}));
    // A pop carries the clip that holds from then on; after the last one this is the whole screen
    // again.
    EXPECT_EQ(list.commands[6].clip, (Rect{{0, 0}, {1920, 1080}}));
    // The hidden mask shape still has its command, with its material and depth, because the shape
    // is needed to mask the content even when it is not shown.
    EXPECT_FALSE(list.commands[1].visible);
    EXPECT_EQ(list.commands[1].material->Shader(), "UI/TileMask");
    EXPECT_EQ(list.commands[1].maskDepth, 1);
}

TEST(CanvasDrawing, GroupAlphaMultipliesDownAndClearQuadsAreLeftOut) {
    CanvasFixture ui;
    RectTransform& window = ui.Add("window", {0.5f, 0.5f}, {}, {400, 400});
    window.Owner().Add<CanvasGroup>().SetAlpha(0.5f);
    RectTransform& page = ui.Add("page", {0.5f, 0.5f}, {}, {400, 400}, &window.Owner());
    page.Owner().Add<CanvasGroup>().SetAlpha(0.5f);
    Image& image = page.Owner().Add<Image>();
    image.SetColour(colors::white.WithAlpha(0.8f));
    ui.AddImage("hidden", {}, {10, 10}).SetAlpha(0.0f);
    ui.world.Step();
    const CanvasDrawList& list = ui.canvas->DrawList();
    // Four vertices are one quad: the hidden image, with alpha 0, must add none.
    ASSERT_EQ(list.vertices.size(), 4u);
    // 0.5 * 0.5 * 0.8 = 0.2, and 0.2 * 255 = 51.
    EXPECT_EQ(list.vertices[0].color.a, 51);
}

TEST(CanvasDrawing, ImagesSliceAndFill) {
    CanvasFixture ui;
    Image& panel = ui.AddImage("panel", {500, 500}, {300, 100});
    panel.SetSprite({CanvasTexture::Named("panel", {64, 64}), {{0, 0}, {1, 1}}, Vec4(16)});
    panel.SetType(ImageType::Sliced);
    std::vector<CanvasQuad> quads;
    ui.world.Step();
    panel.Populate(quads);
    // A border of 16 on each side cuts the sprite into three by three pieces, listed from the
    // lower left.
    ASSERT_EQ(quads.size(), 9u);
    // Corners are measured from the pivot in the middle of the 300 by 100 panel, so the lower left
    // piece starts at (-150, -50) and is 16 units wide and high.
    EXPECT_EQ(quads[0].corners[2], Vec2(-150 + 16, -50 + 16));
    // Piece 4 is the centre. Its texture starts after the border: 16 / 64 = 0.25.
    EXPECT_EQ(quads[4].uvs[0], Vec2(0.25f));

    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        size_t pieces;  ///< One for each edge that the sweep crosses.
        float area;     ///< Share of the rectangle covered.
    };
    // The radial sweep starts in the middle of an edge. A quarter turn covers half of that edge
    // and half of the next, two pieces; a full turn meets its first edge again at the end, which
    // makes five.
    const Case cases[] = {{FillMethod::Horizontal, FillOrigin::First, 0.25f, 1, 0.25f},
                          {FillMethod::Vertical, FillOrigin::Second, 0.5f, 1, 0.5f},
                          {FillMethod::Radial360, FillOrigin::First, 1.0f, 5, 1.0f},
                          {FillMethod::Radial360, FillOrigin::Third, 0.25f, 2, 0.25f},
                          {FillMethod::Radial360, FillOrigin::Fourth, 0.5f, 3, 0.5f},
                          {FillMethod::Radial360, FillOrigin::First, 0.0f, 0, 0.0f}};
    Image& bar = ui.AddImage("bar", {500, 500}, {200, 200});
    bar.SetType(ImageType::Filled);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        bar.SetFillMethod(c.method, c.origin);
        bar.SetFillAmount(c.amount);
        // Keeps the pieces of one case from being counted in the next.
        quads.clear();
        bar.Populate(quads);
        EXPECT_EQ(quads.size(), c.pieces);
        float area = 0.0f;
        for (const CanvasQuad& q : quads) {
            const auto& p = q.corners;
            // Half the cross product of the two diagonals is the area of a quadrilateral, and it
            // also holds when two corners coincide and the piece is a triangle.
            area += 0.5f * std::abs((p[2].x - p[0].x) * (p[1].y - p[3].y) - (p[1].x - p[3].x) * (p[2].y - p[0].y));
        }
        EXPECT_NEAR(area, c.area * 200 * 200, 1.0f);
    }
}

}  // namespace
}  // namespace rf
