#pragma once

#include <unordered_set>

#include "foundation/composition/SceneReferences.h"
#include "foundation/state/LockToken.h"

namespace rf {

/// The scene's authority on what the player may do now. Holders take tokens of the kinds that they block and hand
/// them back; a kind is free again once every holder has released it. The first UI lock turns camera look off and the
/// last release turns it on. Never touches the cursor or the time scale.
class GameState : public Component {
public:
    LockToken LockUI();
    LockToken LockGameInput();
    LockToken LockInteraction();
    LockToken LockMovement();

    /// Each removes the caller's token, when it is set, and empties it, so that a second release does nothing.
    void UnlockUI(LockToken& token);
    void UnlockGameInput(LockToken& token);
    void UnlockInteraction(LockToken& token);
    void UnlockMovement(LockToken& token);

    bool IsUIMode() const { return !_uiLocks.empty(); }
    bool IsGameInputBlocked() const { return !_gameInputLocks.empty(); }
    bool IsInteractionBlocked() const { return !_interactionLocks.empty() || IsGameInputBlocked(); }
    bool IsMovementBlocked() const { return !_movementLocks.empty(); }

    void Inject(Container& container) override;
    void OnStart() override;

private:
    using TokenSet = std::unordered_set<LockToken, LockTokenHash>;

    static LockToken Lock(TokenSet& set);

    /// True when the token was held.
    static bool Unlock(TokenSet& set, LockToken& token);
    void SetCameraLook(bool enabled) const;

    Ref<SceneReferences> _sceneReferences;
    TokenSet _uiLocks;
    TokenSet _gameInputLocks;
    TokenSet _interactionLocks;
    TokenSet _movementLocks;
};

}  // namespace rf
