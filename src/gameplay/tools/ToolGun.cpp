/*
 * Keeps an index into a list of modes together with the tool interface of that entry, and passes
 * each operation it receives to that interface. Input in the frame update steps the index around
 * the list, and both directions end in SwitchToMode, which sets the state, then the label, then
 * raises the event. The label is looked up through the scene references on each use and may be
 * absent.
 */
#include "gameplay/tools/ToolGun.h"

#include <typeinfo>

#include "foundation/composition/SceneReferences.h"
#include "foundation/input/InputService.h"
#include "foundation/state/GameState.h"
#include "platform/canvas/Label.h"
#include "platform/injection/Container.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void ToolGun::Inject(Container& container) {
    _inputService = container.TryResolve<InputService>();
    _gameState = container.TryResolve<GameState>();
    _sceneReferences = container.TryResolve<SceneReferences>();
}

InputPlayer* ToolGun::PlayerInput() const {
    InputService* const input = _inputService;
    return input ? &input->Player() : nullptr;
}

Label* ToolGun::ToolLabel() const {
    const SceneReferences* const references = _sceneReferences;
    return references ? references->CurrentToolText.Get() : nullptr;
}

void ToolGun::OnStart() {
    // The index starts at -1, so mode 0 counts as a change and gets its label and event.
    if (!_toolModes.empty()) SwitchToMode(0);
    SetTextVisible(true);
}

void ToolGun::OnUpdate() {
    const GameState* const state = _gameState;
    InputPlayer* const input = PlayerInput();
    if (!input || (state && state->IsInteractionBlocked())) return;
    // When both are pressed in one frame, previous wins and next is not read.
    if (input->IsToolGunPrevDown()) {
        CyclePrev();
    } else if (input->IsToolGunNextDown()) {
        CycleNext();
    }
}

void ToolGun::SwitchToMode(int index) {
    if (index < 0 || index >= ModeCount() || index == _currentIndex) return;
    _currentIndex = index;
    Component* const mode = _toolModes[static_cast<size_t>(index)];
    // An entry that is empty or no tool gives null. The index still moves there, and operations
    // are dropped until the next switch.
    IPlayerTool* const tool = dynamic_cast<IPlayerTool*>(mode);
    _activeTool = tool;
    UpdateToolText();
    // Raised last, so listeners that query the gun already see the new mode.
    OnToolChanged.Raise(index, tool);
}

void ToolGun::CycleNext() {
    if (ModeCount() == 0) return;
    SwitchToMode((_currentIndex + 1) % ModeCount());
}

void ToolGun::CyclePrev() {
    if (ModeCount() == 0) return;
    // The count is added first because % keeps a negative sign: with three modes, index 0 gives (3
    // + 0 - 1) % 3 = 2, where -1 % 3 would stay -1 and be refused.
    SwitchToMode((ModeCount() + _currentIndex - 1) % ModeCount());
}

void ToolGun::SetTextVisible(bool visible) const {
    if (Label* const label = ToolLabel()) label->Owner().SetActive(visible);
}

void ToolGun::UpdateToolText() const {
    Label* const label = ToolLabel();
    if (!label || _currentIndex < 0) return;
    // The mode's class name is the text the player sees: "PhysTool", "WeldTool", "PlacementTool".
    const Component* const mode = _toolModes[static_cast<size_t>(_currentIndex)];
    // typeid of the dereferenced pointer gives the mode's actual class and throws on null, hence
    // the check. An empty entry leaves the previous text standing.
    if (mode) label->SetText(TypeName(typeid(*mode)));
}

template <class Call>
void ToolGun::Forward(Call call) const {
    if (IPlayerTool* const tool = _activeTool) call(*tool);
}

void ToolGun::PrimaryDown() {
    Forward([](IPlayerTool& tool) { tool.PrimaryDown(); });
}
void ToolGun::PrimaryHeld() {
    Forward([](IPlayerTool& tool) { tool.PrimaryHeld(); });
}
void ToolGun::PrimaryUp() {
    Forward([](IPlayerTool& tool) { tool.PrimaryUp(); });
}
void ToolGun::SecondaryDown() {
    Forward([](IPlayerTool& tool) { tool.SecondaryDown(); });
}
void ToolGun::SecondaryHeld() {
    Forward([](IPlayerTool& tool) { tool.SecondaryHeld(); });
}
void ToolGun::SecondaryUp() {
    Forward([](IPlayerTool& tool) { tool.SecondaryUp(); });
}
void ToolGun::Tick() {
    Forward([](IPlayerTool& tool) { tool.Tick(); });
}

}  // namespace rf
