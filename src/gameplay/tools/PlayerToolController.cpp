/*
 * Turns the held and pressed states of two inputs into calls on the current tool, primary before
 * secondary, then ticks it. A blocked tool, a missing tool or a missing input service skips the
 * whole frame, while blocked interaction skips just the inputs and still ticks.
 */
#include "gameplay/tools/PlayerToolController.h"

#include "foundation/composition/SceneReferences.h"
#include "foundation/input/InputService.h"
#include "foundation/state/GameState.h"
#include "gameplay/tools/IPlayerTool.h"
#include "platform/injection/Container.h"

namespace rf {
namespace {

/// One input's Down, Held and Up, in that order. Held is read before the press, which reading consumes.
void Drive(bool held, bool down, bool& prevHeld, IPlayerTool& tool, void (IPlayerTool::*onDown)(),
           void (IPlayerTool::*onHeld)(), void (IPlayerTool::*onUp)()) {
    // The press frame gives Down and then Held. A press held for two frames runs Down, Held, then
    // Held, then Up on the third.
    if (down) (tool.*onDown)();
    if (held) (tool.*onHeld)();
    // The release is worked out from the last frame's state. That memory belongs to the controller
    // and not to the tool, so a switch during a hold gives the next tool Held and Up without a
    // Down.
    if (prevHeld && !held) (tool.*onUp)();
    prevHeld = held;
}

}  // namespace

void PlayerToolController::Inject(Container& container) {
    _inputService = container.TryResolve<InputService>();
    _gameState = container.TryResolve<GameState>();
    Construct(container.TryResolve<SceneReferences>());
}

void PlayerToolController::Construct(SceneReferences* references) {
    _sceneReferences = references;
    if (references) references->PlayerToolController = this;
}

void PlayerToolController::OnUpdate() {
    InputService* const input = _inputService;
    if (!currentTool || !input || _isToolBlocked) return;
    InputPlayer& player = input->Player();
    const GameState* const state = _gameState;
    if (!state || !state->IsInteractionBlocked()) {
        const bool fireHeld = player.IsFireHeld();
        const bool fireDown = player.IsFireDown();
        Drive(fireHeld, fireDown, prevPrimaryHeld, *currentTool, &IPlayerTool::PrimaryDown, &IPlayerTool::PrimaryHeld,
              &IPlayerTool::PrimaryUp);
        // A primary operation may have switched or removed the tool.
        if (!currentTool) return;
        const bool grabHeld = player.IsGrabHeld();
        const bool grabDown = player.IsGrabPressed();
        Drive(grabHeld, grabDown, prevSecondaryHeld, *currentTool, &IPlayerTool::SecondaryDown,
              &IPlayerTool::SecondaryHeld, &IPlayerTool::SecondaryUp);
        // The secondary operations can clear the tool too, and Tick would then go through null.
        if (!currentTool) return;
    }
    currentTool->Tick();
}

}  // namespace rf
