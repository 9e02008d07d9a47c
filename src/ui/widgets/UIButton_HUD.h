#pragma once

#include <vector>

#include "platform/canvas/Image.h"
#include "ui/widgets/UIButton.h"

namespace rf {

/// A button of the on-screen game controls: it also reports the press and the release, and tints its icon.
class UIButton_HUD : public UIButton, public IPointerUpHandler {
public:
    Ref<Image> _icon;
    Color _defaultIconColor = colors::white;
    Color _activeIconColor{0.4f, 0.85f, 1.0f, 1.0f};

    /// Raised only while the control is interactable.
    Event<> OnDown;
    /// Raised while the control is interactable, and always for a press that raised OnDown: a finger lifted after
    /// the HUD hid must still let go of the fire button.
    Event<> OnUp;

    void SetIconActive(bool active);

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

private:
    std::vector<int> _downPointers;  ///< The fingers whose press raised OnDown.
};

}  // namespace rf
