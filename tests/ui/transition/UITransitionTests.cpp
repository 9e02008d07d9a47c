/*
 * Runs scene changes through UITransition with small registered scenes and follows the screen
 * being covered, the scene being swapped and the screen being uncovered. TwoScenes supplies the
 * world and the scenes; the tests request loads by name or index, advance time and read the wipe's
 * progress and the loading icon's alpha. Two transitions exist for a while after a load, the old
 * one still uncovering and the new scene's own, which Instance() returns by then.
 */
#include <gmock/gmock.h>

#include "platform/canvas/Canvas.h"
#include "platform/scene/Scenes.h"
#include "support/TestWorld.h"
#include "ui/effects/UIShaders.h"
#include "ui/effects/VoxelTransition.h"
#include "ui/transition/UITransition.h"

namespace rf {
namespace {

/// Two scenes, "Menu" and "Map", each with a transition on a canvas of its own; the game starts in the menu.
struct TwoScenes {
    // The shader lookup is replaced before the first load because the wipe already looks for its
    // shader while the scene is being built. Registration order gives the indices: Menu is 0, Map
    // is 1 and Bare is 2.
    explicit TwoScenes(bool shaderExists = true) {
        UIShaders::SetLookup([shaderExists](std::string_view) { return shaderExists; });
        for (const char* name : {"Menu", "Map"}) Scenes::Register(name, [] { Build(); });
        // Has no transition, so after loading it Instance() is null.
        Scenes::Register("Bare", [] {});
        Scenes::LoadNow("Menu");
    }

    static void Build() {
        SceneObject& root = SceneObject::Create("Transition");
        root.Add<Canvas>();
        SceneObject& wipe = root.AddChild("Wipe");
        wipe.Add<RectTransform>();
        VoxelTransition& transition = wipe.Add<VoxelTransition>();
        CanvasGroup& icon = root.AddChild("Loading").Add<CanvasGroup>();
        root.AddWith<UITransition>([&](UITransition& t) {
            t._voxelTransition = &transition;
            t._loadingIcon = &icon;
        });
    }

    // Belongs to whichever scene is current, so it switches to the new wipe after a load, and it
    // must not be called in a scene without a transition.
    static VoxelTransition& Wipe() { return *UITransition::Instance()->_voxelTransition; }

    TestWorld world;
};

TEST(UITransition, CoversLoadsAndUncoversTheNewSceneWhileTheOldTransitionLivesOn) {
    TwoScenes scenes;
    // A Ref turns false once its object is destroyed, which lets the end of the test check that
    // the old transition is gone.
    const Ref<UITransition> outgoing = UITransition::Instance();
    EXPECT_FALSE(TwoScenes::Wipe().Owner().IsActiveSelf());
    UITransition::LoadScene("Map");
    // Arrives while the first request is running and is dropped: the scene that loads below is
    // Map.
    UITransition::LoadScene("Bare");
    EXPECT_TRUE(outgoing->IsBusy());
    scenes.world.Run(0.2s);
    EXPECT_EQ(Scenes::ActiveName(), "Menu");
    EXPECT_GT(outgoing->_voxelTransition->Progress(), 0.0f);

    ASSERT_TRUE(scenes.world.RunUntil([] { return Scenes::ActiveName() != "Menu"; }));
    EXPECT_EQ(Scenes::ActiveName(), "Map");
    ASSERT_TRUE(outgoing);
    EXPECT_NE(UITransition::Instance(), outgoing.Get());
    EXPECT_FALSE(TwoScenes::Wipe().Owner().IsActiveSelf());
    // The old transition still covers the screen completely at the moment of the swap, while the
    // new scene's own wipe and icon stay hidden.
    EXPECT_EQ(outgoing->_voxelTransition->Progress(), 1.0f);
    EXPECT_EQ(outgoing->_loadingIcon->Alpha(), 1.0f);
    EXPECT_EQ(UITransition::Instance()->_loadingIcon->Alpha(), 0.0f);

    scenes.world.Run(0.25s);
    EXPECT_THAT(outgoing->_loadingIcon->Alpha(), testing::AllOf(testing::Gt(0.0f), testing::Lt(1.0f)));
    scenes.world.Run(0.45s);
    EXPECT_FALSE(outgoing);
    EXPECT_FALSE(UITransition::Instance()->IsBusy());
    EXPECT_EQ(Scenes::ActiveName(), "Map");
}

TEST(UITransition, TwentyRoundTripsLeaveNothingBehind) {
    TwoScenes scenes;
    const size_t objects = SceneObject::TopLevel().size();
    for (int round = 0; round < 20; ++round) {
        const char* const next = round % 2 ? "Menu" : "Map";
        // Every fourth round reloads the current scene by index. Rounds 0 to 3 go to Map, Menu,
        // Map and Map again. The last round ends on Map, not Menu, but both scenes build the same
        // objects, so the counts can be compared.
        if (round % 4 == 3) {
            UITransition::LoadScene(Scenes::ActiveIndex());
        } else {
            UITransition::LoadScene(next);
        }
        ASSERT_TRUE(scenes.world.RunUntil([] { return !UITransition::Instance()->IsBusy(); }));
        // The wait above can end as soon as the new, idle transition takes over. The old one needs
        // this time to finish uncovering and remove itself, or it would be counted or overlap the
        // next round.
        scenes.world.Run(0.7s);
    }
    EXPECT_EQ(SceneObject::TopLevel().size(), objects);
}

TEST(UITransition, AWrongSceneUncoversTheScreenAndLetsTheNextRequestThrough) {
    TwoScenes scenes;
    UITransition& transition = *UITransition::Instance();
    UITransition::LoadScene("Nowhere");
    // Long enough for the wipe to cover the screen, find no scene and uncover it again.
    scenes.world.Run(1.5s);
    EXPECT_EQ(scenes.world.log.Take("[Scenes] There is no scene named 'Nowhere'."), 1);
    EXPECT_FALSE(transition.IsBusy());
    EXPECT_FALSE(TwoScenes::Wipe().Owner().IsActiveSelf());
    EXPECT_EQ(TwoScenes::Wipe().Progress(), 0.0f);

    UITransition::LoadScene(1);
    ASSERT_TRUE(scenes.world.RunUntil([] { return Scenes::ActiveName() == "Map"; }));
}

TEST(UITransition, WithoutTheWipesShaderOrATransitionTheSceneLoadsDirectly) {
    TwoScenes scenes(false);
    EXPECT_EQ(scenes.world.log.Take("[VoxelTransition] Shader"), 1);
    UITransition::LoadScene("Bare");
    // One frame is enough, since there is no wipe to wait for.
    scenes.world.Step();
    EXPECT_EQ(Scenes::ActiveName(), "Bare");
    EXPECT_EQ(UITransition::Instance(), nullptr);
    UITransition::LoadScene(1);
    scenes.world.Step();
    EXPECT_EQ(Scenes::ActiveName(), "Map");
    // Building Map creates another wipe, which reports the missing shader again; the first report
    // was already taken out of the log.
    EXPECT_EQ(scenes.world.log.Take("[VoxelTransition] Shader"), 1);
}

}  // namespace
}  // namespace rf
