/*
 * Implements the general console commands and registers them with the rest. Each handler checks
 * its argument, then changes an engine setting, the debug configuration or the loaded scene. A
 * refused argument is thrown as a CommandError before anything has changed.
 * RegisterConsoleCommands ties the names to the handlers and then calls the registration of the
 * script, probe, player and spawn commands.
 */
#include "services/console/ConsoleCommands.h"

#include "gameplay/catalogue/SpawnManager.h"
#include "gameplay/player/PlayerMovement.h"
#include "platform/console/CommandRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/injection/Container.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scenes.h"
#include "services/BulletTraceDrawer.h"
#include "services/DebugConfig.h"
#include "services/console/ConfigExecCommands.h"
#include "services/console/ProbeCommands.h"

namespace rf {

void ConsoleCommands::Tracers(bool value) {
    DebugConfig::ShowBulletTraces = value;
    Log::Info("Bullet tracers {}", value ? "ON" : "OFF");
}

void ConsoleCommands::TracersClear() {
    // The drawer is optional, so without one the command does nothing.
    if (BulletTraceDrawer* const drawer = _bulletTraceDrawer) drawer->Clear();
}

void ConsoleCommands::Timescale(float value) {
    // The reader takes finite numbers only, so what is left to refuse is a negative one.
    if (value < 0.0f)
        throw CommandError("timescale: expected a number that is not negative, not '" + FormatNumber(value) + "'.");
    Time::SetScale(value);
}

// The sign is passed on as typed: "gravity -20" pulls down about twice as hard as normal, and
// "gravity 5" makes things rise.
void ConsoleCommands::SetGravity(float value) {
    Physics::SetGravity({0.0f, value, 0.0f});
}

void ConsoleCommands::ResetGravity() {
    // Standard gravity on Earth, downwards along Y. Gravity that was set to something else before
    // is not restored.
    Physics::SetGravity({0.0f, -9.81f, 0.0f});
}

void ConsoleCommands::RestartScene() {
    Scenes::Load(Scenes::ActiveName());
}

std::string ConsoleCommands::GenerateCommandList() {
    std::string text = "List of all commands loaded by the Brindle Processor. Use 'man' on any command to see more:";
    // Each name goes on a line of its own. Aliases are not listed.
    for (const ConsoleCommand* command : CommandRegistry::All()) text += "\n   - " + command->name;
    return text;
}

void ConsoleCommands::LoadScene(std::string sceneName) {
    // The name is checked before the load begins, so a mistyped one leaves the current scene as it
    // is.
    if (!Scenes::Exists(sceneName)) throw CommandError("load: there is no scene named '" + sceneName + "'.");
    Scenes::Load(sceneName);
}

void ConsoleCommands::LoadSceneByIndex(int index) {
    // Valid indices run from 0 to the number of scenes less one: with three scenes, 3 is refused.
    // The signed size keeps the comparison between signed numbers.
    if (index < 0 || index >= std::ssize(Scenes::Names())) {
        throw CommandError("load_index: there is no scene with the index " + std::to_string(index) + ".");
    }
    Scenes::Load(index);
}

void ConsoleCommands::Inject(Container& container) {
    _bulletTraceDrawer = container.TryResolve<BulletTraceDrawer>();
}

void RegisterConsoleCommands() {
    using namespace CommandRegistry;
    // The parameter names stand in the order of the handler's own parameters.
    Register("tracers", &ConsoleCommands::Tracers, {.parameterNames = {"value"}});
    Register("tracers_clear", &ConsoleCommands::TracersClear);
    Register("timescale", &ConsoleCommands::Timescale, {.parameterNames = {"value"}});
    Register("restart", &ConsoleCommands::RestartScene);
    // The mark keepOpen is what ConsoleController looks for, so that the list can still be read
    // after the command was submitted.
    Register("commands", &ConsoleCommands::GenerateCommandList,
             {.help = "Generates a list of all console commands", .keepOpen = true});
    Register("load", &ConsoleCommands::LoadScene, {.help = "Load a scene by name", .parameterNames = {"sceneName"}});
    Register("load_index", &ConsoleCommands::LoadSceneByIndex,
             {.help = "Load a scene by build index", .parameterNames = {"index"}});
    Register("gravity", &ConsoleCommands::SetGravity, {.parameterNames = {"value"}});
    Register("gravity_reset", &ConsoleCommands::ResetGravity);
    ConfigExecCommands::Register();
    RegisterProbeCommands();
    RegisterPlayerCommands();
    RegisterSpawnCommands();
}

}  // namespace rf
