/*
 * Instantiates building and prop templates in a live physics world and checks that they behave as
 * destructible objects. BuildingWorld sets up the content, the density tables, the engine and one
 * building, in that order; the tests then inspect its pieces or set off blasts and compare the
 * height of the highest live box before and after. The barrel test builds its own world twice,
 * with and without the damper, and compares the spin that is left.
 */
#include <gtest/gtest.h>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfCaller.h"
#include "content/Content.h"
#include "content/KerfPool.h"
#include "content/PlainShapes.h"
#include "destruction/DestructibleObject.h"
#include "destruction/PhysicalProps.h"
#include "destruction/VoxelDestructionDispatcher.h"
#include "destruction/VoxelPhysicsLookup.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/scene/Template.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// A scene with the destruction engine and one instance of a building template, started up.
struct BuildingWorld {
    explicit BuildingWorld(std::string_view name) {
        RegisterContent();
        VoxelPhysicsLookup::AutoInitialize();  // as before the first scene: the templates read the densities
        AddKerfEngine({Vec3(0.13f, 8.07f, 0.11f), Vec3(40.0f, 24.0f, 40.0f), 8});
        world.log.Take("[Kerf]");
        building = &Template::Find(name)->Instantiate({nullptr, Vec3(0.0f), Quat()});
        world.Step(3);
    }

    /// The highest point of all live voxel objects, which drops once the building comes down.
    static float Top() {
        // Compares the origins of the boxes' owners, not their upper faces, and starts at 0, so a
        // scene with no live box gives 0. Pooled boxes and boxes without sub boxes are left out,
        // or a spent one could hold the result up after a collapse.
        float top = 0.0f;
        for (const BoxObj* box : SceneObject::FindAll<BoxObj>()) {
            if (!box->pooled && !box->allSubList.empty()) top = std::max(top, box->Owner().Position().y);
        }
        return top;
    }

    TestWorld world;
    SceneObject* building = nullptr;
};

TEST(BuildingTemplates, EveryPieceIsDestructibleAndHoldsOnToItselfAndWhatItTouches) {
    for (const char* name : {"wall", "tower", "house", "harbour_house_3", "pier"}) {
        SCOPED_TRACE(name);
        BuildingWorld w(name);
        const auto* const owner = w.building->Get<DestructibleObject>();
        ASSERT_NE(owner, nullptr);
        const std::vector<BoxObj*> pieces = w.building->GetAllInChildren<BoxObj>();
        ASSERT_GE(pieces.size(), 2u);
        for (const BoxObj* piece : pieces) {
            SCOPED_TRACE(piece->Owner().name);
            EXPECT_TRUE(owner->Contains(piece));
            EXPECT_TRUE(piece->canWlAttach);
            // Two entries at least: going by the test's name, the piece's own id and that of a
            // neighbour it touches. That is also why a building needs two pieces above.
            EXPECT_GE(piece->wlAttachedBoxInheritId.size(), 2u);
            EXPECT_GT(piece->massFac, 100.0f);
            EXPECT_TRUE(piece->useVoxelLitFormat);
        }
    }
}

TEST(BuildingTemplates, AHoleThrowsChipsAndLeavesTheWallStandingButATowerCutAtItsFootFalls) {
    {
        BuildingWorld w("wall");
        const float top = BuildingWorld::Top();
        VoxelDestructionInvoker::Caller().strength = 20.0f;
        VoxelDestructionInvoker::ExplodeSphere({0.0f, 1.7f, -0.2f}, 0.6f, {0.0f, 0.0f, 1.0f}, true, false, -1);
        w.world.Step(2);
        const KerfManager& manager = *KerfManager::KerfManagerInstance();
        // Either kind of debris will do. The lists are read two frames after the blast, before the
        // longer run gives chips time to settle.
        EXPECT_GT(manager.activeOneDebris.size() + manager.activeDebris.size(), 0u);  // chips fly off
        w.world.Run(2s);
        EXPECT_NEAR(BuildingWorld::Top(), top, 0.01f);
    }
    {
        BuildingWorld w("tower");
        const float top = BuildingWorld::Top();
        // One blast for each side of the foot. Neighbouring centres lie about 1.9 apart (1.35
        // times the root of 2), less than the size of 2.5, so the spheres overlap and leave no
        // standing strip between them.
        for (const Vec3& foot :
             {Vec3(0.0f, 1.5f, -1.35f), Vec3(0.0f, 1.5f, 1.35f), Vec3(-1.35f, 1.5f, 0.0f), Vec3(1.35f, 1.5f, 0.0f)}) {
            VoxelDestructionInvoker::ExplodeSphere(foot, 2.5f, {}, true, false, -1);
            w.world.Step();
        }
        w.world.Run(4s);
        EXPECT_LT(BuildingWorld::Top(), top - 1.0f);
    }
}

TEST(PropTemplates, ABarrelSpunOnItsRimIsBrakedToRestByItsDamper) {
    // Final spin by whether the damper was on. Both passes must finish before the two values can
    // be judged, so the checks stand after the loop.
    std::map<bool, float> spin;
    for (const bool braked : {true, false}) {
        SCOPED_TRACE(braked ? "braked" : "free");
        TestWorld world;
        RegisterContent();
        VoxelPhysicsLookup::AutoInitialize();
        AddKerfEngine({Vec3(0.13f, 8.07f, 0.11f), Vec3(40.0f, 24.0f, 40.0f), 8});
        AddFlatGround(10.0f, Material::Create("Rubblefield/Lit"));
        world.log.Take("[Kerf]");
        SceneObject& barrel = Template::Find("barrel")->Instantiate({nullptr, Vec3(0.0f, 0.6f, 0.0f), Quat()});
        AngularDamper* const damper = barrel.Get<AngularDamper>();
        ASSERT_NE(damper, nullptr);
        damper->SetEnabled(braked);
        // The barrel starts above the ground and gets this second to land, so that the spin set
        // next isn't disturbed by the drop.
        world.Run(1s);
        Rigidbody& body = *barrel.Get<Rigidbody>();
        // Both passes start from the same 6 about the vertical axis. A second later the braked one
        // must be below 0.2 and the free one still above 1, which shows that the damper and not
        // ground friction stops it.
        body.SetAngularVelocity({0.0f, 6.0f, 0.0f});
        world.Run(1s);
        spin[braked] = Length(body.AngularVelocity());
    }
    EXPECT_LT(spin[true], 0.2f);
    EXPECT_GT(spin[false], 1.0f) << "the ground alone would let it spin on";
}

}  // namespace
}  // namespace rf
