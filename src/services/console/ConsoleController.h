#pragma once

#include "foundation/state/LockToken.h"
#include "platform/scene/Component.h"
#include "platform/tasks/Task.h"

namespace rf {

class CommandConsole;
class GameState;

/// Couples the console to the game: UI, game input and movement are locked while it is open, and a command with the
/// keep-open mark leaves it open after it was submitted.
class ConsoleController : public Component {
public:
    void Inject(Container& container) override;
    void OnEnable() override;
    void OnDisable() override;

    void OnConsoleOpen();
    void OnConsoleClose() { ReleaseTokens(); }
    void OnCommandInvoked(const std::string& command);
    void ReleaseTokens();

private:
    /// Off at once, before the console acts on the submission, and on again a frame later.
    Task<> TemporaryDisableClose();

    Ref<CommandConsole> _brindleConsole;
    Ref<GameState> _gameState;
    LockToken _uiToken;
    LockToken _gameInputToken;
    LockToken _movementToken;
};

}  // namespace rf
