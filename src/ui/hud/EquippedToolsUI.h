#pragma once

#include "foundation/events/EventBus.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Selectable.h"
#include "platform/scene/Template.h"

namespace rf {

class SceneReferences;
class UIHoldButton;
struct ToolEventData;

/// The HUD's bar of equipped tools: a button for each, in equip order. It keeps no list: each button knows its tool.
class EquippedToolsUI : public Component {
public:
    Ref<SceneObject> toolsContent;     ///< Parents the buttons.
    TemplatePtr equippedToolTemplate;  ///< Its root carries an EquippedToolView.

    void Inject(Container& container) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnToolEquipped(const EventPayload& payload);

    Ref<EventBus> _eventBus;
};

/// One button of the bar: a tap selects its tool, a completed hold removes it, and the indicator shows the active one.
class EquippedToolView : public Component {
public:
    Ref<Image> image;
    Ref<Button> button;
    Ref<UIHoldButton> uiHoldButton;
    Ref<Image> activeIndicator;
    Color activeColor = colors::white;
    Color inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};

    /// Binds the button to the payload's tool.
    void Setup(const ToolEventData& data);
    void SetIndicator(bool active);
    SceneObject* ToolObject() const { return _toolObject; }

    void Inject(Container& container) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnToolSelected(const EventPayload& payload);
    void OnToolUnequipped(const EventPayload& payload);

    Ref<SceneReferences> _sceneReferences;
    Ref<EventBus> _eventBus;
    Ref<SceneObject> _toolObject;
};

}  // namespace rf
