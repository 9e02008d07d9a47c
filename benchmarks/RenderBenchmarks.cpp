#include "Samples.h"
#include "content/Content.h"
#include "platform/render/Graphics.h"
#include "platform/render/Video.h"
#include "platform/scene/Scenes.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// The material showcase offscreen at 640 by 360: eight voxel walls, shadows in two cascades, particles, decals.
/// "Culled" counts what a frame costs when it is only culled, as offscreen runs do between screenshots.
void Showcase(benchmark::State& state, bool rasterise) {
    TestWorld world({.display = Display::Offscreen, .size = {640, 360}});
    RegisterContent();
    Scenes::LoadNow("MaterialShowcase");
    Video::SetRasteriseAlways(rasterise);
    world.Step(10);
    const uint64_t draws = Graphics::Stats().drawCalls;
    world.Step();
    const uint64_t drawsPerFrame = Graphics::Stats().drawCalls - draws;
    Samples frames;
    for (auto _ : state) frames.Measure([&] { world.Step(); });
    frames.Report(state);
    state.counters["draw_calls"] = double(drawsPerFrame);
    Video::SetRasteriseAlways(false);
}

const auto* const drawn = Case(
    "Render/Showcase", [](benchmark::State& state) { Showcase(state, true); }, 60);
const auto* const culled = Case(
    "Render/ShowcaseCulled", [](benchmark::State& state) { Showcase(state, false); }, 600);

}  // namespace
}  // namespace rf
