#include "Samples.h"
#include "content/Content.h"
#include "content/Harbour.h"
#include "platform/render/Graphics.h"
#include "platform/render/Video.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// From an empty engine to the harbour's first drawn frame: the terrain, its paint and collider, the grass built at
/// the settings' density and again at the preset's, the water and the buildings.
void HarbourLoad(benchmark::State& state) {
    Samples loads;
    uint64_t drawCalls = 0;
    for (auto _ : state) {
        TestWorld world(EngineOptions{.display = Display::Offscreen, .size = {320, 180}});
        RegisterContent();
        Video::SetRasteriseAlways(true);
        loads.Measure([&] {
            world.LoadScene(BuildHarbour);
            world.Step(2);
        });
        const uint64_t before = Graphics::Stats().drawCalls;
        world.Step();
        drawCalls = Graphics::Stats().drawCalls - before;
        Video::SetRasteriseAlways(false);
    }
    loads.Report(state);
    state.counters["draw_calls"] = double(drawCalls);
}

const auto* const load = Case("Scene/HarbourLoad", HarbourLoad, 3);

}  // namespace
}  // namespace rf
