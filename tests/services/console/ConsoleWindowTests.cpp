/*
 * Drives the console window with posted key, text and touch events and looks at its line, log,
 * hint and panel. ConsoleScreen registers three commands, creates the console and its window on a
 * test canvas, and steps a frame after each input so that the window can react. The tests follow
 * the keyboard as it passes between game and console: opening by backquote, running a line,
 * closing by Escape, and recovering focus after a click. The rest cover the log view, the history
 * and Tab completion.
 */
#include <gmock/gmock.h>

#include "foundation/state/PauseMenuManager.h"
#include "platform/canvas/CanvasFixture.h"
#include "platform/canvas/Font.h"
#include "platform/console/CommandConsole.h"
#include "platform/core/Static.h"
#include "services/console/ConsoleWindow.h"

namespace rf {
namespace {

// Receives the values parsed by the timescale command, so a test can tell that a submitted line
// really ran and with which argument.
Static<std::vector<float>> scales;

void Timescale(float value) {
    scales->push_back(value);
}

/// A canvas with the console and its window, and three commands.
struct ConsoleScreen {
    ConsoleScreen() {
        CommandRegistry::Register("timescale", &Timescale);
        // The plus turns the lambda into a plain function pointer, from which the registry can
        // read the parameter types.
        CommandRegistry::Register(
            "tracers", +[](bool) {});
        CommandRegistry::Register("teleport", +[](Vec3) {}, {.aliases = {"tp"}});
        console = &SceneObject::Create("Console").Add<CommandConsole>();
        window = &ConsoleWindow::Create(ui.canvas->Owner());
        ui.world.Step();
    }

    void Key(rf::Key key) {
        Input::Post(KeyEvent{key, true});
        // Press and release arrive in the same frame, so the key counts as pressed once and is not
        // held afterwards.
        Input::Post(KeyEvent{key, false});
        ui.world.Step();
    }

    void Type(const std::string& text) {
        Input::Post(TextEvent{text});
        ui.world.Step();
    }

    /// The backquote as the keyboard sends it: a key, then its text.
    void Backquote() {
        Input::Post(KeyEvent{Key::Backquote, true});
        Input::Post(TextEvent{"`"});
        Input::Post(KeyEvent{Key::Backquote, false});
        ui.world.Step();
    }

    const std::string& Line() const { return window->_input->Text(); }
    bool PanelShown() const { return window->_panel->Owner().IsActiveSelf(); }

