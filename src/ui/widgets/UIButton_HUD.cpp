/*
 * Remembers which pointers had their press reported, so that their release is reported too.
 */
#include "ui/widgets/UIButton_HUD.h"

#include <algorithm>

namespace rf {

void UIButton_HUD::SetIconActive(bool active) {
    if (Image* const icon = _icon) icon->SetColour(active ? _activeIconColor : _defaultIconColor);
}

void UIButton_HUD::OnPointerDown(PointerEventData& event) {
    UIButton::OnPointerDown(event);
    if (!GetButton().IsInteractable()) return;
    _downPointers.push_back(event.pointerId);
    OnDown.Raise();
}

void UIButton_HUD::OnPointerUp(PointerEventData& event) {
    // Removes every entry with this id, so one release clears repeated presses of the same
    // pointer.
    const bool wasDown = std::erase(_downPointers, event.pointerId) > 0;
    if (wasDown || GetButton().IsInteractable()) OnUp.Raise();
}

}  // namespace rf
