/*
 * Draws small canvas scenes and judges them by reading pixels back: colours and blending, batching
 * and uploads, text, clips, nested masks, named textures and the UI shaders. CanvasScene places
 * panels in screen pixels, Frame() returns the picture, and At and Inside turn it into single
 * colours or counts. Because many counts are held against exact rectangle areas, the rectangles
 * have whole-pixel edges. The shader tests keep a pointer to a material already given to a panel,
 * change its properties between frames and expect the next picture to follow.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "RenderFixture.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Label.h"
#include "platform/canvas/Masks.h"
#include "platform/render/Graphics.h"
#include "platform/render/Lighting.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

constexpr Color32 background{0, 0, 0, 255};
constexpr Color32 green{0, 255, 0, 255};

/// The render fixture with a canvas whose units are pixels, and rectangles placed in screen pixels from the bottom
/// left whatever their parent.
struct CanvasScene : RenderFixture {
    explicit CanvasScene(Int2 size = {128, 96}) : RenderFixture(size) {
        canvas = &SceneObject::Create("Canvas").Add<Canvas>();
        canvas->scaling = CanvasScaling::ConstantPixelSize;
    }

    // Adds a child with a RectTransform covering `pixels`, given in screen coordinates even below
    // another box. The parent's recorded corner is subtracted to get the local offset: an inner
    // mask at (60, 0) under an outer one at (20, 20) is anchored at (40, -20). A parent must
    // itself come from Box, directly or through Panel or Mask, since boxes.at throws for an object
    // it does not hold.
    RectTransform& Box(const Rect& pixels, SceneObject* parent = nullptr) {
        SceneObject& owner = parent ? *parent : canvas->Owner();
        const Vec2 origin = parent ? boxes.at(parent) : Vec2(0.0f);
        SceneObject& object = owner.AddChild("Box");
        boxes[&object] = pixels.min;
        RectTransform& rect = object.Add<RectTransform>();
        // With anchors and pivot all at the bottom left, the anchored position is the corner and
        // the size delta is the whole size; stretched anchors would mix the parent's size into
        // both.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(pixels.min - origin);
        rect.SetSizeDelta(pixels.Size());
        return rect;
    }

    Image& Panel(const Rect& pixels, const Color& colour, SceneObject* parent = nullptr) {
        Image& image = Box(pixels, parent).Owner().Add<Image>();
        image.SetColour(colour);
        return image;
    }

    /// A stencil mask that shows nothing of itself, drawn with `material` (the default one when null).
    SceneObject& Mask(const Rect& pixels, CanvasMaterialPtr material = nullptr, SceneObject* parent = nullptr) {
        Image& shape = Panel(pixels, colors::white, parent);
        shape.SetMaterial(std::move(material));
        shape.Owner().Add<StencilMask>().SetShowGraphic(false);
        return shape.Owner();
    }

    /// The pixel at (x, y) from the bottom left.
    static Color32 At(const Picture& image, int x, int y) { return image.At(x, image.size.y - 1 - y); }

    /// How many pixels of `rect` (from the bottom left) are `colour`, and how many outside it are.
    static std::pair<int, int> Inside(const Picture& image, const Rect& rect, Color32 colour, int tolerance = 0) {
        // Each pixel is tested by its centre, half a pixel in from its corner, so a rectangle from
        // 10 to 50 takes columns 10 to 49 and no centre falls on a whole-pixel edge. Alpha is not
        // compared. The second count catches drawing that leaks past the rectangle.
        int inside = 0, outside = 0;
        for (int y = 0; y < image.size.y; ++y) {
            for (int x = 0; x < image.size.x; ++x) {
                const Color32 pixel = At(image, x, y);
                const bool match = std::abs(pixel.r - colour.r) <= tolerance &&
                                   std::abs(pixel.g - colour.g) <= tolerance &&
                                   std::abs(pixel.b - colour.b) <= tolerance;
                if (!match) continue;
                ++(rect.Contains(Vec2(x + 0.5f, y + 0.5f)) ? inside : outside);
            }
        }
        return {inside, outside};
    }

    static int Area(const Rect& rect) { return int(rect.Width() * rect.Height()); }

    Canvas* canvas = nullptr;
    std::map<SceneObject*, Vec2> boxes;
};

TEST(CanvasPass, PanelsShowTheirAuthoredColoursAndBlendInSrgb) {
    CanvasScene scene;
    constexpr Color32 slate{30, 34, 48, 255}, amber{250, 184, 41, 255};
    scene.Panel({{8, 8}, {72, 56}}, slate.ToColor());
    // Half of the amber over the slate, blended as the designer's tools blend sRGB colours.
    scene.Panel({{40, 24}, {104, 88}}, amber.ToColor().WithAlpha(128 / 255.0f));
    const Picture image = scene.Frame();
    EXPECT_EQ(CanvasScene::At(image, 20, 20), slate);
    // Weights in 255ths, 128 for the colour on top and 127 for the one below: amber red over slate
    // is (250 * 128 + 30 * 127) / 255 = 140.4, so 140, and over black 125. The checks allow one
    // step for the renderer's rounding.
    const auto blend = [](int over, int under) { return uint8_t(std::lround((over * 128 + under * 127) / 255.0)); };
    const Color32 overSlate{blend(250, 30), blend(184, 34), blend(41, 48), 255};
    const Color32 overBlack{blend(250, 0), blend(184, 0), blend(41, 0), 255};
    for (const auto& [at, expected] : {std::pair{Int2(50, 40), overSlate}, {Int2(90, 70), overBlack}}) {
        const Color32 pixel = CanvasScene::At(image, at.x, at.y);
        EXPECT_NEAR(pixel.r, expected.r, 1);
        EXPECT_NEAR(pixel.g, expected.g, 1);
        EXPECT_NEAR(pixel.b, expected.b, 1);
    }
    EXPECT_EQ(CanvasScene::At(image, 4, 4), background);
}

TEST(CanvasPass, ASteadyFrameUploadsNothingCreatesNothingAndDrawsEachBatchOnce) {
    CanvasScene scene;
    scene.Panel({{0, 0}, {60, 40}}, colors::red);
    scene.Panel({{64, 0}, {120, 40}}, colors::blue);
    Image& moving = scene.Panel({{0, 50}, {30, 90}}, colors::green);
    Label& text = scene.Box({{10, 50}, {120, 90}}).Owner().Add<Label>();
    text.SetText("Ящик 42");
    text.SetFontSize(24);
    // Two frames let the first uploads, texture and buffer creation and shader compiles happen
    // before the counters are read; otherwise this start-up work would count against the steady
    // frame.
    scene.Frame();
    scene.Frame();
    const Graphics::Statistics before = Graphics::Stats();
    const int uploads = RenderFrame::Current().CanvasDrawing().Uploads();
    const int rebuilds = scene.canvas->Rebuilds();
    scene.Frame();
    const Graphics::Statistics after = Graphics::Stats();
    EXPECT_EQ(RenderFrame::Current().CanvasDrawing().Uploads(), uploads);
    EXPECT_EQ(scene.canvas->Rebuilds(), rebuilds);
    EXPECT_EQ(after.texturesCreated, before.texturesCreated);
    EXPECT_EQ(after.buffersCreated, before.buffersCreated);
    EXPECT_EQ(after.shaderCompiles, before.shaderCompiles);

    // The panels and the glyphs draw in as many calls as the draw list has batches, over the camera's own.
    const int batches = scene.canvas->DrawList().DrawCalls();
    EXPECT_LE(batches, 3);
    // Hiding the canvas gives the cost of a frame without it. Counting that first and subtracting
    // leaves the canvas's own calls, so the check does not depend on how many the camera needs.
    scene.canvas->Owner().SetActive(false);
    const uint64_t start = Graphics::Stats().drawCalls;
    scene.Frame();
    const uint64_t cameraOnly = Graphics::Stats().drawCalls - start;
    scene.canvas->Owner().SetActive(true);
    const uint64_t again = Graphics::Stats().drawCalls;
    scene.Frame();
    EXPECT_EQ(Graphics::Stats().drawCalls - again, cameraOnly + uint64_t(batches));

    // A change sends the quads again and makes nothing new.
    moving.SetColour(colors::white);
    // Taken after the colour changes and before the frame, so what the frame itself does is
    // measured: one upload, into the buffers that already exist.
    const Graphics::Statistics changed = Graphics::Stats();
    const int uploadsBefore = RenderFrame::Current().CanvasDrawing().Uploads();
    const Picture image = scene.Frame();
    EXPECT_EQ(RenderFrame::Current().CanvasDrawing().Uploads(), uploadsBefore + 1);
    EXPECT_EQ(Graphics::Stats().buffersCreated, changed.buffersCreated);
    EXPECT_EQ(CanvasScene::At(image, 5, 55), (Color32{255, 255, 255, 255}));
}

TEST(CanvasPass, TextIsDrawnInItsColourInsideItsRectangle) {
    CanvasScene scene({256, 96});
    const Rect area{{8, 20}, {248, 76}};
    Label& text = scene.Box(area).Owner().Add<Label>();
    text.SetText("Ошибка шины");
    text.SetFontSize(32);
    text.SetColour(colors::white);
    const Picture image = scene.Frame();
    // With no tolerance only fully covered glyph pixels match; the softened edges of strokes are
    // left out of both counts.
    const auto [inside, outside] = CanvasScene::Inside(image, area, {255, 255, 255, 255});
    EXPECT_GT(inside, 150) << "the solid strokes of the glyphs";
    EXPECT_EQ(outside, 0);
}

TEST(CanvasPass, ClipsAndNestedMasksCutWhatLiesBelowThem) {
    CanvasScene scene;
    const Rect clip{{10, 10}, {50, 40}};
    SceneObject& clipper = scene.Box(clip).Owner();
    clipper.Add<RectClip>();
    // The child is as large as the screen and starts outside its parent, so only the clip can
    // account for the cut: 40 by 30 pixels, 1200 in all, stay green.
    scene.Panel({{0, 0}, {128, 96}}, colors::green, &clipper);
    const auto [clipped, leaked] = CanvasScene::Inside(scene.Frame(), clip, green);
    EXPECT_EQ(clipped, CanvasScene::Area(clip));
    EXPECT_EQ(leaked, 0);
    clipper.SetActive(false);

    // Two masks that overlap in part: only their overlap shows, and a sibling after them is whole again.
    SceneObject& outer = scene.Mask({{20, 20}, {100, 80}});
    // Reaches past the outer mask to the right and below, so neither mask alone gives the expected
    // area: the overlap runs from (60, 20) to (100, 50), 1200 pixels.
    SceneObject& inner = scene.Mask({{60, 0}, {128, 50}}, nullptr, &outer);
    scene.Panel({{0, 0}, {128, 96}}, colors::green, &inner);
    const Rect after{{0, 88}, {16, 96}};
    // Lies above both masks, at y = 88 and up. Were the stencil test of the masks to carry over to
    // later siblings, this panel would vanish.
    scene.Panel(after, colors::blue);
    const Picture image = scene.Frame();
    const Rect overlap{{60, 20}, {100, 50}};
    const auto [shown, outside] = CanvasScene::Inside(image, overlap, green);
    EXPECT_EQ(shown, CanvasScene::Area(overlap));
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(CanvasScene::Inside(image, after, {0, 0, 255, 255}).first, CanvasScene::Area(after));
}

TEST(CanvasPass, NamedTexturesAreTheRenderersAndAMissingOneDrawsWhiteWithOneError) {
    CanvasScene scene;
    const Rect left{{0, 0}, {64, 96}}, right{{64, 0}, {128, 96}};
    scene.Panel(left, colors::white).SetTexture(CanvasTexture::Named("noise", {128, 128}));
    scene.Panel(right, colors::white).SetTexture(CanvasTexture::Named("no such picture", {8, 8}));
    scene.Frame();
    // The second frame asks for the missing texture again; the log must still hold a single error.
    const Picture image = scene.Frame();
    EXPECT_EQ(scene.world.log.Take("no such picture"), 1);
    EXPECT_LT(CanvasScene::Inside(image, left, {255, 255, 255, 255}, 8).first, CanvasScene::Area(left) / 4)
        << "the baked noise, not plain white";
    EXPECT_EQ(CanvasScene::Inside(image, right, {255, 255, 255, 255}).first, CanvasScene::Area(right));
}

TEST(CanvasPass, NamedTexturesKeepTheirFullDetailWhateverTheMipmapLimit) {
    CanvasScene scene;
    scene.Panel({{0, 0}, {128, 96}}, colors::white).SetTexture(CanvasTexture::Named("noise", {128, 128}));
    const Picture sharp = scene.Frame();
    Lighting::Pipeline().globalTextureMipmapLimit = 2;
    EXPECT_EQ(scene.Frame().pixels, sharp.pixels);
}

// A tile mask material at `progress`. Without an angle the keyword is off and the tiles appear in
// random order; with one, in degrees, they are revealed by a sweep in that direction.
CanvasMaterialPtr TileMask(float progress, std::optional<float> angle) {
    auto material = std::make_shared<CanvasMaterial>("UI/TileMask", "TileMask");
    material->SetFloat("_Progress", progress);
    material->SetFloat("_TileCount", 9);
    material->SetFloat("_Gap", 0.08f);
    material->SetFloat("_Softness", 0.06f);
    material->SetFloat("_EdgeScatter", 0.3f);
    // The shape of the 80 by 60 panel; the 64 by 48 panel of the nesting check has the same ratio,
    // so both can use this material.
    material->SetFloat("_AspectRatio", 80.0f / 60.0f);
    material->SetKeyword("DIRECTIONAL_REVEAL", angle.has_value());
    if (angle) {
        const float a = *angle * std::numbers::pi_v<float> / 180.0f, c = std::cos(a), s = std::sin(a);
        // The last two components are the least and greatest projection of the unit square's
        // corners onto the direction, the range a sweep has to cross. At 45 degrees they are 0 and
        // 1.414, at 135 degrees -0.707 and 0.707.
        material->SetVector("_RevealDir",
                            {c, s, std::min(c, 0.0f) + std::min(s, 0.0f), std::max(c, 0.0f) + std::max(s, 0.0f)});
    }
    return material;
}

TEST(CanvasShaders, TheTileMaskShowsNothingAtZeroAndAllAtOneInEveryModeAndNests) {
    const Rect panel{{24, 18}, {104, 78}};
    const std::vector<std::optional<float>> modes{std::nullopt, 0.0f, 45.0f, 90.0f, 135.0f, 180.0f, 270.0f, 315.0f};
    for (const std::optional<float>& angle : modes) {
        SCOPED_TRACE(angle ? fmt::format("sweep at {} degrees", *angle) : std::string("random"));
        CanvasScene scene;
        const CanvasMaterialPtr material = TileMask(0.0f, angle);
        SceneObject& mask = scene.Mask(panel, material);
        scene.Panel({{0, 0}, {128, 96}}, colors::green, &mask);
        EXPECT_EQ(CanvasScene::Inside(scene.Frame(), panel, green).first, 0);
        material->SetFloat("_Progress", 0.5f);
        const int half = CanvasScene::Inside(scene.Frame(), panel, green).first;
        EXPECT_GT(half, 0);
        EXPECT_LT(half, CanvasScene::Area(panel));
        material->SetFloat("_Progress", 1.0f);
        const auto [shown, outside] = CanvasScene::Inside(scene.Frame(), panel, green);
        EXPECT_EQ(shown, CanvasScene::Area(panel));
        EXPECT_EQ(outside, 0);
    }
    // A revealed panel inside another shows only where both are.
    CanvasScene scene;
    SceneObject& outer = scene.Mask(panel, TileMask(1.0f, std::nullopt));
    SceneObject& inner = scene.Mask({{0, 0}, {64, 48}}, TileMask(1.0f, 90.0f), &outer);
    scene.Panel({{0, 0}, {128, 96}}, colors::green, &inner);
    const Rect both{{24, 18}, {64, 48}};
    const auto [shown, outside] = CanvasScene::Inside(scene.Frame(), both, green);
    EXPECT_EQ(shown, CanvasScene::Area(both));
    EXPECT_EQ(outside, 0);
}

TEST(CanvasShaders, TheWipeCoversNothingAtZeroAndEveryPixelAtOneInEveryDirection) {
    const std::vector<Vec2> directions{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
    const Rect screen{{0, 0}, {128, 96}};
    constexpr Color32 block{20, 20, 26, 255};
    for (const Vec2& direction : directions) {
        SCOPED_TRACE(fmt::format("({}, {})", direction.x, direction.y));
        CanvasScene scene;
        scene.camera->background = colors::white;
        auto wipe = std::make_shared<CanvasMaterial>("UI/VoxelTransition", "VoxelTransition_Instance");
        wipe->SetFloat("_GridSize", 12);
        wipe->SetFloat("_Gap", 0.07f);
        wipe->SetFloat("_WaveWidth", 0.2f);
        wipe->SetVector("_WaveVector", {direction, 0, 0});
        wipe->SetColor("_BlockColor", block.ToColor());
        // With variation at zero each block has exactly the block colour, which lets the counts
        // below use no tolerance.
        wipe->SetFloat("_ColorVariation", 0.0f);
        wipe->SetFloat("_AspectRatio", 128.0f / 96.0f);
        wipe->SetFloat("_Progress", 0.0f);
        scene.Panel(screen, colors::white).SetMaterial(wipe);
        EXPECT_EQ(CanvasScene::Inside(scene.Frame(), screen, {255, 255, 255, 255}).first, CanvasScene::Area(screen));
        wipe->SetFloat("_Progress", 0.5f);
        const int half = CanvasScene::Inside(scene.Frame(), screen, block).first;
        // Strictly between 2457 and 9830 of the 12288 pixels: the bounds ask for a wipe under way,
        // not for an exact half.
        EXPECT_GT(half, CanvasScene::Area(screen) / 5);
        EXPECT_LT(half, CanvasScene::Area(screen) * 4 / 5);
        wipe->SetFloat("_Progress", 1.0f);
        EXPECT_EQ(CanvasScene::Inside(scene.Frame(), screen, block).first, CanvasScene::Area(screen));
    }
}

TEST(CanvasShaders, TheProgressBarFillsItsShareAndTheLoaderFollowsItsAlpha) {
    CanvasScene scene;
    const Rect bar{{0, 0}, {128, 16}};
    auto fill = std::make_shared<CanvasMaterial>("UI/VoxelProgressBar", "VoxelProgressBar_Instance");
    fill->SetFloat("_SegmentCount", 8);
    fill->SetFloat("_Gap", 0.0f);
    // Equal end colours, no gap and no glow leave two colours to look for in the bar, so its
    // pixels can be sorted into filled and track.
    fill->SetColor("_ColorA", colors::green);
    fill->SetColor("_ColorB", colors::green);
    fill->SetColor("_TrackColor", colors::blue);
    fill->SetFloat("_GlowIntensity", 0.0f);
    fill->SetFloat("_WaveWidth", 0.25f);
    fill->SetFloat("_Progress", 0.25f);
    scene.Panel(bar, colors::white).SetMaterial(fill);
    const Rect loaderArea{{40, 40}, {88, 88}};
    auto loader = std::make_shared<CanvasMaterial>("UI/VoxelLoader", "VoxelLoader_Instance");
    loader->SetFloat("_GridSize", 3);
    loader->SetFloat("_MinScale", 0.22f);
    loader->SetFloat("_MaxScale", 0.88f);
    loader->SetFloat("_Speed", 3.0f);
    for (const char* colour : {"_Color0", "_Color1", "_Color2", "_Color3"}) loader->SetColor(colour, colors::red);
    loader->SetFloat("_Alpha", 1.0f);
    scene.Panel(loaderArea, colors::white).SetMaterial(loader);
    const Picture image = scene.Frame();
    const int filled = CanvasScene::Inside(image, bar, green, 60).first;
    const int track = CanvasScene::Inside(image, bar, {0, 0, 255, 255}).first;
    // A share of 0.25 fills two of eight segments, 32 of 128 columns. The divisor is the pixels
    // recognised as either colour, so any blended ones at the boundary drop out.
    EXPECT_NEAR(float(filled) / float(filled + track), 0.25f, 0.02f);
    EXPECT_GT(CanvasScene::Inside(image, loaderArea, {255, 0, 0, 255}).first, 100);
    loader->SetFloat("_Alpha", 0.0f);
    // The wide tolerance counts even dimmed red, down to 155, so a loader that merely faded a
    // little would still be caught.
    EXPECT_EQ(CanvasScene::Inside(scene.Frame(), loaderArea, {255, 0, 0, 255}, 100).first, 0);
}

}  // namespace
}  // namespace rf
