/*
 * Runs the registered console commands inside a small game scene. The fixture registers two scenes
 * built alike, loads the first and sends lines either through CommandConsole::RunAndReport or
 * through an open console's Submit. Results are read from the engine state they change, such as
 * time scale, gravity and active scene, and from the log. The later tests watch the locks on
 * GameState, which must follow the console as it opens, closes, is disabled or goes away with its
 * scene.
 */
#include "foundation/state/GameState.h"
#include "platform/console/CommandConsole.h"
#include "platform/core/Files.h"
#include "platform/core/Time.h"
#include "platform/injection/Container.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scenes.h"
#include "services/DebugConfig.h"
#include "services/console/ConfigExecCommands.h"
#include "services/console/ConsoleCommands.h"
#include "services/console/ConsoleController.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

struct Binder : Installer {
    // BuildScene fills both references after adding the Binder, so the bindings must not be
    // installed before the whole scene is built.
    Ref<CommandConsole> console;
    Ref<GameState> state;
    void InstallBindings(Container& container) override {
        container.BindInstance<CommandConsole>(console);
        container.BindInstance<GameState>(state);
    }
};

Static<std::string> seen;

// Notes the scene in which a script line runs, which makes a script's path across scene loads
// visible.
void Where() {
    *seen += Scenes::ActiveName() + " ";
}

/// A game scene with the console, its controller and the game state.
void BuildScene() {
    SceneObject& root = SceneObject::Create("Scene");
    Binder& binder = root.Add<Binder>();
    binder.console = &root.Add<CommandConsole>();
    binder.state = &root.Add<GameState>();
    root.Add<ConsoleCommands>();
    root.Add<ConsoleController>();
}

struct GameConsole : testing::Test {
    GameConsole() {
        RegisterConsoleCommands();
        CommandRegistry::Register("where", &Where);
        // The order of registration sets the index: Game is 0 and Other is 1, as the load_index
        // commands below rely on.
        Scenes::Register("Game", BuildScene);
        Scenes::Register("Other", BuildScene);
        Scenes::LoadNow("Game");
        world.Step();
    }

    // Looked up on every call because a scene load replaces these components; a stored reference
    // would dangle after it.
    CommandConsole& Console() { return *SceneObject::FindAny<CommandConsole>(); }
    GameState& State() { return *SceneObject::FindAny<GameState>(); }
    // True if even one lock is left, which makes its negation the strict check that every lock was
    // given back.
    bool Locked() { return State().IsUIMode() || State().IsGameInputBlocked() || State().IsMovementBlocked(); }

    TestWorld world;
};

TEST_F(GameConsole, MistakesGetAClearLineAndTheGameGoesOn) {
    const std::pair<const char*, const char*> cases[] = {
        {"timescale -1", "timescale: expected a number that is not negative, not '-1'."},
        {"timescale nan", "timescale: expected a number, not 'nan'."},
        {"timescale inf", "timescale: expected a number, not 'inf'."},
        {"load Moon", "load: there is no scene named 'Moon'."},
        {"load_index 7", "load_index: there is no scene with the index 7."},
        {"tracers maybe", "tracers: expected true or false, not 'maybe'."},
    };
    for (const auto& [line, message] : cases) {
        CommandConsole::RunAndReport(line);
        EXPECT_EQ(world.log.Take(message), 1) << line;
    }
    world.Step();
    // None of the refused lines may have had an effect: the scale is untouched and no scene change
    // was queued for this frame.
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_EQ(Scenes::ActiveName(), "Game");
}

TEST_F(GameConsole, TheGeneralCommandsDoWhatTheySay) {
    CommandConsole::RunAndReport("tracers true");
    EXPECT_TRUE(*DebugConfig::ShowBulletTraces);
    CommandConsole::RunAndReport("tracers false");
    EXPECT_EQ(world.log.Take("Bullet tracers ON"), 1);
    EXPECT_EQ(world.log.Take("Bullet tracers OFF"), 1);
    CommandConsole::RunAndReport("timescale 0.5");
    EXPECT_EQ(Time::Scale(), 0.5f);
    // The argument is the vertical component alone; x and z stay 0.
    CommandConsole::RunAndReport("gravity -1.62");
    EXPECT_EQ(Physics::Gravity(), Vec3(0.0f, -1.62f, 0.0f));
    CommandConsole::RunAndReport("gravity_reset");
    EXPECT_EQ(Physics::Gravity(), Vec3(0.0f, -9.81f, 0.0f));
    EXPECT_THAT(ConsoleCommands::GenerateCommandList(),
                testing::StartsWith(
                    "List of all commands loaded by the Brindle Processor. Use 'man' on any command to "
                    "see more:\n   - camera_enabled\n   - cfg_list\n   - cfg_path\n   - commands\n   - exec\n   - "
                    "gravity\n   - gravity_reset\n"));
    CommandConsole::RunAndReport("load_index 1");
    world.Step();
    EXPECT_EQ(Scenes::ActiveName(), "Other");
}

TEST_F(GameConsole, TheConsoleLocksWhileOpenAndKeepOpenCommandsLeaveItOpen) {
    Console().Open();
    EXPECT_TRUE(State().IsUIMode() && State().IsGameInputBlocked() && State().IsMovementBlocked());
    // Staying open depends on the first word, with or without arguments after it, and on its exact
    // case: "Commands" closes the console.
    for (const auto& [line, staysOpen] : {std::pair{"commands extra words", true}, {"Commands", false}}) {
        Console().Open();
        Console().Submit(line);
        EXPECT_EQ(Console().IsOpen(), staysOpen) << line;
        world.Step();
        // A command that keeps the console open may change closeOnSubmit for a moment, but a frame
        // later it must be back.
        EXPECT_TRUE(Console().closeOnSubmit);
    }
    EXPECT_FALSE(Locked());

    // Now the setting is false beforehand. It must still be false afterwards, so the old value is
    // restored and not simply true.
    Console().closeOnSubmit = false;
    Console().Open();
    Console().Submit("commands");
    world.Step();
    EXPECT_FALSE(Console().closeOnSubmit);
    // The console is still open here, so the locks can be released by nothing but the disabling.
    SceneObject::FindAny<ConsoleController>()->SetEnabled(false);
    EXPECT_FALSE(Locked()) << "disabling the controller gives the tokens back";
}

TEST_F(GameConsole, RestartWithTheConsoleOpenLeavesNoLockAndAScriptGoesOnInTheNewScene) {
    Files::WriteText(ConfigExecCommands::ConfigsDir() / "tour.cfg", "where\nload Other\nwhere\nrestart\nwhere");
    Console().Open();
    Console().Submit("exec tour");
    // Six frames are enough for the five lines. The first where runs in Game, the second after the
    // load in Other, and the third after restart has loaded Other again, hence "Game Other Other".
    world.Step(6);
    EXPECT_EQ(*seen, "Game Other Other ");
    // The console was open when its scene was replaced, so this catches a lock or an open state
    // carried over into the new scene.
    EXPECT_FALSE(Console().IsOpen() || Locked());
}

}  // namespace
}  // namespace rf
