#pragma once

#include "gameplay/tools/IPlayerTool.h"
#include "platform/scene/Component.h"

namespace rf {

class GameState;
class InputService;
class SceneReferences;

/// Drives the active tool once a frame: fire becomes the primary operations and grab the secondary ones, then Tick.
class PlayerToolController : public Component {
public:
    /// Used by the inventory as it switches slots.
    void SetTool(IPlayerTool* tool) { currentTool = tool; }
    void ClearTool() { currentTool = nullptr; }
    IPlayerTool* CurrentTool() const { return currentTool; }

    /// While blocked, no tool operation runs and no input is read, so the frame's presses stay for other readers.
    void SetToolBlocked(bool blocked) { _isToolBlocked = blocked; }
    bool IsToolBlocked() const { return _isToolBlocked; }

    /// Makes itself known to the scene's references.
    void Construct(SceneReferences* references);

    void Inject(Container& container) override;
    void OnUpdate() override;

private:
    Ref<IPlayerTool> currentTool;
    /// Not updated while interaction is blocked, so a release during a block arrives as an Up once it ends.
    bool prevPrimaryHeld = false;
    bool prevSecondaryHeld = false;
    bool _isToolBlocked = false;
    Ref<InputService> _inputService;
    Ref<GameState> _gameState;
    Ref<SceneReferences> _sceneReferences;
};

}  // namespace rf
