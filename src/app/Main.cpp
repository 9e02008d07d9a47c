#include <fmt/format.h>

#include <optional>

#include "app/Options.h"
#include "app/RandomPlayer.h"
#include "app/Script.h"
#include "content/Content.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Video.h"
#include "platform/scene/Scenes.h"

namespace rf {
namespace {

std::string FirstScene(const Options& options) {
    if (options.scene.empty()) return Scenes::Names().front();
    if (Scenes::Exists(options.scene)) return options.scene;
    throw UsageError(
        fmt::format("--scene: unknown scene '{}' (there are {})", options.scene, fmt::join(Scenes::Names(), ", ")));
}

/// Runs one frame; a random player hears of what it throws, so that the seed and the frame are logged with it.
void RunFrame(Engine& engine, RandomPlayer* randomPlayer) {
    try {
        engine.RunFrame();
    } catch (const std::exception& failure) {
        if (randomPlayer) randomPlayer->Fail(fmt::format("the frame threw: {}", failure.what()));
        throw;
    }
}

/// True when the run went well.
bool Play(const Options& options) {
    const Script script = options.script.empty() ? Script() : Script::Load(options.script);
    const bool offscreen = options.engine.display == Display::Offscreen;

    Engine engine(options.engine);
    RegisterContent();
    Scenes::LoadNow(FirstScene(options));
    std::optional<RandomPlayer> randomPlayer;
    if (options.randomPlayer) randomPlayer.emplace(*options.randomPlayer);
    for (int frame = 0; !Application::QuitRequested(); ++frame) {
        script.Play(frame);
        if (randomPlayer) randomPlayer->BeforeFrame();
        // Offscreen, only the frames just before a screenshot are drawn, so that what builds up (trails, fades,
        // particles) is seen as it would be in a window.
        if (offscreen && script.ScreenshotWithin(frame, 2)) Video::RasteriseNextFrames(1);
        if (offscreen) Time::AdvanceManualClock(1.0 / 60.0);
        RunFrame(engine, randomPlayer ? &*randomPlayer : nullptr);
        if (randomPlayer) {
            if (!randomPlayer->AfterFrame()) break;
        } else if (offscreen && script.IsOver(frame + 1)) {
            break;  // nobody could end an offscreen run, so it ends with its script
        }
    }
    return !randomPlayer || !randomPlayer->Failed();
}

int Run(std::span<char* const> arguments) {
    try {
        const Options options = Options::Parse(arguments);
        if (options.help) {
            fmt::print("{}", Options::HelpText());
            return 0;
        }
        const bool played = Play(options);
        return !played || (options.engine.display == Display::Offscreen && Log::ErrorCount() > 0) ? 1 : 0;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "rubblefield: {}\n", failure.what());
        return dynamic_cast<const UsageError*>(&failure) ? 2 : 1;
    }
}

}  // namespace
}  // namespace rf

int main(int argc, char** argv) {
    return rf::Run({argv + 1, argv + argc});
}
