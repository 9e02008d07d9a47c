/*
 * Turns tool events into the HUD's row of tool buttons. The bar listens for equipped tools and
 * makes one button for each event; from then on the button looks after itself, hearing selections
 * to colour its indicator and destroying itself when its tool is unequipped. Taps and holds go to
 * the player's inventory and change nothing on the button directly. Both classes listen just while
 * enabled, and without an event bus they hear nothing.
 */
#include "ui/hud/EquippedToolsUI.h"

#include "foundation/composition/SceneReferences.h"
#include "foundation/events/GameEvents.h"
#include "gameplay/catalogue/ItemDefinition.h"
#include "gameplay/tools/PlayerInventory.h"
#include "platform/injection/Container.h"
#include "ui/catalogue/ModelIcons.h"
#include "ui/widgets/UIHoldButton.h"

namespace rf {

void EquippedToolsUI::Inject(Container& container) {
    _eventBus = container.TryResolve<EventBus>();
}

void EquippedToolsUI::OnEnable() {
    if (EventBus* const bus = _eventBus)
        bus->Subscribe(GameEvents::OnToolEquipped, this, &EquippedToolsUI::OnToolEquipped);
}

void EquippedToolsUI::OnDisable() {
    if (EventBus* const bus = _eventBus) {
        bus->Unsubscribe(GameEvents::OnToolEquipped, this, &EquippedToolsUI::OnToolEquipped);
    }
}

void EquippedToolsUI::OnToolEquipped(const EventPayload& payload) {
    const ToolEventData* const data = PayloadAs<ToolEventData>(payload);
    if (!data || !equippedToolTemplate) return;
    // Built inactive, so that the button hears the selection that follows only once it is set up.
    SceneObject& button =
        equippedToolTemplate->Instantiate({.parent = toolsContent}, [](SceneObject& root) { root.SetActive(false); });
    if (EquippedToolView* const view = button.Get<EquippedToolView>()) view->Setup(*data);
    button.SetActive(true);
}

void EquippedToolView::Inject(Container& container) {
    _sceneReferences = container.TryResolve<SceneReferences>();
    _eventBus = container.TryResolve<EventBus>();
}

void EquippedToolView::Setup(const ToolEventData& data) {
    _toolObject = data.obj;
    if (Image* const picture = image) {
        // The payload's icon comes first, else a picture of the item's prefab. With neither, the
        // image keeps what the template gave it.
        if (data.icon) {
            picture->SetSprite(*data.icon);
        } else if (const CanvasTexturePtr model = data.item ? ModelIcons::For(data.item->prefab) : nullptr) {
            picture->SetTexture(model);
        }
    }
    SetIndicator(false);
    // Looks the inventory up at each tap or hold and not once at setup, so one that is assigned or
    // replaced later is found.
    const auto inventory = [this]() -> PlayerInventory* {
        const SceneReferences* const references = _sceneReferences;
        return references ? references->PlayerInventory.Get() : nullptr;
    };
    if (Button* const tap = button) {
        // Does not light the indicator: that waits for the selection event, so the button shows
        // what was selected and not what was tapped.
        tap->OnClick.Subscribe(this, [this, inventory] {
            if (PlayerInventory* const slots = inventory()) slots->SelectTool(_toolObject);
        });
    }
    if (UIHoldButton* const hold = uiHoldButton) {
        // Leaves the button in place: OnToolUnequipped removes it when the event names this tool.
        hold->OnHoldComplete.Subscribe(this, [this, inventory] {
            if (PlayerInventory* const slots = inventory()) slots->UnequipTool(_toolObject.Get());
        });
    }
}

void EquippedToolView::SetIndicator(bool active) {
    if (Image* const indicator = activeIndicator) indicator->SetColour(active ? activeColor : inactiveColor);
}

void EquippedToolView::OnEnable() {
    if (EventBus* const bus = _eventBus) {
        bus->Subscribe(GameEvents::OnToolSelected, this, &EquippedToolView::OnToolSelected);
        bus->Subscribe(GameEvents::OnToolUnequipped, this, &EquippedToolView::OnToolUnequipped);
    }
}

void EquippedToolView::OnDisable() {
    if (EventBus* const bus = _eventBus) {
        bus->Unsubscribe(GameEvents::OnToolSelected, this, &EquippedToolView::OnToolSelected);
        bus->Unsubscribe(GameEvents::OnToolUnequipped, this, &EquippedToolView::OnToolUnequipped);
    }
}

void EquippedToolView::OnToolSelected(const EventPayload& payload) {
    const ToolEventData* const data = PayloadAs<ToolEventData>(payload);
    // Every enabled button hears each selection, so the chosen tool's button lights and the others
    // dim in one pass. Testing _toolObject first keeps a button whose tool is gone from matching a
    // payload without an object, as two nulls would compare equal.
    SetIndicator(data && _toolObject && data->obj.Get() == _toolObject.Get());
}

void EquippedToolView::OnToolUnequipped(const EventPayload& payload) {
    const ToolEventData* const data = PayloadAs<ToolEventData>(payload);
    // The event reaches all the buttons of the bar, so each one checks that the tool is its own
    // before it destroys itself.
    if (data && _toolObject && data->obj.Get() == _toolObject.Get()) Owner().Destroy();
}

}  // namespace rf
