#pragma once

#include "platform/canvas/Graphic.h"
#include "platform/canvas/PointerEvents.h"
#include "platform/core/Event.h"

namespace rf {

/// The tints of a control's graphic in its states.
struct ControlColours {
    Color normal = colors::white;
    Color highlighted{0.96f, 0.96f, 0.96f};
    Color pressed{0.78f, 0.78f, 0.78f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

/// The base of the controls: whether it takes input, and the tint that shows its state.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler {
public:
    using Requires = RequiredComponents<RectTransform>;

    /// Its own flag, and every canvas group above it that allows it.
    bool IsInteractable() const;
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);

    /// What the state tints; the graphic on the same object when none is set.
    Ref<Graphic> targetGraphic;
    ControlColours colours;

    bool IsPressed() const { return _pressed; }
    bool IsHovered() const { return _hovered; }

    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnSelect() override {}
    void OnDeselect() override {}

    RectTransform& Frame() const;

protected:
    void OnCreated() override;
    void OnEnable() override { ShowState(); }
    /// A group above may have started or stopped taking input since (a window opening, a button's entrance): the
    /// tint follows, or a control would stay dimmed as disabled.
    void OnAfterUpdate() override { ShowState(); }
    void OnDisable() override;
    void ShowState();

private:
    bool _interactable = true;
    bool _pressed = false;
    bool _hovered = false;
};

/// A control that raises OnClick when pressed and released on it without a drag.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;

    void OnPointerClick(PointerEventData& event) override;
};

}  // namespace rf
