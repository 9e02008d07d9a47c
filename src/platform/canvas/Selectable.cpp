/*
 * Keeps the pressed and hovered flags of a control and turns them into a tint on its graphic.
 * Pointer events and enabling or disabling end in ShowState, which works the tint out afresh from
 * the flags and the canvas groups.
 */
#include "platform/canvas/Selectable.h"

#include "platform/canvas/CanvasGroup.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace rf {

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::InteractableAt(Owner());
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable == _interactable) return;
    _interactable = interactable;
    ShowState();
}

RectTransform& Selectable::Frame() const {
    return *Owner().Get<RectTransform>();
}

void Selectable::OnCreated() {
    if (!targetGraphic) targetGraphic = Owner().Get<Graphic>();
    ShowState();
}

void Selectable::OnDisable() {
    // OnEnable only shows the flags as they are, so a press or hover left here would reappear with
    // the control.
    _pressed = _hovered = false;
    ShowState();
}

void Selectable::ShowState() {
    Graphic* graphic = targetGraphic;
    if (!graphic) return;
    // Disabled comes first, then pressed, then hovered.
    if (!IsInteractable()) return graphic->SetTint(colours.disabled);
    graphic->SetTint(_pressed ? colours.pressed : _hovered ? colours.highlighted : colours.normal);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _hovered = true;
    ShowState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _hovered = false;
    ShowState();
}

void Selectable::OnPointerDown(PointerEventData&) {
    _pressed = IsInteractable();
    ShowState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    ShowState();
}

void Button::OnPointerClick(PointerEventData&) {
    // Tested again because the control may have stopped taking input between the press and the
    // click.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    OnClick.Raise();
}

}  // namespace rf
