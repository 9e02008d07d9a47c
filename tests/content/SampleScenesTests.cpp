/*
 * Runs the sample scenes and checks what each is there to show: a thrown crate that cuts a wall
 * once, bricks that stand alone or join a falling neighbour, and signs wide enough for their
 * labels. Cuts are measured by counting the voxels left in the boxes of a given name. The brick
 * test attaches its examples by hand and compares the boxes that come out.
 */
#include <gtest/gtest.h>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/samples/GravityGun.h"
#include "Kerf/samples/KerfBuildingExample.h"
#include "content/Content.h"
#include "platform/core/Application.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Scenes.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

int64_t VoxelsOf(std::string_view name) {
    int64_t voxels = 0;
    for (const BoxObj* box : SceneObject::FindAll<BoxObj>()) {
        // The name need only contain the given text, so pieces with a longer name built on it
        // count too. Pooled boxes aren't part of the scene and would spoil the sum.
        if (box->pooled || box->Owner().name.find(name) == std::string::npos) continue;
        for (const SubBox& sub : box->allSubList) voxels += sub.Volume();
    }
    return voxels;
}

TEST(SampleGravityGun, AThrownCrateCutsTheWallOnce) {
    TestWorld world;
    RegisterContent();
    Scenes::LoadNow("SampleGravityGun");
    world.Step(10);
    GravityGun* const gun = SceneObject::FindAny<GravityGun>();
    ASSERT_NE(gun, nullptr);
    std::vector<KerfRb*> crates = SceneObject::FindAll<KerfRb>();
    ASSERT_FALSE(crates.empty());
    const int64_t before = VoxelsOf("Target wall");
    // Handed to the gun directly, which spares the test aiming and picking up. The frames that
    // follow let the gun hold the crate before the throw.
    gun->heldRb = crates.front()->rb;
    world.Step(40);
    gun->Throw();
    // The crate gives up its right to cut when it strikes, so this flag marks the hit. If it
    // doesn't strike within 2 s, the run returns false and the test ends.
    ASSERT_TRUE(world.RunUntil([&] { return !crates.front()->canCut; }, 2s));
    world.Step(2);
    const int64_t cut = VoxelsOf("Target wall");
    EXPECT_LT(cut, before);
    world.Step(90);
    EXPECT_EQ(VoxelsOf("Target wall"), cut) << "the crate's later bumps cut nothing";
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

// Places the example without attaching it, so the caller chooses the moment and the state in which
// Attach runs.
KerfBuildingExample& AddExample(const Vec3& position) {
    SceneObject& place = SceneObject::Create("Example");
    place.SetPosition(position);
    place.SetLocalScale({0.6f, 0.3f, 0.4f});
    KerfBuildingExample& example = place.Add<KerfBuildingExample>();
    example.prefab = "SampleBrick";
    return example;
}

TEST(KerfBuildingExample, StandsAloneOrFallsWithThePieceItTouches) {
    TestWorld world;
    RegisterContent();
    Scenes::LoadNow("SampleEvents");
    world.Step(5);

    KerfBuildingExample& alone = AddExample({8.0f, 3.0f, 0.0f});
    alone.Attach();
    BoxObj* const lone = alone.newBox;
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(lone->connectionState, KerfManager::ConnectionStateEnum::Connected);
    ASSERT_NE(lone->parentHolder.Get(), nullptr) << "a parent of its own";

    // A falling piece, and a brick added against it: the brick joins its parent.
    KerfBuildingExample& base = AddExample({-8.0f, 4.0f, 0.0f});
    base.Attach();
    BoxObj* const falling = base.newBox;
    ASSERT_NE(falling, nullptr);
    // Set by hand, so the piece counts as falling without a blast to cut it loose.
    falling->connectionState = KerfManager::ConnectionStateEnum::Disconnected;
    world.Step(3);
    // The position is read after the frames above, when the piece may have moved. The offset of
    // 0.3 is the height that each example is scaled to, which puts the new brick right on top.
    KerfBuildingExample& stacked = AddExample(falling->Owner().Position() + Vec3(0.0f, 0.3f, 0.0f));
    stacked.Attach();
    BoxObj* const joined = stacked.newBox;
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->connectionState, KerfManager::ConnectionStateEnum::Disconnected);
    EXPECT_EQ(joined->parentHolder.Get(), falling->parentHolder.Get());
    EXPECT_EQ(joined->fellInTurn, falling->fellInTurn);

    // Outside play, as in an editor.
    Application::SetPlaying(false);
    KerfBuildingExample& idle = AddExample({0.0f, 5.0f, 0.0f});
    idle.Attach();
    // Playing is a global state and is switched back before the checks, so a failed one can't
    // leave it off.
    Application::SetPlaying(true);
    EXPECT_EQ(world.log.Take("Please run in play mode."), 1);
    EXPECT_EQ(idle.newBox.Get(), nullptr);
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

/// The width of what a renderer on `object` covers in the world, with its text laid out as a frame would.
float DrawnWidth(SceneObject& object) {
    Renderer* const renderer = object.Get<Renderer>();
    if (TextMesh* const text = object.Get<TextMesh>()) {
        Mat4 pose{1.0f};
        // The text must be laid out before its bounds are read, or the width would not be that of
        // the present label. An object without text, such as a plate, skips this.
        text->PrepareMesh(CameraView{}, pose);
    }
    return renderer->WorldBounds().Size().x;
}

TEST(SampleWalker, EachSignHoldsItsWholeLabel) {
    TestWorld world;
    RegisterContent();
    Scenes::LoadNow("SampleWalker");
    world.Step(2);
    int signs = 0;
    for (TextMesh* const label : SceneObject::FindAll<TextMesh>()) {
        SceneObject& holder = label->Owner();
        SCOPED_TRACE(label->Text());
        // A run button carries its label and a plate under it; the sign of the sample hangs its label under itself.
        SceneObject* const plate = holder.FindChild("Plate");
        SceneObject* const backing = plate ? plate : holder.Parent();
        ASSERT_NE(backing, nullptr);
        EXPECT_LT(DrawnWidth(holder), DrawnWidth(*backing));
        ++signs;
    }
    // Guards the loop: with no label found it would pass without checking anything.
    EXPECT_EQ(signs, 3);
}

}  // namespace
}  // namespace rf
