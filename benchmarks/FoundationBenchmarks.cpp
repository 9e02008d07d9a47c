#include "Samples.h"
#include "foundation/events/GameEvents.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

struct ShotCounter : Component {
    int shots = 0;
    void OnShoot(const EventPayload& payload) { shots += PayloadAs<ShootData>(payload) != nullptr; }
};

/// A burst of automatic fire as the bus carries it: a thousand shots, each heard by sixteen listeners.
void ThousandShotsToSixteenListeners(benchmark::State& state) {
    TestWorld world;
    EventBus bus;
    std::vector<ShotCounter*> counters;
    for (int i = 0; i < 16; ++i) {
        counters.push_back(&world.Spawn<ShotCounter>());
        bus.Subscribe(GameEvents::OnShoot, counters.back(), &ShotCounter::OnShoot);
    }
    Samples bursts;
    for (auto _ : state) {
        bursts.Measure([&] {
            for (int shot = 0; shot < 1000; ++shot) bus.Emit(GameEvents::OnShoot, ShootData{{0, 1, 0}, {0, 0, 1}, {}});
        });
    }
    benchmark::DoNotOptimize(counters.front()->shots);
    bursts.Report(state);
}

const auto* const shots = Case("Events/ThousandShotsToSixteenListeners", ThousandShotsToSixteenListeners, 2000);

}  // namespace
}  // namespace rf
