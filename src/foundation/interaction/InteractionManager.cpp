/*
 * Each update first settles what is hovered and then routes the interact press. A context set by a
 * vehicle overrides the look ray in both steps. Hover changes from either the update or
 * SetCanInteract go through SetHover, which stores the target and announces it on the event bus.
 */
#include "foundation/interaction/InteractionManager.h"

#include "foundation/composition/SceneReferences.h"
#include "foundation/events/GameEvents.h"
#include "foundation/input/InputService.h"
#include "foundation/state/GameState.h"
#include "platform/injection/Container.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace rf {

void InteractionManager::Inject(Container& container) {
    _sceneReferences = container.TryResolve<SceneReferences>();
    _inputService = container.TryResolve<InputService>();
    _gameState = container.TryResolve<GameState>();
    _eventBus = container.TryResolve<EventBus>();
}

void InteractionManager::SetCanInteract(bool value) {
    _canInteract = value;
    // The hover is dropped within this call, so listeners need not wait for the next update.
    if (!value && _hoveredInteractable) SetHover(nullptr);
}

void InteractionManager::SetContext(IInteractable* interactable) {
    _context = interactable;
}

void InteractionManager::ClearContext(IInteractable* interactable) {
    // The identity check keeps a late call by one vehicle from removing a context that another has
    // set since.
    if (interactable && _context.Get() == interactable) _context = nullptr;
}

void InteractionManager::OnUpdate() {
    // The order matters: the press must go to what is in view this frame, not the last.
    RefreshHover();
    HandlePress();
}

bool InteractionManager::IsAllowed() const {
    const GameState* const state = _gameState;
    return _canInteract && !(state && state->IsInteractionBlocked());
}

IInteractable* InteractionManager::FindUnderView() const {
    const SceneReferences* const references = _sceneReferences;
    const SceneObject* const view = references ? references->ViewTransform() : nullptr;
    if (!view) return nullptr;
    const std::optional<RaycastHit> hit =
        Physics::Raycast({view->Position(), Normalized(view->Forward())}, distance, mask);
    const SceneObject* const struck = hit ? hit->Transform() : nullptr;
    return struck ? struck->GetInParent<IInteractable>() : nullptr;
}

void InteractionManager::RefreshHover() {
    IInteractable* candidate = _context;
    // When interaction is blocked and there is no context, the candidate stays null, which drops
    // an existing hover.
    if (!candidate && IsAllowed()) candidate = FindUnderView();
    if (candidate != _hoveredInteractable.Get()) SetHover(candidate);
}

void InteractionManager::SetHover(IInteractable* target) {
    // Stored before the emit, so that a handler asking Hovered() gets the new target.
    _hoveredInteractable = target;
    if (const EventBus* const bus = _eventBus) {
        bus->Emit(GameEvents::OnInteractableHoverChanged, InteractableHoverData::For(target));
    }
}

void InteractionManager::HandlePress() {
    InputService* const input = _inputService;
    // A provider that consumes presses spends this one here, even when nothing is hovered.
    if (!input || !input->Player().IsInteractDown()) return;

    // The vehicle that the player sits in takes the press, whatever blocks interaction, and tells no one.
    if (IInteractable* const context = _context) {
        context->OnInteract(Owner());
        return;
    }
    IInteractable* const target = _hoveredInteractable;
    // A hover handler may have blocked interaction since the refresh, so permission is asked
    // again.
    if (!target || !IsAllowed()) return;
    target->OnInteract(Owner());

    // Getting into a vehicle clears the hover, and the event then names no target.
    const Ref<IInteractable> after = _hoveredInteractable;
    // The interface gives no access to a scene object, so it is reached through Component; a
    // target that is not one is reported as empty.
    const auto* const component = dynamic_cast<const Component*>(after.Get());
    if (const EventBus* const bus = _eventBus) {
        bus->Emit(GameEvents::OnInteract, InteractData{component ? &component->Owner() : nullptr, &Owner()});
    }
}

}  // namespace rf
