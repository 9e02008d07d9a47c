/*
 * Runs small render features inside whole frames and counts the pixels they leave. Features join
 * the pipeline's list, set up their resources in Create and draw in Execute; the tests then check
 * switching by class name, the view model layer drawn over nearer geometry, and masking through
 * scissor and stencil.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/Lighting.h"
#include "platform/render/RenderFeature.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

constexpr Color32 red{255, 0, 0, 255};
constexpr Color32 green{0, 255, 0, 255};

/// Paints the picture green by way of a temporary target, as a full-screen pass of a later subsystem would.
class GreenWash : public RenderFeature {
public:
    int runs = 0;

    void Create() override { _green = std::make_shared<Texture2D>(Picture({1, 1}, green)); }
    void Execute(RenderContext& context) override {
        ++runs;
        const RenderTexturePtr temporary = context.Temporary("_Wash", context.TargetSize(), TextureFormat::Rgba8);
        context.Blit(_green.get(), temporary.get());
        // A null target stands for the picture being rendered; the detour through the temporary
        // checks that a pass can write one and read it back.
        context.Blit(temporary.get(), nullptr);
    }

private:
    std::shared_ptr<Texture2D> _green;
};

TEST(RenderFeatures, RunAtTheirEventAndAreSwitchedByClassName) {
    RenderFixture fixture;
    fixture.AddCube({0.0f, 0.0f, 3.0f}, RenderFixture::Unlit(colors::red));
    auto wash = std::make_shared<GreenWash>();
    Lighting::Pipeline().features.push_back(wash);
    ASSERT_EQ(Lighting::FindFeature("GreenWash"), wash.get());
    const Picture washed = fixture.Frame();
    EXPECT_EQ(wash->runs, 1);
    EXPECT_EQ(CountPixels(washed, green, 10), washed.size.x * washed.size.y);
    Lighting::FindFeature("GreenWash")->isActive = false;
    const Picture plain = fixture.Frame();
    EXPECT_EQ(wash->runs, 1);
    EXPECT_GT(CountPixels(plain, red), 100);
}

TEST(RenderFeatures, TheViewModelIsDrawnOverTheScene) {
    RenderFixture fixture;
    Layers::Define(2, "Viewmodel");
    fixture.AddCube({0.0f, 0.0f, 1.5f}, RenderFixture::Unlit(colors::red));
    // Twice as far away as the red cube and half its size, so depth testing against the scene
    // would hide it entirely.
    SceneObject& hands = fixture.AddCube({0.0f, 0.0f, 3.0f}, RenderFixture::Unlit(colors::green), 0.5f);
    hands.SetLayer(2);
    const Picture image = fixture.Frame();
    EXPECT_GT(CountPixels(image, green), 30) << "behind the red cube, yet drawn over it";
    EXPECT_GT(CountPixels(image, red), 100);
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

/// Masks a square in the stencil without colour, then fills the screen green where the mask holds.
class StencilSquare : public RenderFeature {
public:
    StencilSquare() { event = RenderEvent::AfterPostProcess; }

    void Create() override {
        _green = std::make_shared<Texture2D>(Picture({1, 1}, {0, 255, 0, 255}));
        _mask = Material::Create("Hidden/Rubblefield/Copy");
        // The mask goes to the stencil alone: with colour on it would paint the square green
        // itself, and the test could not tell whether the fill obeyed the stencil.
        _mask->state.colorWrite = false;
        _mask->state.stencil = {.enabled = true, .reference = 1, .pass = StencilOperation::Replace};
        _fill = Material::Create("Hidden/Rubblefield/Copy");
        _fill->state.stencil = {.enabled = true, .reference = 1, .compare = StencilCompare::Equal};
    }
    void Execute(RenderContext& context) override {
        // Order matters: marks left in the stencil must go first, the scissor confines the mask to
        // the square, and it is lifted so that the stencil alone limits the fill.
        context.ClearStencil();
        context.SetScissor(Rect{{8, 8}, {24, 24}});
        context.DrawFullScreen(*_mask, 0, _green.get());
        context.SetScissor(std::nullopt);
        context.DrawFullScreen(*_fill, 0, _green.get());
    }

private:
    std::shared_ptr<Texture2D> _green;
    MaterialPtr _mask;
    MaterialPtr _fill;
};

TEST(RenderFeatures, StencilAndScissorMaskWhatFollows) {
    RenderFixture fixture;
    Lighting::Pipeline().features.push_back(std::make_shared<StencilSquare>());
    const Picture image = fixture.Frame();
    EXPECT_EQ(CountPixels(image, {0, 255, 0, 255}, 10), 16 * 16);
    // Nine rows up from the bottom row and ten columns in, inside the square from 8 to 24, which
    // shows that the scissor is measured from the bottom.
    EXPECT_EQ(image.At(10, image.size.y - 10), (Color32{0, 255, 0, 255}));
}

}  // namespace
}  // namespace rf
