#pragma once

#include "foundation/interaction/IInteractable.h"
#include "foundation/interaction/IInteractionControl.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"

namespace rf {

class EventBus;
class GameState;
class InputService;
class SceneReferences;

/// Finds the interactable under the centre of the view every frame, reports hover changes and hands it the interact
/// press. A vehicle that the player sits in becomes the context, which takes the press instead.
class InteractionManager : public Component, public IInteractionControl {
public:
    float distance = 3.0f;  ///< Reach of the look ray, in metres.
    LayerMask mask = LayerMask::All();

    /// Switching off while something is hovered drops the hover, with an empty hover event.
    void SetCanInteract(bool value) override;
    void SetContext(IInteractable* interactable) override;

    /// Only when it is the context.
    void ClearContext(IInteractable* interactable) override;

    IInteractable* Hovered() const { return _hoveredInteractable; }
    IInteractable* Context() const { return _context; }

    void Inject(Container& container) override;
    void OnUpdate() override;

private:
    bool IsAllowed() const;
    IInteractable* FindUnderView() const;
    void RefreshHover();
    void SetHover(IInteractable* target);
    void HandlePress();

    bool _canInteract = true;
    Ref<IInteractable> _hoveredInteractable;
    Ref<IInteractable> _context;
    Ref<SceneReferences> _sceneReferences;
    Ref<InputService> _inputService;
    Ref<GameState> _gameState;
    Ref<EventBus> _eventBus;
};

}  // namespace rf
