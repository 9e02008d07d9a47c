/*
 * Tests three voxel-style UI effects through the values they write to their canvas material and
 * through the active state of their objects. Each test sets up a UiFixture, then decides with
 * Shaders whether shader lookups succeed, then adds the effect, and finally advances the world's
 * clock. The lookup is shared static state, so it has to be set before the effect is added and is
 * cleared when the Shaders object dies. Animations are checked part of the way through as well as
 * after their end, with bounds wide enough not to depend on exact frame times.
 */
#include <gmock/gmock.h>

#include "platform/core/Time.h"
#include "ui/UiFixture.h"
#include "ui/effects/UIShaders.h"
#include "ui/effects/VoxelLoadingIndicator.h"
#include "ui/effects/VoxelProgressBar.h"
#include "ui/effects/VoxelTransition.h"

namespace rf {
namespace {

/// The renderer's shaders, as far as a test lets them exist.
struct Shaders {
    // The flag is captured by value, as the stored lookup runs long after the constructor has
    // returned.
    explicit Shaders(bool exist) {
        UIShaders::SetLookup([exist](std::string_view) { return exist; });
    }
    // Without the reset, the answer chosen here would leak into later tests through the static
    // lookup.
    ~Shaders() { UIShaders::SetLookup(nullptr); }
};

template <class T>
T& AddEffect(UiFixture& ui, const Vec2& size = {1920, 1080}) {
    // The rectangle's position is half its size, and the object is named after the effect's type.
    return ui.Add(TypeName(typeid(T)), {0, 0}, size / 2.0f, size).Owner().Add<T>();
}

TEST(VoxelTransition, PushesItsParametersAndSweepsAsItsDirectionSays) {
    UiFixture ui;
    Shaders shaders(true);
    VoxelTransition& wipe = AddEffect<VoxelTransition>(ui, {800, 400});
    const CanvasMaterial& material = *wipe.Material();
    EXPECT_EQ(material.Shader(), "UI/VoxelTransition");
    EXPECT_EQ(material.name, "VoxelTransition_Instance");
    EXPECT_EQ(material.GetFloat("_GridSize"), 12.0f);
    EXPECT_EQ(material.GetFloat("_Progress"), 0.0f);
    EXPECT_EQ(material.GetFloat("_AspectRatio"), 2.0f);
    EXPECT_EQ(material.GetVector("_BlockColor"), Vec4(0.08f, 0.08f, 0.1f, 1.0f));
    EXPECT_FALSE(wipe.Owner().Get<Image>()->raycastTarget);
    // The new shape reaches the material with the next step: 800 / 400 = 2 becomes 300 / 600 =
    // 0.5.
    wipe.Owner().Get<RectTransform>()->SetSizeDelta({300, 600});
    ui.world.Step();
    EXPECT_EQ(material.GetFloat("_AspectRatio"), 0.5f);

    using D = VoxelTransition::Direction;
    // Y points up, so a sweep from top to bottom is negative. The diagonals are scaled to unit
    // length, 1 / √2 on each axis, and a value outside the enum falls back to left to right.
    const std::pair<D, Vec2> sweeps[] = {{D::LeftToRight, {1, 0}},
                                         {D::RightToLeft, {-1, 0}},
                                         {D::BottomToTop, {0, 1}},
                                         {D::TopToBottom, {0, -1}},
                                         {D::DiagonalTLBR, {0.7071068f, -0.7071068f}},
                                         {D::DiagonalTRBL, {-0.7071068f, -0.7071068f}},
                                         {static_cast<D>(9), {1, 0}}};
    for (const auto& [direction, vector] : sweeps) {
        wipe.direction = direction;
        // A changed direction is written to the material by this call; setting the field is a
        // plain assignment.
        wipe.PushAll();
        EXPECT_TRUE(NearlyEqual(material.GetVector("_WaveVector"), Vec4(vector, 0, 0)));
    }
}

TEST(VoxelTransition, CoversAndUncoversOnScaledTimeAndHidesBeforeItCallsBack) {
    UiFixture ui;
    Shaders shaders(true);
    VoxelTransition& wipe = AddEffect<VoxelTransition>(ui);
    // The threshold itself still counts as nothing to show: 0.001 hides the object, 0.0011
    // activates it.
    wipe.SetProgress(0.001f);
    EXPECT_FALSE(wipe.Owner().IsActiveSelf());
    wipe.SetProgress(0.0011f);
    EXPECT_TRUE(wipe.Owner().IsActiveSelf());
    // Hides the object again, so that the check after TransitionCycle proves that the cycle itself
    // activates it.
    wipe.SetProgress(0.0f);

    std::string calls;
    wipe.TransitionCycle(
        0.2f, [&] { calls += wipe.Progress() == 1.0f ? "covered " : "early "; }, Ease::Linear,
        [&] { calls += wipe.Owner().IsActiveSelf() ? "shown" : "hidden"; });
    EXPECT_TRUE(wipe.Owner().IsActiveSelf());
    Time::SetScale(0.0f);
    // With the time scale at zero, a whole second must not move the wipe.
    ui.world.Run(1s);
    EXPECT_EQ(wipe.Progress(), 0.0f);
    Time::SetScale(1.0f);
    ui.world.Run(0.1s);
    EXPECT_GT(wipe.Progress(), 0.2f);
    // Together with the 0.1 s before, 0.6 s has passed, enough for covering and uncovering even if
    // each takes the full 0.2 s.
    ui.world.Run(0.5s);
    EXPECT_EQ(calls, "covered hidden");
    EXPECT_EQ(wipe.Progress(), 0.0f);
}

// Without a material the transitions do nothing at all, so code that continues in a callback will
// not be resumed here.
TEST(VoxelTransition, WithoutItsShaderItLogsOnceAndNeverCallsBack) {
    UiFixture ui;
    Shaders shaders(false);
    VoxelTransition& wipe = AddEffect<VoxelTransition>(ui);
    EXPECT_EQ(ui.world.log.Take("[VoxelTransition] Shader 'UI/VoxelTransition' not found."), 1);
    int calls = 0;
    wipe.TransitionIn(0.1f, Ease::Linear, [&] { ++calls; });
    wipe.TransitionOut(0.1f, Ease::Linear, [&] { ++calls; });
    wipe.TransitionCycle(
        0.1f, [&] { ++calls; }, Ease::Linear, [&] { ++calls; });
    ui.world.Run(1s);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(wipe.Progress(), 0.0f);
    // The first Take consumed the message logged on adding the effect; none of the three calls may
    // add another.
    EXPECT_EQ(ui.world.log.Take("not found"), 0);
}

TEST(VoxelLoadingIndicator, FadesInAndOutAndHidesAtTheEnd) {
    UiFixture ui;
    {
        // The inner block matters: this object must clear its lookup before the next one installs
        // its own, or its destructor would wipe the lookup that the second loader needs.
        Shaders missing(false);
        AddEffect<VoxelLoadingIndicator>(ui);
        EXPECT_EQ(ui.world.log.Take("[VoxelLoadingIndicator] Shader 'UI/VoxelLoader' not found. Убедись что шейдер "
                                    "лежит в проекте и не excluded из билда."),
                  1);
    }
    Shaders shaders(true);
    VoxelLoadingIndicator& loader = AddEffect<VoxelLoadingIndicator>(ui);
    EXPECT_EQ(loader.Material()->name, "VoxelLoader_Instance");
    EXPECT_EQ(loader.Alpha(), 1.0f);
    EXPECT_EQ(loader.Material()->GetVector("_Color2"), Vec4(0.55f, 0.68f, 0.48f, 1.0f));
    loader.Hide(0.2f);
    ui.world.Run(0.1s);
    // Half of the 0.2 s fade has run, so alpha lies strictly between its ends and the object has
    // to stay active to be seen.
    EXPECT_THAT(loader.Alpha(), testing::AllOf(testing::Gt(0.0f), testing::Lt(1.0f)));
    EXPECT_TRUE(loader.Owner().IsActiveSelf());
    ui.world.Run(0.2s);
    EXPECT_EQ(loader.Alpha(), 0.0f);
    EXPECT_FALSE(loader.Owner().IsActiveSelf());
    loader.Show(0.2f);
    EXPECT_TRUE(loader.Owner().IsActiveSelf());
    ui.world.Run(0.3s);
    EXPECT_EQ(loader.Alpha(), 1.0f);
}

TEST(VoxelProgressBar, ReadsTheTargetOfAnAnimationAtOnceWhileTheBarMoves) {
    UiFixture ui;
    Shaders shaders(true);
    VoxelProgressBar& bar = AddEffect<VoxelProgressBar>(ui, {400, 40});
    const CanvasMaterial& material = *bar.Material();
    EXPECT_EQ(material.GetFloat("_SegmentCount"), 20.0f);
    int done = 0;
    bar.AnimateTo(1.7f, 0.4f, Ease::Linear, [&] { ++done; });
    // The target is clamped from 1.7 to 1 and reported at once, although the material has yet to
    // get there.
    EXPECT_EQ(bar.Value(), 1.0f);
    ui.world.Run(0.2s);
    EXPECT_THAT(material.GetFloat("_Progress"), testing::AllOf(testing::Gt(0.2f), testing::Lt(0.8f)));
    // A direct value stops the running animation, and its callback with it: 0.6 s in all is well
    // past the 0.4 s it would have needed, yet done stays 0. The value is clamped from -3 to 0.
    bar.SetValue(-3.0f);
    ui.world.Run(0.4s);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(bar.Value(), 0.0f);
    EXPECT_EQ(material.GetFloat("_Progress"), 0.0f);
}

}  // namespace
}  // namespace rf
