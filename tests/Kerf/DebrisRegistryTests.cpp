/*
 * Registers debris pieces in a small engine world and checks which ones the cap evicts, how
 * shadows reach them and what a fade takes away. DebrisWorld turns the cap on and points the fade
 * manager's shared rendering hooks at PieceRenderer, so a test can read back what was done to a
 * piece. Its two builders register a piece as their last step, so the order of calls is the age
 * that eviction goes by. The tests then compare the ids left in the registry's two lists, one for
 * one-box cubes and one for voxel objects.
 */
#include <gmock/gmock.h>

#include "Kerf/runtime/DebrisPoolFadeManager.h"
#include "Kerf/runtime/DestructionTrigger.h"
#include "Kerf/runtime/KerfOneDebris.h"
#include "Kerf/runtime/KerfUtils.h"
#include "KerfWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// Stands in for a mesh renderer, so that a test sees what the registry and the fade do to it.
class PieceRenderer : public Component {
public:
    bool castShadows = false;
};

/// The engine with its grid, its debris registry on under `cap`, and pieces that fade through fake renderers.
class DebrisWorld : public KerfWorld {
public:
    explicit DebrisWorld(int cap = 1000) {
        manager->canMaxActiveDebrisAndIslands = true;
        manager->maxActiveDebrisAndIslands = cap;
        // The hooks hang off a static member and so outlast this world. Each DebrisWorld therefore
        // assigns all four again, the two empty ones included.
        DebrisPoolFadeManager::rendering->isVisible = [](const Component&) { return true; };
        DebrisPoolFadeManager::rendering->setShadowCasting = [](Component& r, bool on) {
            // The cast is unchecked: a component that reaches this hook must be a PieceRenderer,
            // which is what both builders put into meshRend.
            static_cast<PieceRenderer&>(r).castShadows = on;
        };
        DebrisPoolFadeManager::rendering->setProperty = {};
        DebrisPoolFadeManager::rendering->setGlobalKeyword = {};
    }

    /// A one-box debris cube, registered.
    KerfOneDebris& Cube() {
        SceneObject& piece = SceneObject::Create("One Debris");
        piece.Add<Rigidbody>().SetKinematic(false);
        piece.Add<BoxCollider>();
        KerfOneDebris& debris = piece.Add<KerfOneDebris>();
        debris.meshRend = &piece.Add<PieceRenderer>();
        debris.pooled = false;
        // A fresh world's counter starts at 1, so the first three cubes get ids 1, 2 and 3. The
        // cap test relies on that when it expects a literal 2 and 3.
        debris.uniqueId = manager->oneDebrisUniqueID++;
        // Registration comes after the renderer, the pool flag and the id are set, because the
        // call itself may evict: a full registry hands its oldest cube to the fade before this
        // returns.
        manager->RegisterActiveDebris(debris);
        return debris;
    }

    /// A falling voxel object built as debris, in the grid and registered.
    BoxObj& Piece(const Vec3& position = {}) {
        BoxObj& box = AddBlock({3, 3, 3}, 0.1f, position);
        box.connectionState = KerfManager::ConnectionStateEnum::Disconnected;
        box.isDynamic = true;
        box.meshRend = &box.Owner().Add<PieceRenderer>();
        manager->RegisterActiveDebris(box);
        return box;
    }

    static bool Casts(const Ref<Component>& renderer) { return static_cast<PieceRenderer&>(*renderer).castShadows; }
};

std::vector<int32_t> Ids(const std::vector<Ref<KerfOneDebris>>& list) {
    std::vector<int32_t> ids;
    // An empty reference is written as 0 instead of being followed, so a dead entry shows in the
    // comparison and doesn't crash the test.
    for (const auto& piece : list) ids.push_back(piece ? piece->uniqueId : 0);
    return ids;
}

std::vector<int32_t> Ids(const std::vector<Ref<BoxObj>>& list) {
    std::vector<int32_t> ids;
    for (const auto& piece : list) ids.push_back(piece ? piece->uniqueId : 0);
    return ids;
}

