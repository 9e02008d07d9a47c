/*
 * Times whole world steps over ten thousand spawned components, few of which override the
 * per-frame update; spawning them stays outside the measured time.
 */
#include "Samples.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

struct Ticking : Component {
    int ticks = 0;
    void OnUpdate() override { ++ticks; }
};

struct Resting : Component {};

void Idle10000(benchmark::State& state) {
    TestWorld world;
    for (int i = 0; i < 10000; ++i) {
        // Multiples of 20, from 0 to 9980, tick: 500 components against 9,500 resting.
        if (i % 20 == 0) {
            world.Spawn<Ticking>();
        } else {
            world.Spawn<Resting>();
        }
    }
    Samples frames;
    for (auto _ : state) frames.Measure([&] { world.Step(); });
    frames.Report(state);
}

const auto* const idle = Case("Frame/Idle10000", Idle10000, 5000);

}  // namespace
}  // namespace rf
