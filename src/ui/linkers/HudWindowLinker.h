#pragma once

#include "foundation/events/EventBus.h"
#include "platform/scene/Component.h"

namespace rf {

class CommandConsole;
class MobileInputProvider;
class PauseMenuManager;
class UIButton_HUD;
class UIWindow;

/// The on-screen game controls: presses and releases go to the touch input provider, the console and pause buttons
/// toggle those, and the fly button's icon follows the fly mode.
class HudWindowLinker : public Component {
public:
    Ref<UIWindow> _window;
    Ref<UIButton_HUD> _jumpButton;
    Ref<UIButton_HUD> _fireRButton;
    Ref<UIButton_HUD> _fireLButton;
    Ref<UIButton_HUD> _interactButton;
    Ref<UIButton_HUD> _inventoryButton;
    Ref<UIButton_HUD> _grabButton;
    Ref<UIButton_HUD> _noclipButton;
    Ref<UIButton_HUD> _consoleButton;
    Ref<UIButton_HUD> _pauseMenuButton;

    void Inject(Container& container) override;

    /// Hears the bus; called once the container has filled the fields.
    void Construct();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnNoclipChanged(const EventPayload& payload);
    void OnVehicleEnter(const EventPayload&) {}
    void OnVehicleExit(const EventPayload&) {}
    void ToggleConsole();
    void TogglePause();

    Ref<MobileInputProvider> _mobileInput;
    Ref<EventBus> _eventBus;
    Ref<CommandConsole> _brindleConsole;
    Ref<PauseMenuManager> _pauseManager;
};

}  // namespace rf
