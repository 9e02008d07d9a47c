/*
 * Keeps a set of tokens for each kind of lock, and a kind is blocked while its set holds one. The
 * UI set also drives camera look, which is switched only when that set gains its first token or
 * loses its last.
 */
#include "foundation/state/GameState.h"

#include "platform/core/Static.h"
#include "platform/injection/Container.h"

namespace rf {
namespace {

/// Tokens are never reused, not even across scenes, so a stale one can never release a newer lock.
Static<uint64_t> lastToken{0};

}  // namespace

void GameState::Inject(Container& container) {
    _sceneReferences = container.TryResolve<SceneReferences>();
}

void GameState::OnStart() {
    SetCameraLook(true);
}

LockToken GameState::Lock(TokenSet& set) {
    // Raised before use, so the first token is 1 and 0 stays free to mean an empty token.
    const LockToken token(++*lastToken);
    set.insert(token);
    return token;
}

bool GameState::Unlock(TokenSet& set, LockToken& token) {
    if (!token) return false;
    set.erase(std::exchange(token, {}));
    return true;
}

LockToken GameState::LockUI() {
    const LockToken token = Lock(_uiLocks);
    if (_uiLocks.size() == 1) SetCameraLook(false);
    return token;
}

void GameState::UnlockUI(LockToken& token) {
    // With two holders, the first release leaves one token and look stays off. An empty token
    // stops at Unlock, so it never switches look on.
    if (Unlock(_uiLocks, token) && _uiLocks.empty()) SetCameraLook(true);
}

LockToken GameState::LockGameInput() {
    return Lock(_gameInputLocks);
}
void GameState::UnlockGameInput(LockToken& token) {
    Unlock(_gameInputLocks, token);
}
LockToken GameState::LockInteraction() {
    return Lock(_interactionLocks);
}
void GameState::UnlockInteraction(LockToken& token) {
    Unlock(_interactionLocks, token);
}
LockToken GameState::LockMovement() {
    return Lock(_movementLocks);
}
void GameState::UnlockMovement(LockToken& token) {
    Unlock(_movementLocks, token);
}

void GameState::SetCameraLook(bool enabled) const {
    if (!_sceneReferences) return;
    if (ICameraLookSwitch* const look = _sceneReferences->PlayerCameraLook) look->SetCameraEnabled(enabled);
}

}  // namespace rf