    // Owns the world in which the two components below live, so those pointers are good as long as
    // this member is.
    CanvasFixture ui;
    CommandConsole* console = nullptr;
    ConsoleWindow* window = nullptr;
};

TEST(ConsoleWindow, TheBackquoteOpensItAndWhatIsTypedThereNeverReachesTheGame) {
    ConsoleScreen screen;
    EXPECT_FALSE(screen.PanelShown());
    screen.Backquote();
    EXPECT_TRUE(screen.console->IsOpen());
    EXPECT_TRUE(screen.PanelShown());
    EXPECT_TRUE(Input::IsTextEntry());
    // The backquote also arrives as text, and that character must not end up in the line it opens.
    EXPECT_EQ(screen.Line(), "");

    // W goes down and is not released, so without text entry both the held key and the Vertical
    // axis would show it.
    Input::Post(KeyEvent{Key::W, true});
    Input::Post(TextEvent{"timescale 0.5"});
    screen.ui.world.Step();
    EXPECT_FALSE(Input::KeyHeld(Key::W));
    EXPECT_EQ(Input::Axis("Vertical"), 0.0f);
    screen.Key(Key::Return);
    EXPECT_THAT(*scales, testing::ElementsAre(0.5f));
    EXPECT_FALSE(screen.console->IsOpen());
    EXPECT_FALSE(screen.PanelShown());
    EXPECT_FALSE(Input::IsTextEntry());

    // The first press opens the console and the second closes it, again without leaving a
    // character in the line.
    screen.Backquote();
    screen.Backquote();
    EXPECT_FALSE(screen.console->IsOpen());
    EXPECT_EQ(screen.Line(), "");
}

TEST(ConsoleWindow, EscapeClosesTheConsoleWithoutReachingThePauseMenu) {
    ConsoleScreen screen;
    PauseMenuManager& pause = SceneObject::Create("Pause").Add<PauseMenuManager>();
    screen.Backquote();
    screen.Key(Key::Escape);
    EXPECT_FALSE(screen.console->IsOpen());
    // One more frame gives a late reaction to the same Escape time to show. The next Escape then
    // does pause, which proves that the menu was listening.
    screen.ui.world.Step();
    EXPECT_FALSE(pause.IsPaused());
    screen.Key(Key::Escape);
    EXPECT_TRUE(pause.IsPaused());
}

TEST(ConsoleWindow, AClickOnTheLogLeavesTheKeyboardWithTheConsole) {
    ConsoleScreen screen;
    PauseMenuManager& pause = SceneObject::Create("Pause").Add<PauseMenuManager>();
    screen.Backquote();
    // A click beside the line takes the selection from it: the console must take the keyboard back, or the Escape
    // that closes it also opens the pause menu.
    screen.ui.Tap({960, 200});
    screen.ui.Tap({960, 880});
    screen.ui.world.Step();
    EXPECT_TRUE(Input::IsTextEntry());
    screen.Key(Key::Escape);
    screen.ui.world.Step();
    EXPECT_FALSE(screen.console->IsOpen());
    EXPECT_FALSE(pause.IsPaused());
}

TEST(ConsoleWindow, ShowsTheRecentLogCyrillicIncluded) {
    ConsoleScreen screen;
    Log::Info("[EventBus] Ошибка в обработчике события 'OnShoot'");
    screen.Backquote();
    const std::string& shown = screen.window->_log->Text();
    EXPECT_THAT(shown, testing::HasSubstr("Ошибка в обработчике события"));
    // Drawn text could contain the right letters and still lack their shapes, so each letter of
    // the message is looked up in the font. The spaces are left out.
    for (char32_t code : DecodeUtf8("Ошибкаобработчикесобытия")) EXPECT_TRUE(Font::Default()->HasGlyph(code));
    Log::Info("a later line");
    // The console is already open, so the new line must appear through the window's own update.
    screen.ui.world.Step();
    EXPECT_THAT(screen.window->_log->Text(), testing::EndsWith("a later line"));
    screen.ui.world.log.Take("");
}

TEST(ConsoleWindow, UpAndDownWalkTheHistoryAndComeBackToTheDraft) {
    ConsoleScreen screen;
    // Keeps the console open after Return, so that both lines go into one history without
    // reopening it.
    screen.console->closeOnSubmit = false;
    screen.Backquote();
    for (const char* line : {"timescale 1", "timescale 2"}) {
        screen.Type(line);
        screen.Key(Key::Return);
        screen.ui.world.Step();
    }
    EXPECT_TRUE(screen.window->_input->IsFocused());
    // Unsent text that the walk must not lose. Up goes to "timescale 2", then to "timescale 1",
    // where a third Up stays. Two Downs lead back through "timescale 2" to "tra".
    screen.Type("tra");
    screen.Key(Key::Up);
    EXPECT_EQ(screen.Line(), "timescale 2");
    screen.Key(Key::Up);
    screen.Key(Key::Up);
    EXPECT_EQ(screen.Line(), "timescale 1");
    screen.Key(Key::Down);
    EXPECT_EQ(screen.Line(), "timescale 2");
    screen.Key(Key::Down);
    EXPECT_EQ(screen.Line(), "tra");
    screen.ui.world.log.Take("");
}

TEST(ConsoleWindow, TabCompletesTheCommandAsFarAsItIsUnambiguous) {
    ConsoleScreen screen;
    screen.Backquote();
    screen.Type("T");
    screen.Key(Key::Tab);
    // Every command on t matches, so the line grows no further than their common start, which
    // replaces the capital T. The hint lists the candidates, the alias tp among them.
    EXPECT_EQ(screen.Line(), "t");
    EXPECT_THAT(screen.window->_hint->Text(), testing::AllOf(testing::HasSubstr("teleport"), testing::HasSubstr("tp")));
    screen.Type("ra");
    screen.Key(Key::Tab);
    // With "tra" a single command is left. It is completed with a space, ready for the argument
    // that the hint now describes.
    EXPECT_EQ(screen.Line(), "tracers ");
    EXPECT_EQ(screen.window->_hint->Text(), "tracers <true or false>");
    screen.window->_input->SetText("zz");
    screen.Key(Key::Tab);
    EXPECT_EQ(screen.window->_hint->Text(), "No command begins with \"zz\".");
    // Matching ignores case, and the result has the name as registered.
    EXPECT_THAT(ConsoleWindow::Completions("TI"), testing::ElementsAre("timescale"));
}

}  // namespace
}  // namespace rf
