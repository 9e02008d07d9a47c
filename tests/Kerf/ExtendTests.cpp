/*
 * Checks the helpers that convert rotations, compute an object's cached axes in a job, and refresh
 * an object in the editor. The expected values come from the scene object's own transform or from
 * the voxel object's cached fields, so these separate calculations have to stay in step.
 */
#include <gmock/gmock.h>

#include "Kerf/runtime/Extend.h"
#include "KerfWorld.h"
#include "platform/core/Application.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

TEST(Extend, RotationsBetweenAnObjectsSpaceAndTheWorldUndoEachOther) {
    TestWorld world;
    SceneObject& parent = SceneObject::Create("Parent");
    parent.SetRotation(Euler(10, 20, 30));
    SceneObject& object = parent.AddChild("Object", {}, Euler(0, 45, 0));
    const Quat local = Euler(5, 0, 70);
    const Quat world_ = Extend::TransformRotation(object, local);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_LT(1 - std::abs(glm::dot(world_, object.Rotation() * local)), 1e-6f);
    const Quat back = Extend::InverseTransformRotation(object, world_);
    EXPECT_LT(1 - std::abs(glm::dot(back, local)), 1e-6f);
    // The alpha is multiplied, not replaced: 0.5 * 0.5 = 0.25.
    EXPECT_EQ(Extend::WithA({0.2f, 0.4f, 0.6f, 0.5f}, 0.5f), Color(0.2f, 0.4f, 0.6f, 0.25f));
    EXPECT_EQ(Extend::GetCurrentRenderPipeline(), Extend::RenderPipelineType::Universal);
}

TEST(BoxVarUpdateJob, GivesTheAxesThatTheVoxelObjectCaches) {
    KerfWorld kerf;
    BoxObj& box = kerf.AddBlock({3, 4, 5}, 0.25f, {1, 2, 3}, Euler(12, 34, 56));
    const std::vector<Vec3> positions{box.Owner().Position()};
    const std::vector<Quat> rotations{box.Owner().Rotation()};
    const std::vector<float> sizes{0.25f};
    // Sized beforehand, because the job writes its result at the index it is given; the inputs are
    // matched by the same index.
    std::vector<KerfUpdateResultData> results(1);
    BoxVarUpdateJob{positions, rotations, sizes, results}.Execute(0);
    const KerfUpdateResultData& r = results[0];
    EXPECT_EQ(Vec3(r.LocalRightX, r.LocalRightY, r.LocalRightZ), Vec3(box.rightX, box.rightY, box.rightZ));
    EXPECT_EQ(Vec3(r.LocalForwardX, r.LocalForwardY, r.LocalForwardZ), Vec3(box.fwdX, box.fwdY, box.fwdZ));
    EXPECT_EQ(Vec3(r.PreLocalUpX, r.PreLocalUpY, r.PreLocalUpZ), Vec3(box.vUpX, box.vUpY, box.vUpZ));
    EXPECT_EQ(r.Pos, positions[0]);
    EXPECT_NEAR(r.IqX, box.iqx, 1e-6f);
    EXPECT_NEAR(r.IqW, box.iqw, 1e-6f);
    // The inverse is divided by the squared norm, so an unnormalised rotation inverts too.
    const std::vector<Quat> doubled{Quat(2, 0, 0, 0)};
    BoxVarUpdateJob{positions, doubled, sizes, results}.Execute(0);
    // The squared norm is 4, so w becomes 2 / 4 = 0.5; dividing by the plain norm would give 1.
    EXPECT_FLOAT_EQ(results[0].IqW, 0.5f);
}

TEST(Extend, AnEditorRefreshFollowsTheTransformAndGivesANewObjectItsStartingBox) {
    TestWorld world;
    // The refresh is tested as it runs outside play mode. The switch is shared, so the test turns
    // it on again at the end.
    Application::SetPlaying(false);
    SceneObject& object = SceneObject::Create("Wall");
    object.SetLocalScale({2, 1, 3});
    object.SetPosition({1, 2, 3});
    BoxObj& box = object.Add<BoxObj>();
    Extend::RefreshBoxObjInEditor(box);
    // With no box yet, the scale divided by a voxel size of 1 gives both the size and a single
    // sub-box of 2 by 1 by 3.
    EXPECT_EQ(Vec3(box.sizeX, box.sizeY, box.sizeZ), Vec3(2, 1, 3));
    EXPECT_FLOAT_EQ(box.voxelSize, 1.0f);
    ASSERT_EQ(box.allSubList.size(), 1u);
    EXPECT_EQ(box.allSubList[0], (SubBox{0, 0, 0, 2, 1, 3, 0, 0, 6}));
    EXPECT_EQ(Vec3(box.centerPosX, box.centerPosY, box.centerPosZ), Vec3(1, 2, 3));

    // Rescaled with its box in place: the size follows, and the authored box stays as it is.
    object.SetLocalScale({4, 2, 6});
    Extend::RefreshBoxObjInEditor(box);
    EXPECT_EQ(Vec3(box.sizeX, box.sizeY, box.sizeZ), Vec3(4, 2, 6));
    EXPECT_EQ(box.allSubList[0], (SubBox{0, 0, 0, 2, 1, 3, 0, 0, 6}));

    // Emptied and given its own voxel size, it is laid out afresh.
    box.allSubList.clear();
    box.canCusVoxelSize = true;
    box.cusVoxelSize = 0.5f;
    Extend::RefreshBoxObjInEditor(box);
    ASSERT_EQ(box.allSubList.size(), 1u);
    // The scale of 4, 2, 6 divided by 0.5 gives 8 by 4 by 12 voxels. The list had to be emptied
    // first, as a refresh leaves an existing box alone.
    EXPECT_EQ(box.allSubList[0], (SubBox{0, 0, 0, 8, 4, 12, 0, 0, 6}));
    Application::SetPlaying(true);
}

}  // namespace
}  // namespace rf
