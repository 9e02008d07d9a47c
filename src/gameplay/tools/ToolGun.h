#pragma once

#include <vector>

#include "gameplay/tools/IPlayerTool.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace rf {

class GameState;
class InputPlayer;
class InputService;
class Label;
class SceneReferences;

/// One equippable tool that carries several tool modes on its object and hands the tool operations to the active
/// one. Switching only reroutes the operations: every mode keeps its own callbacks running. The HUD label shows the
/// active mode's class name.
class ToolGun : public Component, public IPlayerTool {
public:
    /// In cycling order; each should be an IPlayerTool.
    std::vector<Ref<Component>> _toolModes;

    /// After each switch, with the new index and mode (null when it is no tool).
    Event<int, IPlayerTool*> OnToolChanged;

    InputPlayer* PlayerInput() const;
    /// Null before the first frame, and while the active entry is no tool.
    IPlayerTool* ActiveTool() const { return _activeTool; }
    /// -1 before the first frame.
    int CurrentIndex() const { return _currentIndex; }
    int ModeCount() const { return static_cast<int>(_toolModes.size()); }
    /// The HUD label of the mode; null without one in the scene's references.
    Label* ToolLabel() const;

    /// Ignored for an index outside the modes, or the active one.
    void SwitchToMode(int index);
    /// Both wrap around; nothing without modes.
    void CycleNext();
    void CyclePrev();

    void PrimaryDown() override;
    void PrimaryHeld() override;
    void PrimaryUp() override;
    void SecondaryDown() override;
    void SecondaryHeld() override;
    void SecondaryUp() override;
    void Tick() override;

    void Inject(Container& container) override;
    void OnEnable() override { SetTextVisible(true); }
    void OnDisable() override { SetTextVisible(false); }
    void OnStart() override;
    void OnUpdate() override;

private:
    void SetTextVisible(bool visible) const;
    /// The label shows the active mode's class name.
    void UpdateToolText() const;
    /// Hands one tool operation to the active mode, if it is a tool.
    template <class Call>
    void Forward(Call call) const;

    Ref<InputService> _inputService;
    Ref<GameState> _gameState;
    Ref<SceneReferences> _sceneReferences;
    int _currentIndex = -1;
    Ref<IPlayerTool> _activeTool;
};

}  // namespace rf
