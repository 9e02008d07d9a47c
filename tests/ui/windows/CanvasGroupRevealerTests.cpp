/*
 * Checks a component that shows or hides a panel by driving a mask material's progress between 0
 * and 1. Panel sets it up with a directional reveal, and Pushed reads the progress as it reached
 * the material, as opposed to the component's own Progress. The tests start Reveal or Hide, step
 * the world, then look at the callback, the progress and the CanvasGroup. They also cover a
 * missing material and what is left on the object once it is switched off.
 */
#include <gmock/gmock.h>

#include "ui/UiFixture.h"
#include "ui/reveal/CanvasGroupRevealer.h"

namespace rf {
namespace {

struct Panel {
    explicit Panel(UiFixture& ui, bool withMaterial = true, float alpha = 1.0f) {
        SceneObject& object = ui.Add("panel", {0, 0}, {960, 540}, {800, 400}).Owner();
        // The starting alpha decides the starting progress: 1 gives a shown panel at progress 1,
        // and 0 a hidden one at progress 0.
        object.Add<CanvasGroup>().SetAlpha(alpha);
        revealer = &object.AddWith<CanvasGroupRevealer>([&](CanvasGroupRevealer& r) {
            if (withMaterial) r._revealMaterial = std::make_shared<CanvasMaterial>("UI/TileMask", "TileMask");
            r._revealMode = CanvasGroupRevealer::RevealMode::Directional;
            r._revealAngle = 90.0f;
        });
    }

    float Pushed() const { return revealer->MaterialInstance()->GetFloat("_Progress"); }

    CanvasGroupRevealer* revealer = nullptr;
};

TEST(CanvasGroupRevealer, MasksThePanelWithACopyOfItsMaterialAndTheParameters) {
    UiFixture ui;
    Panel panel(ui);
    const CanvasMaterialPtr& material = panel.revealer->MaterialInstance();
    ASSERT_NE(material, nullptr);
    // The component draws with its own copy, so values pushed to it do not touch the material it
    // was given.
    EXPECT_NE(material, panel.revealer->_revealMaterial);
    EXPECT_EQ(panel.revealer->Owner().Get<Image>()->Material(), material);
    EXPECT_FALSE(panel.revealer->Owner().Get<StencilMask>()->ShowsGraphic());
    EXPECT_EQ(material->GetFloat("_TileCount"), 9.0f);
    EXPECT_TRUE(material->IsKeywordEnabled("DIRECTIONAL_REVEAL"));
    const Vec4 direction = material->GetVector("_RevealDir");
    // The direction is the cosine and sine of 90 degrees; in floats that cosine is not exactly 0,
    // so x gets a tolerance.
    EXPECT_NEAR(direction.x, 0.0f, 1e-6f);
    EXPECT_EQ(direction.y, 1.0f);
    EXPECT_NEAR(direction.z, 0.0f, 1e-6f);
    EXPECT_NEAR(direction.w, 1.0f, 1e-6f);
    ui.world.Step();
    EXPECT_EQ(material->GetFloat("_AspectRatio"), 2.0f);
    EXPECT_EQ(panel.Pushed(), 1.0f);
    ui.world.log.Take("[CGR]");
}

TEST(CanvasGroupRevealer, TakesAtMostAFrameCapPerStepAndCallsBackOnce) {
    UiFixture ui;
    ui.world.frameTime = 0.1s;
    Panel panel(ui, true, 0.0f);
    EXPECT_EQ(panel.revealer->Progress(), 0.0f);
    int done = 0;
    panel.revealer->Reveal([&] { ++done; });
    // The CanvasGroup is opaque at once, as the mask does the hiding while progress is low.
    EXPECT_EQ(panel.revealer->Owner().Get<CanvasGroup>()->Alpha(), 1.0f);
    // The window tests finish a tile reveal in 0.6 s, yet nine frames of 0.1 s are not enough
    // here, because a long frame counts only up to the cap; the tenth completes it.
    ui.world.Step(9);
    EXPECT_EQ(done, 0);
    EXPECT_LT(panel.Pushed(), 1.0f);
    ui.world.Step();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(panel.Pushed(), 1.0f);
    ui.world.Step(5);
    EXPECT_EQ(done, 1);
    ui.world.log.Take("[CGR]");
}

TEST(CanvasGroupRevealer, ARevealDuringAHideRestartsAndDropsTheHidesCallback) {
    UiFixture ui;
    Panel panel(ui);
    std::string calls;
    panel.revealer->Hide([&] { calls += "hidden "; });
    ui.world.Run(0.2s);
    panel.revealer->Reveal([&] { calls += "shown "; });
    // The reveal starts over from 0 rather than from where the hide had got to.
    EXPECT_EQ(panel.revealer->Progress(), 0.0f);
    ui.world.Run(1s);
    EXPECT_EQ(calls, "shown ");
    panel.revealer->_duration = 0.0f;
    panel.revealer->Hide([&] { calls += "hidden "; });
    ui.world.Step();
    EXPECT_EQ(calls, "shown hidden ");
    EXPECT_EQ(panel.revealer->Owner().Get<CanvasGroup>()->Alpha(), 0.0f);
    ui.world.log.Take("[CGR]");
}

TEST(CanvasGroupRevealer, WithoutItsMaterialItWarnsAndJumpsToTheEnd) {
    UiFixture ui;
    Panel panel(ui, false);
    EXPECT_EQ(ui.world.log.Take("[CanvasGroupRevealer] Назначь Reveal Material в инспекторе."), 1);
    int done = 0;
    panel.revealer->Hide([&] { ++done; });
    // No step has run yet: without a material the callback comes from inside Hide.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(panel.revealer->Progress(), 0.0f);
    EXPECT_FALSE(panel.revealer->Owner().Get<CanvasGroup>()->blocksRaycasts);
    // The short prefix matches both log tags, [CGR] and [CanvasGroupRevealer].
    ui.world.log.Take("[C");
}

TEST(CanvasGroupRevealer, TearingDownKeepsTheImageAndMaskThatWereThere) {
    for (bool ownImage : {false, true}) {
        UiFixture ui;
        SceneObject& object = ui.Add("panel", {0, 0}, {960, 540}, {800, 400}).Owner();
        if (ownImage) object.Add<Image>();
        object.AddWith<CanvasGroupRevealer>(
            [](CanvasGroupRevealer& r) { r._revealMaterial = std::make_shared<CanvasMaterial>("UI/TileMask"); });
        object.SetActive(false);
        ui.world.Step();
        // An image the component added itself goes away with the mask; one that was there before
        // stays and has its material set back to null.
        EXPECT_EQ(object.Get<Image>() != nullptr, ownImage);
        EXPECT_EQ(object.Get<StencilMask>(), nullptr);
        if (ownImage) {
            EXPECT_EQ(object.Get<Image>()->Material(), nullptr);
        }
        ui.world.log.Take("[CGR]");
    }
}

}  // namespace
}  // namespace rf
