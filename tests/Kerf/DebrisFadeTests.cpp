/*
 * Checks how debris pieces and voxel objects fade out before they go back to the pool, and when
 * they skip the fade. FadeWorld points the fade manager's rendering hooks at fake renderers, so
 * the shader values, shadow switch and global keyword can be read without any drawing. A test
 * hands a piece to ReturnToPool, which either schedules a fade or pools the piece at once; for a
 * fade, stepping the world then carries it to its end.
 */
#include <gmock/gmock.h>

#include <map>

#include "CutFixture.h"
#include "Kerf/runtime/BoxColliderHolder.h"
#include "Kerf/runtime/DebrisPoolFadeManager.h"
#include "Kerf/runtime/KerfOneDebris.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// Stands in for a mesh renderer: the fade's writes land in `values`.
class FakeRenderer : public Component {
public:
    // Looking up a missing name with operator[] adds it as 0, so a zero proves a write only where
    // another value was seen before.
    std::map<std::string, float, std::less<>> values;
    bool visible = true;
    bool castShadows = true;
};

/// A world whose renderers are fakes, with the global keyword recorded.
class FadeWorld : public CutWorld {
public:
    // The hooks cast without checking, so the renderers that reach them must be FakeRenderer
    // objects. Building another FadeWorld redirects them to the new one.
    FadeWorld() {
        DebrisPoolFadeManager::rendering->isVisible = [](const Component& r) {
            return static_cast<const FakeRenderer&>(r).visible;
        };
        DebrisPoolFadeManager::rendering->setShadowCasting = [](Component& r, bool on) {
            static_cast<FakeRenderer&>(r).castShadows = on;
        };
        DebrisPoolFadeManager::rendering->setProperty = [](Component& r, std::string_view name, float value) {
            static_cast<FakeRenderer&>(r).values[std::string(name)] = value;
        };
        // Captures this world, so the hook is usable only while the world lives. The keyword's
        // name is ignored; the last switch made is what counts.
        DebrisPoolFadeManager::rendering->setGlobalKeyword = [this](std::string_view, bool on) { keyword = on; };
    }

    KerfOneDebris& Debris(int32_t id) {
        SceneObject& piece = SceneObject::Create("One Debris");
        // Starts out moving, so that the switch to kinematic during the fade can be seen.
        piece.Add<Rigidbody>().SetKinematic(false);
        piece.Add<BoxCollider>();
        KerfOneDebris& debris = piece.Add<KerfOneDebris>();
        debris.meshRend = &piece.Add<FakeRenderer>();
        debris.pooled = false;
        debris.uniqueId = id;
        return debris;
    }

    static FakeRenderer& RendererOf(const KerfOneDebris& debris) {
        // Dereferences meshRend, so it must not be used on a piece whose renderer has been
        // removed.
        return static_cast<FakeRenderer&>(*debris.meshRend);
    }

    bool keyword = false;
};

TEST(DebrisFade, APieceFadesThenReturnsAndTheKeywordFollows) {
    FadeWorld world;
    KerfOneDebris& debris = world.Debris(-20);
    DebrisPoolFadeManager::ReturnToPool(&debris);
    FakeRenderer& renderer = FadeWorld::RendererOf(debris);
    EXPECT_TRUE(debris.poolFadeScheduled);
    EXPECT_TRUE(world.keyword);
    EXPECT_FALSE(renderer.castShadows);
    // A fading piece is still drawn but has left the physics: its body no longer moves by forces
    // and its collider is off.
    EXPECT_TRUE(debris.rb->IsKinematic());
    EXPECT_FALSE(debris.CachedCollider()->IsEnabled());
    EXPECT_FLOAT_EQ(renderer.values["_PoolFadeSeed"], 0.2734375f);
    EXPECT_FLOAT_EQ(renderer.values["_PoolFadeDuration"], 0.16f);
    EXPECT_FLOAT_EQ(renderer.values["_PoolFadeStartTime"], Time::Now());

    // Asking again while it fades changes nothing.
    DebrisPoolFadeManager::ReturnToPool(&debris);
    EXPECT_FALSE(debris.pooled);

    const float end = Time::Now() + 0.16f;
    // The piece must stay out of the pool as long as the clock is short of the end, and the very
    // step that reaches the end must return it.
    while (Time::Now() < end) {
        EXPECT_FALSE(debris.pooled);
        world.world.Step();
    }
    EXPECT_TRUE(debris.pooled);
    EXPECT_EQ(debris.uniqueId, -1);
    EXPECT_FALSE(world.keyword);
    EXPECT_FALSE(debris.poolFadeScheduled);
    // The value was 0.16 during the fade, so this zero is a real reset.
    EXPECT_EQ(renderer.values["_PoolFadeDuration"], 0.0f);
    // The collider is back on, ready for the piece's next use.
    EXPECT_TRUE(debris.CachedCollider()->IsEnabled());
}

