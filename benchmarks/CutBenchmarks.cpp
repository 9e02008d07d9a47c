#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfCaller.h"
#include "Samples.h"
#include "content/KerfPool.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

using State = KerfManager::ConnectionStateEnum;

/// Brick and mortar, by palette index, with their colours and material ids.
VoxelObjectDef BrickWall() {
    VoxelObjectDef def;
    def.name = "Brick wall";
    def.size = {40, 30, 4};
    def.colour = [](const Int3& c) { return (c.y % 3 == 2 || (c.x + (c.y / 3) % 2 * 3) % 6 == 0) ? 50 : 48; };
    def.position = {0, 1.502f, 0};
    def.massFac = 1800;
    def.voxelLitPalette.assign(256, Color32{0, 0, 0, 0});
    def.voxelLitMaterialTypeLut.assign(256, 0);
    def.voxelLitPalette[48] = Color32{169, 69, 46, 255};
    def.voxelLitPalette[50] = Color32{207, 198, 180, 255};
    def.voxelLitMaterialTypeLut[48] = def.voxelLitMaterialTypeLut[50] = 6;
    return def;
}

/// Blocks standing about the range, each in the world grid, none near the wall.
void AddBystanders(int count) {
    Random random(11);
    for (int i = 0; i < count; ++i) {
        VoxelObjectDef def;
        def.name = "Bystander";
        def.size = {4, 4, 4};
        def.colour = [](const Int3& c) { return c.x < 2 ? 48 : 50; };
        const float x = random.Range(-18.0f, 18.0f), z = random.Range(4.0f, 18.0f);
        def.position = {x, random.Range(0.2f, 8.0f), random.Next() % 2 ? z : -z};
        def.state = State::Anchored;
        AddVoxelObject(def);
    }
}

/// As many threads as the machine has cores, spinning at normal priority for as long as it lives: the machine of a
/// player whose other programs are busy.
class BusyMachine {
public:
    BusyMachine() {
        for (unsigned i = 0; i < std::max(std::thread::hardware_concurrency(), 1u); ++i) {
            _spinners.emplace_back([](const std::stop_token& stop) {
                std::atomic<unsigned> spins = 0;
                while (!stop.stop_requested()) spins.fetch_add(1, std::memory_order_relaxed);
            });
        }
    }

private:
    std::vector<std::jthread> _spinners;
};

/// 100 shots of 0.25 m at random places of the wall, each timed from the request to its fragments' meshes and
/// colliders, and the state of what is left printed, so that a change of results shows.
void WallBullet(benchmark::State& state, int bystanders, bool busy = false) {
    TestWorld world;
    KerfManager& manager = AddKerfEngine({Vec3(0.0f, 5.0f, 0.0f), Vec3(40.0f, 20.0f, 40.0f), 13});
    manager.asyncDestruction = false;
    manager.canMaxActiveDebrisAndIslands = false;
    VoxelObjectDef footing = BrickWall();
    footing.name = "Footing", footing.size = {60, 2, 10}, footing.position = {0, -0.1f, 0};
    footing.state = State::Anchored;
    BoxObj& base = AddVoxelObject(footing);
    BoxObj& wall = AddVoxelObject(BrickWall());
    // Both attach to each other: a footing that a shot cuts too must keep holding the wall.
    wall.canWlAttach = base.canWlAttach = true;
    wall.wlAttachedBox = {Ref<BoxObj>(&wall), Ref<BoxObj>(&base)};
    base.wlAttachedBox = wall.wlAttachedBox;
    AddBystanders(bystanders);
    KerfCaller& caller = world.Spawn<KerfCaller>();
    caller.radius = 0.25f;
    caller.strength = 1.0f;
    world.Step(3);
    Random random(5);
    Samples shots;
    std::optional<BusyMachine> machine;
    if (busy) machine.emplace();
    for (auto _ : state) {
        caller.Owner().SetPosition({random.Range(-1.9f, 1.9f), random.Range(0.1f, 2.9f), random.Range(-0.2f, 0.2f)});
        shots.Measure([&] { caller.Explode(); });
        state.PauseTiming();
        world.Step();
        state.ResumeTiming();
    }
    machine.reset();
    shots.Report(state);
    int64_t voxels = 0;
    for (const BoxObj* box : SceneObject::FindAll<BoxObj>()) {
        if (box->pooled || box->connectionState == State::Anchored) continue;
        for (const SubBox& sub : box->allSubList) voxels += sub.Volume();
    }
    state.counters["voxels_left"] = static_cast<double>(voxels);
    world.log.Take("[Kerf]");
}

const auto* const wallBullet = Case(
    "Cut/WallBullet", [](benchmark::State& state) { WallBullet(state, 0); }, 100);
const auto* const wallBulletBusy = Case(
    "Cut/WallBulletBusy", [](benchmark::State& state) { WallBullet(state, 0, true); }, 100);
const auto* const wallBulletIn2000 = Case(
    "Cut/WallBulletIn2000", [](benchmark::State& state) { WallBullet(state, 2000); }, 100);

}  // namespace
}  // namespace rf
