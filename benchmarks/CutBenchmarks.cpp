#include <random>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfCaller.h"
#include "Samples.h"
#include "content/AssemblyTemplates.h"
#include "content/KerfPool.h"
#include "content/VoxelObjectModels.h"
#include "destruction/VoxelDestructionBudget.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "support/TestWorld.h"

// The whole road of a cut, from the request until the new objects' meshes and colliders are ready, with the budget
// off so that every request runs.
namespace rf {
namespace {

/// A scene with the destruction engine and the caller that every case shoots with.
struct CutScene {
    explicit CutScene(bool async = false) {
        VoxelDestructionBudget::Tuning->Enabled = false;
        manager = &AddKerfEngine({Vec3(0.13f, 10.07f, 0.11f), Vec3(120.0f, 40.0f, 120.0f), 8});
        manager->asyncDestruction = async;
        world.log.Take("[Kerf]");
        caller = &world.Spawn<KerfCaller>();
        caller->strength = 0.6f;
    }

    /// The catalogue's brick wall, 40 x 30 x 4 voxels of 0.1 m, anchored so that its holes add up.
    BoxObj& AddBrickWall(const Vec3& centre) {
        SceneObject& object = SceneObject::Create("Brick wall");
        object.SetPosition(centre);
        BoxObj& wall = AddBakedVoxelObject(object, "buildings/wall/wall");
        wall.connectionState = KerfManager::ConnectionStateEnum::Anchored;
        return wall;
    }

    /// A sphere about `centre`, shot from one radius before it along +z.
    void Aim(const Vec3& centre, float radius) {
        caller->Owner().SetPosition(centre - Vec3(0.0f, 0.0f, radius));
        caller->posOffset = Vec3(0.0f, 0.0f, radius);
        caller->radius = radius;
    }

    /// The cut, and the frame that finishes its colliders.
    void Cut(const Vec3& centre, float radius) {
        Aim(centre, radius);
        caller->Explode();
        world.Step();
    }

    TestWorld world;
    KerfManager* manager = nullptr;
    KerfCaller* caller = nullptr;
};

/// 100 shots of 0.25 m at random places of the wall's face; `others` static voxel objects stand about elsewhere.
void WallBullets(benchmark::State& state, int others) {
    CutScene scene;
    scene.AddBrickWall({0.0f, 1.5f, 0.0f});
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-40.0f, 40.0f);
    for (int i = 0; i < others; ++i) {
        VoxelObjectDef def;
        def.size = {4, 4, 4};
        def.colour = [](const Int3&) { return 0; };
        def.position = {spread(random), 0.25f + float(i % 7) * 0.6f, std::abs(spread(random)) + 4.0f};
        def.state = KerfManager::ConnectionStateEnum::Anchored;
        AddVoxelObject(def);
    }
    scene.world.Step(3);
    std::uniform_real_distribution<float> x(-1.8f, 1.8f), y(0.2f, 2.8f);
    Samples shots;
    for (auto _ : state) {
        const Vec3 at(x(random), y(random), -0.2f);
        shots.Measure([&] { scene.Cut(at, 0.25f); });
    }
    shots.Report(state);
}

const auto* const wallBullet = Case(
    "Cut/WallBullet", [](benchmark::State& state) { WallBullets(state, 0); }, 100);
const auto* const wallBulletIn2000 = Case(
    "Cut/WallBulletIn2000", [](benchmark::State& state) { WallBullets(state, 2000); }, 100);

/// A fresh house for each sample, cut by a 2.5 m crater in its front.
SceneObject& AddHouse() {
    if (!Template::Find("house")) RegisterAssemblyTemplates();
    return Template::Find("house")->Instantiate({nullptr, Vec3(0.0f), Quat()});
}

void Crater(benchmark::State& state) {
    Samples craters;
    for (auto _ : state) {
        CutScene scene;
        SceneObject& house = AddHouse();
        scene.world.Step(3);
        craters.Measure([&] { scene.Cut(house.Position() + Vec3(0.5f, 1.6f, -2.6f), 2.5f); });
    }
    craters.Report(state);
}

/// The main thread's share of an asynchronous crater: the longest frame while it runs.
void CraterAsync(benchmark::State& state) {
    Samples frames;
    for (auto _ : state) {
        CutScene scene(true);
        SceneObject& house = AddHouse();
        scene.world.Step(3);
        scene.Aim(house.Position() + Vec3(0.5f, 1.6f, -2.6f), 2.5f);
        frames.Measure([&] { scene.caller->Explode(); });
        for (int frame = 0; frame < 600 && scene.manager->destroying; ++frame) {
            frames.Measure([&] { scene.world.Step(); });
        }
    }
    state.counters["worst_frame_ms"] = frames.Percentile(1.0);
    frames.Report(state);
}

const auto* const crater = Case("Cut/Crater", Crater, 5);
const auto* const craterAsync = Case("Cut/CraterAsync", CraterAsync, 3);

}  // namespace
}  // namespace rf
