#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfCaller.h"
#include "Samples.h"
#include "content/AssemblyTemplates.h"
#include "content/KerfPool.h"
#include "destruction/VoxelDestructionBudget.h"
#include "destruction/VoxelPhysicsLookup.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "support/TestWorld.h"

// A crater in the house, from the request until the new objects' meshes and colliders are ready, with the budget
// off so that every request runs.
namespace rf {
namespace {

/// A scene with the destruction engine and the caller that every case cuts with.
struct CutScene {
    explicit CutScene(bool async = false) {
        VoxelDestructionBudget::Tuning->Enabled = false;
        VoxelPhysicsLookup::AutoInitialize();  // the house's pieces weigh what their materials do
        manager = &AddKerfEngine({Vec3(0.13f, 10.07f, 0.11f), Vec3(120.0f, 40.0f, 120.0f), 8});
        manager->asyncDestruction = async;
        world.log.Take("[Kerf]");
        caller = &world.Spawn<KerfCaller>();
        caller->strength = 0.6f;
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
