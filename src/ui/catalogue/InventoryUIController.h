#pragma once

#include "foundation/state/LockToken.h"
#include "platform/scene/Component.h"

namespace rf {

class GameState;
class InputService;
class UIWindow;

/// Opens and closes the catalogue window from the inventory press, and holds a UI and an interaction lock while it
/// is open, so that look and tools rest.
class InventoryUIController : public Component {
public:
    Ref<UIWindow> _window;

    /// Animated.
    void OpenInventory();
    void CloseInventory();

    void Inject(Container& container) override;

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void TakeLocks();
    void ReleaseLocks();

    Ref<InputService> _inputService;
    Ref<GameState> _gameState;
    LockToken _uiToken;
    LockToken _interactionToken;
};

}  // namespace rf
