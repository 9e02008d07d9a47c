/*
 * Sets up the engine, a ground and one shared caller, then builds voxel objects and cuts them
 * through that caller. Footings must exist before the walls that stand on them, since adding a
 * wall links the two in both directions.
 */
#include "RunFixture.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/tasks/Jobs.h"

namespace rf {
namespace {

int Bricks(const Int3& c) {
    // Every third layer in y is 51 throughout. Between those, every fifth column in x is 51,
    // shifted by 2 in alternate courses: x = 0, 5, 10 at y = 0, but x = 3, 8 at y = 3.
    return (c.y % 3 == 2 || (c.x + (c.y / 3) % 2 * 2) % 5 == 0) ? 51 : 48;
}

}  // namespace

RunWorld::RunWorld(bool async, int workers) {
    if (workers >= 0) Jobs::SetWorkerCount(workers);
    manager = &AddKerfEngine({Vec3(0.0f, 5.0f, 0.0f), Vec3(40.0f), 13});
    manager->asyncDestruction = async;
    manager->canReturnDebris = false;
    SceneObject& ground = SceneObject::Create("Ground");
    ground.SetPosition({0.0f, -0.5f, 0.0f});
    ground.Add<BoxCollider>().SetSize({60.0f, 1.0f, 60.0f});
    caller = &world.Spawn<KerfCaller>();
    caller->strength = 0;
    // The step comes before the log is emptied, so that start-up messages do not count in a test's
    // own log checks.
    world.Step();
    world.log.Take("[Kerf]");
}

BoxObj& RunWorld::Add(Int3 size, const Vec3& centre, KerfManager::ConnectionStateEnum state, const Quat& rotation) {
    VoxelObjectDef def;
    def.size = size;
    def.colour = Bricks;
    def.position = centre;
    def.rotation = rotation;
    def.state = state;
    return AddVoxelObject(def);
}

BoxObj& RunWorld::AddFooting(Int3 size, const Vec3& top, const Quat& rotation) {
    // Half the height is 0.05 per voxel, for voxels 0.1 wide. The offset is rotated too, so a
    // tilted footing still has its top centre at the given point.
    const Vec3 centre = top - rotation * Vec3(0.0f, size.y * 0.05f, 0.0f);
    BoxObj& footing = Add(size, centre, KerfManager::ConnectionStateEnum::Anchored, rotation);
    // A footing that a cut may reach attaches to what stands on it, or its pieces let go of them.
    footing.canWlAttach = true;
    footing.wlAttachedBox = {Ref<BoxObj>(&footing)};
    return footing;
}

BoxObj& RunWorld::AddWall(Int3 size, BoxObj& footing, const Vec3& centre, const Quat& rotation) {
    BoxObj& wall = Add(size, centre, KerfManager::ConnectionStateEnum::Connected, rotation);
    wall.canWlAttach = true;
    wall.wlAttachedBox = {Ref<BoxObj>(&wall), Ref<BoxObj>(&footing)};
    footing.wlAttachedBox.emplace_back(&wall);
    return wall;
}

void RunWorld::Cut(const Vec3& centre, float radius, float strength) {
    caller->Owner().SetPosition(centre);
    caller->radius = radius;
    caller->strength = strength;
    // Explode comes last because it works from the position, radius and strength set above, which
    // stay on the shared caller afterwards.
    caller->Explode();
}

std::vector<BoxObj*> RunWorld::LiveBoxes() {
    std::vector<BoxObj*> live;
    for (BoxObj* box : SceneObject::FindAll<BoxObj>()) {
        if (!box->pooled && box->uniqueId >= 0) live.push_back(box);
    }
    return live;
}

}  // namespace rf
