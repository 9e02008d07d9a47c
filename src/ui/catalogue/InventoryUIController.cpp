/*
 * Ties the window's open and close events to two game-state locks, and turns the inventory press
 * into a toggle. The locks follow the window's events, not the calls that open or close it, so a
 * tile's click, the key and any other way of closing end in the same release. The window must be
 * set before creation, since the subscriptions are made then.
 */
#include "ui/catalogue/InventoryUIController.h"

#include "foundation/input/InputService.h"
#include "foundation/state/GameState.h"
#include "platform/injection/Container.h"
#include "ui/windows/UIWindow.h"

namespace rf {

void InventoryUIController::Inject(Container& container) {
    _inputService = container.TryResolve<InputService>();
    _gameState = container.TryResolve<GameState>();
}

void InventoryUIController::OnCreated() {
    if (UIWindow* const window = _window) {
        window->OnBeforeOpen.Subscribe(this, [this] { TakeLocks(); });
        window->OnClosed.Subscribe(this, [this] { ReleaseLocks(); });
    }
}

void InventoryUIController::OnDestroy() {
    if (UIWindow* const window = _window) {
        window->OnBeforeOpen.UnsubscribeAll(this);
        window->OnClosed.UnsubscribeAll(this);
    }
    // Hands back what is still held if the controller goes while the window is open, when OnClosed
    // can no longer reach it.
    ReleaseLocks();
}

// A window reopened before its close has ended opens again without closing in between: each lock is taken only while
// it is not held, or the second would never be handed back.
void InventoryUIController::TakeLocks() {
    GameState* const state = _gameState;
    if (!state) return;
    if (!_uiToken) _uiToken = state->LockUI();
    if (!_interactionToken) _interactionToken = state->LockInteraction();
}

// May run with no lock held, as on destruction after a normal close. TakeLocks relies on a token
// reading as empty once its lock is returned.
void InventoryUIController::ReleaseLocks() {
    if (GameState* const state = _gameState) {
        state->UnlockUI(_uiToken);
        state->UnlockInteraction(_interactionToken);
    }
}

void InventoryUIController::OpenInventory() {
    if (UIWindow* const window = _window) window->Open();
}

void InventoryUIController::CloseInventory() {
    if (UIWindow* const window = _window) window->Close();
}

void InventoryUIController::OnUpdate() {
    const GameState* const state = _gameState;
    // While game input is blocked the press is ignored here. If no game state was resolved, the
    // press counts as unblocked.
    if (state && state->IsGameInputBlocked()) return;
    InputService* const input = _inputService;
    if (input && input->Player().IsInventoryDown()) {
        if (UIWindow* const window = _window) window->Toggle();
    }
}

}  // namespace rf
