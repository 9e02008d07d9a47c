/*
 * Follows the slider to the eased sequence value, from there to the pair of cloud states and their
 * morph, and on to the cache that loads them. The rig's cube maps carry their state's number in
 * their alpha, so a test can read back from the material which state a slot shows. The world has
 * to step before the controller's choice appears there. The cache is also tested alone, with
 * strings in place of cube maps.
 */
#include <gmock/gmock.h>

#include "SkyRig.h"
#include "world/sky/CloudSequence.h"

namespace rf {
namespace {

TEST(CloudSequence, BindsTheStatesAroundTheSequenceValue) {
    struct Case {
        float sequence;
        // State numbers count from 0, so the sequence value 5 rests on state 4.
        int slotA, slotB;
        float clear, morph;
    };
    // At 5 the slots hold states 4 and 5 with a morph of 0, so B is ready before it shows. At 10
    // no state follows, and both slots hold state 9. Values 0 and 1 both bind state 0 twice and
    // differ only in the clear factor.
    const Case cases[] = {
        {0, 0, 0, 1, 0}, {1, 0, 0, 0, 0}, {2, 1, 2, 0, 0}, {5, 4, 5, 0, 0}, {9, 8, 9, 0, 0}, {10, 9, 9, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequence);
        TestWorld world;
        // A new rig for each case starts at its own slider value, so no easing from the case
        // before is mixed in.
        SkyRig rig([&](SunAndSkyController& sky) { sky.CloudSequenceSlider = c.sequence; });
        world.Step();
        EXPECT_EQ(rig.StateIn("_Clouds2D_A"), c.slotA);
        EXPECT_EQ(rig.StateIn("_Clouds2D_B"), c.slotB);
        EXPECT_FLOAT_EQ(Shader::Globals().GetFloat("_CloudsClearLerp01"), c.clear);
        EXPECT_FLOAT_EQ(rig.material->GetFloat("_CloudsMorph"), c.morph);
    }
}

TEST(CloudSequence, HalfwayBetweenTwoStatesTheMorphIsAHalfForAnyEase) {
    for (const float ease : {0.0f, 0.35f, 1.0f}) {
        SCOPED_TRACE(ease);
        TestWorld world;
        SkyRig rig([&](SunAndSkyController& sky) {
            sky.SequenceEase = ease;
            sky.CloudSequenceSlider = 5;
        });
        // Lets the sequence settle on 5 before the slider moves, so that the next step starts from
        // a known value.
        world.Step();
        rig.controller->CloudSequenceSlider = 6;
        // An easing step of half the way leaves the value at 5.5.
        rig.controller->SequenceSmoothTime = world.frameTime.count() * 2;
        world.Step();
        EXPECT_FLOAT_EQ(rig.controller->SequenceValue(), 5.5f);
        EXPECT_EQ(rig.StateIn("_Clouds2D_A"), 4);
        EXPECT_EQ(rig.StateIn("_Clouds2D_B"), 5);
        EXPECT_NEAR(rig.material->GetFloat("_CloudsMorph"), 0.5f, 1e-6f);
    }
    // A full ease agrees with the smoothstep curve: 0.25 * 0.25 * (3 - 2 * 0.25) = 0.15625. That
    // curve passes through a half at a half, as a straight line does, which is why the ease made
    // no difference above.
    EXPECT_FLOAT_EQ(CloudSequence::Morph(0.25f, 1.0f), 0.15625f);
}

TEST(CloudSequence, EasesAFifteenthOfTheWayEachFrameAndReloadsOnlyOnAChangeOfPair) {
    TestWorld world;
    SkyRig rig([](SunAndSkyController& sky) {
        sky.CloudSequenceSlider = 2;
        // Preloading would put a neighbour's path among the loads and blur what the change of
        // slider caused.
        sky.PreloadNeighborClouds = false;
    });
    world.Step();
    rig.loads.clear();
    rig.controller->CloudSequenceSlider = 3;
    float before = rig.controller->SequenceValue();
    for (int frame = 0; frame < 30; ++frame) {
        world.Step();
        const float now = rig.controller->SequenceValue();
        // The step is a fifteenth of what is left, not of the whole way: from 2 the value goes to
        // 2.0667 and then to 2.1289. After 30 frames about an eighth of the way remains, so 3 is
        // not reached and the pair does not change.
        ASSERT_NEAR((now - before) / (3.0f - before), 1.0f / 15.0f, 1e-3f) << frame;
        before = now;
    }
    // Between 2 and 3 the pair of states stays the same, and the cache already holds both.
    EXPECT_THAT(rig.loads, testing::IsEmpty());
}

TEST(CloudSequence, ASingleStateLeavesTheSkyWithoutCloudsFromTheFirstState) {
    TestWorld world;
    SkyRig rig([](SunAndSkyController& sky) {
        sky.CloudStatesResourcePaths.resize(1);
        sky.CloudSequenceSlider = 4;
    });
    // Puts a texture in the slot beforehand, so that the empty slot below shows that the
    // controller cleared it.
    rig.material->SetTexture("_Clouds2D_A", rig.Make("sky/clouds/state07")->Texture());
    world.Step();
    EXPECT_EQ(rig.material->GetTexture("_Clouds2D_A"), nullptr);
    EXPECT_EQ(rig.material->GetTexture("_Clouds2D_B"), nullptr);
    // A morph lies between 0 and 1, so -1 tells that no pair is bound.
    EXPECT_EQ(rig.controller->Morph(), -1.0f);
}

TEST(CloudSequence, TheCacheStaysWithinItsLimitOverASweepOfAllStates) {
    for (const int limit : {0, 2, 4}) {
        SCOPED_TRACE(limit);
        TestWorld world;
        SkyRig rig([&](SunAndSkyController& sky) {
            sky.CloudSequenceSlider = 0;
            sky.CubemapCacheSize = limit;
        });
        world.Step();
        // Collects the paths that were ever in the cache, so that the size check cannot pass
        // merely because states were skipped.
        std::set<std::string> seen;
        for (const float target : {10.0f, 0.0f, 7.0f, 3.0f}) {
            rig.controller->CloudSequenceSlider = target;
            // At a fifteenth of the way per frame, 200 frames leave about a millionth of the
            // distance.
            for (int frame = 0; frame < 200; ++frame) {
                world.Step();
                // Three states are pinned at most: the pair and the neighbour ahead.
                ASSERT_LE(rig.controller->Cache().Size(), static_cast<size_t>(std::max({limit, 2, 3})));
                for (const std::string& path : rig.controller->Cache().Order()) seen.insert(path);
            }
        }
        EXPECT_EQ(seen.size(), CloudStates::states.size());
    }
}

TEST(CubemapCache, EvictsTheLeastRecentUnpinnedEntriesAndCachesNoFailedLoad) {
    std::vector<std::string> unloaded;
    CubemapCache<std::string> cache(
        [](const std::string& path) { return path == "missing" ? nullptr : std::make_shared<std::string>(path); },
        [&](std::string& entry) { unloaded.push_back(entry); });
    for (const char* path : {"a", "b", "c", "d", "e"}) cache.LoadCubemapCached(path);
    // Asking again moves "a" to the recent end, so the order is now b, c, d, e, a. Trimming to 2
    // passes over the pinned "b" and drops c, d and e, which leaves b and a.
    cache.LoadCubemapCached("a");
    const std::vector<std::string> pinned{"b"};
    cache.EnforceCacheSize(2, pinned);
    EXPECT_THAT(unloaded, testing::ElementsAre("c", "d", "e"));
    EXPECT_THAT(cache.Order(), testing::ElementsAre("b", "a"));

    // Beyond the limit when all that is left is pinned.
    const std::vector<std::string> both{"a", "b", "f"};
    cache.LoadCubemapCached("f");
    cache.EnforceCacheSize(2, both);
    EXPECT_EQ(cache.Size(), 3u);

    TestWorld world;
    // A failure is not remembered, so the second attempt calls the loader and logs again, which
    // makes two messages.
    for (int attempt = 0; attempt < 2; ++attempt) EXPECT_EQ(cache.LoadCubemapCached("missing"), nullptr);
    EXPECT_EQ(world.log.Take("[SunAndSkyController] Cubemap not found at Resources path: missing"), 2);
    EXPECT_FALSE(cache.Contains("missing"));
    EXPECT_EQ(cache.LoadCubemapCached(""), nullptr);
}

}  // namespace
}  // namespace rf