TEST(DebrisFade, PiecesThatCannotFadeReturnAtOnce) {
    struct Case {
        const char* name;
        std::function<void(KerfOneDebris&)> prepare;
    };
    // Each row takes away one condition for fading. The last two leave the piece alone and change
    // the fade manager's own settings instead.
    const Case cases[] = {
        {"off screen", [](KerfOneDebris& d) { FadeWorld::RendererOf(d).visible = false; }},
        {"renderer off", [](KerfOneDebris& d) { d.meshRend->SetEnabled(false); }},
        {"no renderer", [](KerfOneDebris& d) { d.meshRend = nullptr; }},
        {"no fade time", [](KerfOneDebris&) { *DebrisPoolFadeManager::FadeDuration = 0; }},
        {"fading disabled", [](KerfOneDebris&) { *DebrisPoolFadeManager::Enabled = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FadeWorld world;
        KerfOneDebris& debris = world.Debris(3);
        // Has to run after the world and the piece exist, and before the return that reads the
        // changed state.
        c.prepare(debris);
        DebrisPoolFadeManager::ReturnToPool(&debris);
        EXPECT_TRUE(debris.pooled);
        EXPECT_FALSE(world.keyword);
    }
}

TEST(DebrisFade, AtMostFortyEightFadeAtOnce) {
    FadeWorld world;
    std::vector<KerfOneDebris*> pieces;
    // No frame is stepped in this loop, so no fade can end and free a place. The first 48 pieces
    // take all the places, and the last two are pooled at once.
    for (int i = 0; i < 50; ++i) {
        pieces.push_back(&world.Debris(i + 1));
        DebrisPoolFadeManager::ReturnToPool(pieces.back());
    }
    const auto fading = std::ranges::count_if(pieces, [](const KerfOneDebris* d) { return d->poolFadeScheduled; });
    const auto returned = std::ranges::count_if(pieces, [](const KerfOneDebris* d) { return d->pooled; });
    EXPECT_EQ(fading, 48);
    EXPECT_EQ(returned, 2);
}

TEST(DebrisFade, ADelayedReturnWaitsForTheManagersTimeAndAFadeCancelsIt) {
    FadeWorld world;
    KerfOneDebris& debris = world.Debris(1);
    // Being off screen, the piece skips the fade, so it is pooled as soon as its delay is over.
    FadeWorld::RendererOf(debris).visible = false;
    // The manager's clock follows the play time, which the manager copies once a frame.
    const auto advance = [&](float seconds) {
        const float end = Time::Now() + seconds;
        while (Time::Now() < end) {
            *KerfManager::time = Time::Now();
            world.world.Step();
        }
    };
    *KerfManager::time = Time::Now();
    debris.ReturnToPool(0.2f);
    // Half of the 0.2 delay has passed here; the next call brings the total to at least 0.3.
    advance(0.1f);
    EXPECT_FALSE(debris.pooled);
    advance(0.2f);
    EXPECT_TRUE(debris.pooled);

    KerfOneDebris& fading = world.Debris(2);
    fading.ReturnToPool(1);
    DebrisPoolFadeManager::ReturnToPool(&fading);
    // The fade now owns the return, so the earlier one-second delay must not fire as well.
    EXPECT_FALSE(fading.ReturnScheduled());
}

TEST(DebrisFade, AVoxelObjectFadesOffItsParentWithoutColliders) {
    FadeWorld world;
    auto grid = VoxelMesher::VoxelInput::Empty(2, 2, 2);
    std::ranges::fill(grid.Colors, 1);
    BoxObj& box = world.Add(grid, 0.1f);
    box.meshRend = &box.Owner().Add<FakeRenderer>();
    box.CalcBoxColliders();
    // Makes sure that there are colliders to lose; otherwise the later check for an empty list
    // would prove nothing.
    ASSERT_FALSE(box.boxColliderHolderList.empty());
    SceneObject& parent = SceneObject::Create("Rb Parent");
    box.Owner().SetParent(&parent);

    DebrisPoolFadeManager::ReturnToPool(&box);
    EXPECT_TRUE(box.poolFadeScheduled);
    EXPECT_EQ(box.Owner().Parent(), nullptr);
    EXPECT_TRUE(box.boxColliderHolderList.empty());
    // Well past the 0.16 that a fade lasts.
    world.world.Run(0.5s);
    EXPECT_TRUE(box.pooled);
}

TEST(DebrisFade, APieceReusedDuringItsFadeIsLeftToItsNewLife) {
    FadeWorld world;
    KerfOneDebris& debris = world.Debris(7);
    DebrisPoolFadeManager::ReturnToPool(&debris);
    // Parked by another path and taken again with a new number before the fade ends.
    world.manager->ReturnKerf(debris);
    world.manager->ReturnKerf(debris);
    EXPECT_TRUE(debris.pooled);
    debris.pooled = false;
    // The new number tells this life from the one whose fade is still pending under 7. When that
    // fade's time comes, it must neither pool the piece nor clear its number.
    debris.uniqueId = 8;
    world.world.Run(0.5s);
    EXPECT_FALSE(debris.pooled);
    EXPECT_EQ(debris.uniqueId, 8);
}

}  // namespace
}  // namespace rf
