#include <functional>

#include "Samples.h"
#include "content/Content.h"
#include "content/Harbour.h"
#include "foundation/settings/SettingsService.h"
#include "gameplay/catalogue/ItemDefinition.h"
#include "gameplay/tools/PlayerInventory.h"
#include "platform/core/Assets.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"
#include "platform/render/Video.h"
#include "platform/scene/Scenes.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// The material showcase offscreen at 640 by 360: eight voxel walls, shadows in two cascades, particles, decals.
/// "Culled" counts what a frame costs when it is only culled, as offscreen runs do between screenshots.
void Showcase(benchmark::State& state, bool rasterise, const std::function<void()>& configure = {}) {
    TestWorld world({.display = Display::Offscreen, .size = {640, 360}});
    RegisterContent();
    Scenes::LoadNow("MaterialShowcase");
    Video::SetRasteriseAlways(rasterise);
    if (configure) {
        world.Step(3);
        configure();
    }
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

/// The showcase on the Ultra preset with temporal anti-aliasing, bloom, fog, vignette and colour correction all on,
/// or all off: the difference is what the post-processing chain costs.
void UltraPost(bool effects) {
    SettingsService& settings = *SettingsService::Instance();
    SettingsData& pending = settings.Pending();
    pending.graphicsPreset = 4;
    SyncGraphicsToPreset(pending);
    pending.antiAliasing = effects ? 1 : 0;
    pending.bloom = pending.fog = pending.vignette = pending.colorCorrection = effects;
    settings.Apply();
}

const auto* const postOn = Case(
    "Render/ShowcaseUltraPostOn", [](benchmark::State& state) { Showcase(state, true, [] { UltraPost(true); }); }, 40);
const auto* const postOff = Case(
    "Render/ShowcaseUltraPostOff", [](benchmark::State& state) { Showcase(state, true, [] { UltraPost(false); }); },
    40);

/// The harbour at 1280 by 720 on one preset, seen from the spawn point with the rifle firing: every frame is drawn
/// to its last pixel, as the window would show it, so a sample is what the rasteriser costs the player.
void HarbourDrawn(benchmark::State& state, int preset) {
    TestWorld world({.display = Display::Offscreen, .size = {1280, 720}});
    RegisterContent();
    world.LoadScene(BuildHarbour);
    world.Step(3);
    world.log.Take("[Harbour] No template");
    SettingsService& settings = *SettingsService::Instance();
    settings.Pending().graphicsPreset = preset;
    SyncGraphicsToPreset(settings.Pending());
    settings.Apply();
    SceneObject::FindAny<PlayerInventory>()->EquipTool(Assets::Load<ItemDefinition>("catalogue/items/rifle"));
    Video::SetRasteriseAlways(true);
    world.Step(10);
    Input::Post(MouseButtonEvent{MouseButton::Left, true});
    world.Step(10);
    Video::WaitUntilDrawn();
    const Graphics::Statistics before = Graphics::Stats();
    world.Step();
    const Graphics::Statistics after = Graphics::Stats();
    Samples frames;
    for (auto _ : state) {
        frames.Measure([&] {
            world.Step();
            Video::WaitUntilDrawn();
        });
    }
    frames.Report(state);
    state.counters["draw_calls"] = double(after.drawCalls - before.drawCalls);
    state.counters["triangles"] = double(after.triangles - before.triangles);
    state.counters["shadow_triangles"] = double(after.shadowTriangles - before.shadowTriangles);
    Video::SetRasteriseAlways(false);
}

constexpr int harbourFrames = 300;
const auto* const potato = Case(
    "Render/HarbourDrawn/Potato", [](benchmark::State& state) { HarbourDrawn(state, 0); }, harbourFrames);
const auto* const low = Case(
    "Render/HarbourDrawn/Low", [](benchmark::State& state) { HarbourDrawn(state, 1); }, harbourFrames);
const auto* const medium = Case(
    "Render/HarbourDrawn/Medium", [](benchmark::State& state) { HarbourDrawn(state, 2); }, harbourFrames);
const auto* const high = Case(
    "Render/HarbourDrawn/High", [](benchmark::State& state) { HarbourDrawn(state, 3); }, harbourFrames);
const auto* const ultra = Case(
    "Render/HarbourDrawn/Ultra", [](benchmark::State& state) { HarbourDrawn(state, 4); }, harbourFrames);

}  // namespace
}  // namespace rf