TEST(DebrisRegistry, TheCapEvictsOneBoxDebrisFirstThenTheOldestObject) {
    {
        SCOPED_TRACE("cap 4: three cubes and an object, then another piece");
        DebrisWorld world(4);
        KerfOneDebris& first = world.Cube();
        world.Cube();
        world.Cube();
        BoxObj& object = world.Piece();
        EXPECT_FALSE(first.poolFadeScheduled) << "three and one are under the cap";
        // The fifth piece makes 5 against a cap of 4, so exactly one must go. Cube 1 leaves, and
        // cubes 2 and 3, the new cube and the object stay in order of registration.
        KerfOneDebris& fourth = world.Cube();
        EXPECT_TRUE(first.poolFadeScheduled) << "the oldest cube was handed to the fade";
        EXPECT_EQ(Ids(world.manager->activeOneDebris), (std::vector<int32_t>{2, 3, fourth.uniqueId}));
        EXPECT_EQ(Ids(world.manager->activeDebris), std::vector<int32_t>{object.uniqueId});
    }
    {
        SCOPED_TRACE("only objects: the oldest goes");
        DebrisWorld world(3);
        std::vector<BoxObj*> objects;
        // With no cube to give up, the fourth object against a cap of 3 pushes out object 0.
        for (int i = 0; i < 4; ++i) objects.push_back(&world.Piece(Vec3(float(i), 0, 0)));
        EXPECT_TRUE(objects[0]->poolFadeScheduled);
        EXPECT_EQ(Ids(world.manager->activeDebris),
                  (std::vector<int32_t>{objects[1]->uniqueId, objects[2]->uniqueId, objects[3]->uniqueId}));
    }
    {
        SCOPED_TRACE("the cap lowered from 1000 to 10 with 50 pieces");
        DebrisWorld world(1000);
        std::vector<BoxObj*> objects;
        // Two rows of ten, one unit apart: i = 13 gives x = 13 % 10 - 5 = -2 and z = 13 / 10 = 1.
        for (int i = 0; i < 20; ++i) objects.push_back(&world.Piece(Vec3(float(i % 10) - 5, 0, float(i / 10))));
        for (int i = 0; i < 30; ++i) world.Cube();
        world.manager->maxActiveDebrisAndIslands = 10;
        // Lowering the field evicts nothing by itself; the frame does the trim. Of 20 + 30 = 50
        // pieces 40 must go: all 30 cubes, then the 10 oldest objects, which leaves objects 10 to
        // 19.
        world.world.Step();
        EXPECT_TRUE(world.manager->activeOneDebris.empty()) << "every cube went before any object";
        std::vector<int32_t> newest;
        for (int i = 10; i < 20; ++i) newest.push_back(objects[size_t(i)]->uniqueId);
        EXPECT_EQ(Ids(world.manager->activeDebris), newest);
        EXPECT_EQ(world.manager->activeDebrisCount, 50) << "counted before the frame's trim";
        // The count lags one frame behind the lists, so a second step is needed before it reads
        // 10.
        world.world.Step();
        EXPECT_EQ(world.manager->activeDebrisCount, 10);
    }
    {
        SCOPED_TRACE("the cap off");
        DebrisWorld world;
        world.manager->canMaxActiveDebrisAndIslands = false;
        world.Cube();
        world.Piece();
        EXPECT_TRUE(world.manager->activeOneDebris.empty() && world.manager->activeDebris.empty());
    }
}

TEST(DebrisRegistry, DebrisShadowsSwitchEveryRegisteredPiece) {
    DebrisWorld world;
    KerfOneDebris& cube = world.Cube();
    BoxObj& object = world.Piece();
    BoxObj& main = world.AddBlock({3, 3, 3}, 0.1f, {2, 0, 0});  // a main fragment, never registered
    main.meshRend = &main.Owner().Add<PieceRenderer>();
    KerfUtils utils(world.manager);
    // Switched on first, because a PieceRenderer starts at false and a false alone would prove
    // nothing. The unregistered main fragment is the control that must keep its starting value.
    utils.SetDebrisShadows(true);
    EXPECT_TRUE(world.manager->debrisCastShadows);
    EXPECT_TRUE(DebrisWorld::Casts(cube.meshRend));
    EXPECT_TRUE(DebrisWorld::Casts(object.meshRend));
    EXPECT_FALSE(DebrisWorld::Casts(main.meshRend));
    utils.SetDebrisShadows(false);
    EXPECT_FALSE(DebrisWorld::Casts(cube.meshRend));
    EXPECT_FALSE(DebrisWorld::Casts(object.meshRend));
}

TEST(DebrisRegistry, AFadingObjectLeavesTheRegistryAndTheWorldGrid) {
    DebrisWorld world;
    BoxObj& object = world.Piece({1, 1, 1});
    // Shows that the sphere does find the piece beforehand, so that the empty results further down
    // come from the fade and not from a badly placed query.
    ASSERT_EQ(DestructionTrigger::GetHitBoxes(*KerfWorld::Sphere({1, 1, 1}, 0.1f), false),
              std::vector<BoxObj*>{&object});
    // This only starts the fade: the piece is marked as scheduled at once, but counts as pooled
    // only when the fade has run out, which the last lines wait for.
    DebrisPoolFadeManager::ReturnToPool(&object);
    ASSERT_TRUE(object.poolFadeScheduled);
    EXPECT_TRUE(world.manager->activeDebris.empty());
    // Looks from the object's side: it walks the cells that the object still lists and searches
    // each for the object. An object that lists no cells gives false too.
    const auto inGrid = [&] {
        for (const WorldCellPtr& cell : object.cellDataList) {
            if (std::ranges::any_of(cell->boxObjList, [&](const Ref<BoxObj>& b) { return b.Get() == &object; }))
                return true;
        }
        return false;
    };
    EXPECT_FALSE(inGrid());
    EXPECT_TRUE(DestructionTrigger::GetHitBoxes(*KerfWorld::Sphere({1, 1, 1}, 0.1f), false).empty())
        << "no cut takes a fading piece";
    // Still falling as it fades: its pose refresh does not put it back.
    object.Owner().SetPosition({1, 0.5f, 1});
    world.world.Step();
    EXPECT_FALSE(inGrid());
    // Asks at the new height, 0.5 lower, where a refreshed grid entry would be found.
    EXPECT_TRUE(DestructionTrigger::GetHitBoxes(*KerfWorld::Sphere({1, 0.5f, 1}, 0.1f), false).empty());
    world.world.Run(0.5s);
    EXPECT_TRUE(object.pooled);
}

}  // namespace
}  // namespace rf
