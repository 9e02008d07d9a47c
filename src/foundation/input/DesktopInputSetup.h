#pragma once

#include <memory>
#include <vector>

#include "foundation/input/KeyboardMouseInputProvider.h"
#include "platform/scene/SceneObject.h"

namespace rf {

class GameState;
class InputService;

/// The scene's set-up of a desktop build. Off a touch device it plugs the keyboard provider into the input service,
/// hides the touch-only controls, and captures the cursor while no UI lock is held. Place it after the input service,
/// so that it is created later.
class DesktopInputSetup : public Component {
public:
    /// The on-screen controls that a keyboard makes redundant.
    std::vector<Ref<SceneObject>> touchOnlyControls;

    void Inject(Container& container) override;
    void OnCreated() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    bool IsDesktop() const { return _keyboard != nullptr; }

    Ref<InputService> _inputService;
    Ref<GameState> _gameState;
    std::unique_ptr<KeyboardMouseInputProvider> _keyboard;
};

}  // namespace rf
