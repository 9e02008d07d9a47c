/*
 * Holds three locks on the game state while the console is open, and suspends closing on
 * submission for commands marked to keep it open. Inject must come before OnEnable, which
 * subscribes only to a console already resolved. Without a console or a game state, the part that
 * needs it does nothing.
 */
#include "services/console/ConsoleController.h"

#include "foundation/state/GameState.h"
#include "platform/console/CommandConsole.h"
#include "platform/injection/Container.h"
#include "platform/tasks/Wait.h"

namespace rf {

void ConsoleController::Inject(Container& container) {
    _brindleConsole = container.TryResolve<CommandConsole>();
    _gameState = container.TryResolve<GameState>();
}

void ConsoleController::OnEnable() {
    if (CommandConsole* const console = _brindleConsole) {
        console->OnOpened.Subscribe(this, &ConsoleController::OnConsoleOpen);
        console->OnClosed.Subscribe(this, &ConsoleController::OnConsoleClose);
        console->OnCommandInvoked.Subscribe(this, &ConsoleController::OnCommandInvoked);
    }
}

void ConsoleController::OnDisable() {
    if (CommandConsole* const console = _brindleConsole) {
        console->OnOpened.UnsubscribeAll(this);
        console->OnClosed.UnsubscribeAll(this);
        console->OnCommandInvoked.UnsubscribeAll(this);
    }
    // The closing event is no longer heard from here on, so locks still held must be given back
    // now.
    ReleaseTokens();
}

void ConsoleController::OnConsoleOpen() {
    GameState* const state = _gameState;
    if (!state) return;
    // A second opening without a closing between must not leave the first tokens held for ever.
    ReleaseTokens();
    _uiToken = state->LockUI();
    _gameInputToken = state->LockGameInput();
    _movementToken = state->LockMovement();
}

// Opening, closing and disabling all lead here, so the unlocks also receive tokens that hold no
// lock at that moment.
void ConsoleController::ReleaseTokens() {
    if (GameState* const state = _gameState) {
        state->UnlockUI(_uiToken);
        state->UnlockGameInput(_gameInputToken);
        state->UnlockMovement(_movementToken);
    }
}

void ConsoleController::OnCommandInvoked(const std::string& command) {
    CommandConsole* const console = _brindleConsole;
    // When closing on submission is already off there is nothing to suspend, and the coroutine
    // must not run: it would switch the setting on afterwards.
    if (!console || !console->closeOnSubmit) return;
    // Only the first word names the command: "load Town" gives "load", and a line without a space
    // is taken whole.
    const std::string word = command.substr(0, command.find(' '));
    for (const ConsoleCommand* registered : CommandRegistry::All()) {
        const auto& aliases = registered->info.aliases;
        const bool named = registered->name == word || std::ranges::find(aliases, word) != aliases.end();
        if (named && registered->info.keepOpen) {
            StartCoroutine(TemporaryDisableClose());
            return;
        }
    }
}

Task<> ConsoleController::TemporaryDisableClose() {
    // The caller has just checked the console, so it is used directly here; after the wait it may
    // be gone and is looked up again.
    _brindleConsole->closeOnSubmit = false;
    co_await Wait::NextFrame();
    if (CommandConsole* const console = _brindleConsole) console->closeOnSubmit = true;
}

}  // namespace rf
