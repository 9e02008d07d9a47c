/*
 * Drives the car from VehicleScene into a brick wall and judges the impact by comparing voxel
 * counts before and after, then checks that the car ends at a finite position short of where the
 * wall was placed.
 */
#include "Kerf/runtime/BoxObj.h"
#include "VehicleScene.h"
#include "content/AssemblyTemplates.h"
#include "content/KerfPool.h"

namespace rf {
namespace {

/// The voxels that the scene's live voxel objects hold.
int64_t LiveVoxels() {
    int64_t voxels = 0;
    for (const BoxObj* box : SceneObject::FindAll<BoxObj>()) {
        if (box->pooled) continue;
        for (const SubBox& sub : box->allSubList) {
            // Max bounds are exclusive, so a sub-box from 0 to 2 on each axis holds 8 voxels.
            voxels += int64_t(sub.maxX - sub.minX) * (sub.maxY - sub.minY) * (sub.maxZ - sub.minZ);
        }
    }
    return voxels;
}

TEST(Driving, TheCarBreaksAWallThatItIsDrivenInto) {
    VehicleScene scene;
    RegisterAssemblyTemplates();
    AddKerfEngine({Vec3(0.137f, 4.071f, 10.173f), Vec3(40.0f, 12.0f, 40.0f), 20});
    Template::Find("yard_wall_bricks")->Instantiate({nullptr, Vec3(0.0f, 0.0f, 14.0f)});
    scene.Run(1s);
    // Counted after the first second, so voxels lost while the scene settles are not put down to
    // the car.
    const int64_t standing = LiveVoxels();
    ASSERT_GT(standing, 0);
    scene.Interact();
    scene.Hold(0, 1);
    EXPECT_TRUE(scene.RunUntil([&] { return LiveVoxels() < standing; }, 6s)) << "the wall lost voxels";
    scene.Run(1s);
    EXPECT_TRUE(IsFinite(scene.car->Position()));
    EXPECT_LT(scene.car->Position().z, 14.0f) << "the wall stopped it";
}

}  // namespace
}  // namespace rf
