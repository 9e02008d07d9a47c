#include "Samples.h"
#include "content/Content.h"
#include "foundation/settings/SettingsService.h"
#include "platform/render/Graphics.h"
#include "platform/render/Video.h"
#include "platform/scene/Scenes.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// The material showcase offscreen at 640 by 360 on the Ultra preset, with temporal anti-aliasing, bloom, fog,
/// vignette and colour correction all on, or all off: the difference is what the post-processing chain costs.
void ShowcasePost(benchmark::State& state, bool effects) {
    TestWorld world({.display = Display::Offscreen, .size = {640, 360}});
    RegisterContent();
    Scenes::LoadNow("MaterialShowcase");
    Video::SetRasteriseAlways(true);
    world.Step(3);
    SettingsService& settings = *SettingsService::Instance();
    SettingsData& pending = settings.Pending();
    pending.graphicsPreset = 4;
    SyncGraphicsToPreset(pending);
    pending.antiAliasing = effects ? 1 : 0;
    pending.bloom = pending.fog = pending.vignette = pending.colorCorrection = effects;
    settings.Apply();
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

const auto* const withEffects = Case(
    "Render/ShowcaseUltraPostOn", [](benchmark::State& state) { ShowcasePost(state, true); }, 40);
const auto* const withoutEffects = Case(
    "Render/ShowcaseUltraPostOff", [](benchmark::State& state) { ShowcasePost(state, false); }, 40);

}  // namespace
}  // namespace rf
