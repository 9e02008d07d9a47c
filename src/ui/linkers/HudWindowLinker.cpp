/*
 * Connects the HUD's buttons to the touch input provider, the console and the pause manager, and
 * lets the bus drive the fly button's icon. Bus handlers come and go with enabling, while button
 * handlers are added at start and stay until destruction. Injection has to come before start,
 * which reads the provider once to wire the controls.
 */
#include "ui/linkers/HudWindowLinker.h"

#include "foundation/events/GameEvents.h"
#include "foundation/input/MobileInputProvider.h"
#include "foundation/state/PauseMenuManager.h"
#include "platform/console/CommandConsole.h"
#include "platform/injection/Container.h"
#include "ui/widgets/UIButton_HUD.h"

namespace rf {

void HudWindowLinker::Inject(Container& container) {
    _mobileInput = container.TryResolve<MobileInputProvider>();
    _eventBus = container.TryResolve<EventBus>();
    _brindleConsole = container.TryResolve<CommandConsole>();
    _pauseManager = container.TryResolve<PauseMenuManager>();
    // Comes last because subscribing reads _eventBus. It also covers an object that was enabled
    // before injection, whose OnEnable found no bus to subscribe to.
    Construct();
}

void HudWindowLinker::Construct() {
    Subscribe();
}

// Subscribed again when enabled after a disable, so that a HUD hidden and shown again still follows the fly mode.
// The bus ignores a handler that it already holds.
void HudWindowLinker::OnEnable() {
    Subscribe();
}

// Only the bus is dropped here; the button handlers from OnStart stay in place, so enabling again
// need not wire them.
void HudWindowLinker::OnDisable() {
    Unsubscribe();
}

void HudWindowLinker::Subscribe() {
    EventBus* const bus = _eventBus;
    if (!bus) return;
    bus->Subscribe(GameEvents::OnNoclipChanged, this, &HudWindowLinker::OnNoclipChanged);
    bus->Subscribe(GameEvents::OnVehicleEnter, this, &HudWindowLinker::OnVehicleEnter);
    bus->Subscribe(GameEvents::OnVehicleExit, this, &HudWindowLinker::OnVehicleExit);
}

void HudWindowLinker::Unsubscribe() {
    EventBus* const bus = _eventBus;
    if (!bus) return;
    bus->Unsubscribe(GameEvents::OnNoclipChanged, this, &HudWindowLinker::OnNoclipChanged);
    bus->Unsubscribe(GameEvents::OnVehicleEnter, this, &HudWindowLinker::OnVehicleEnter);
    bus->Unsubscribe(GameEvents::OnVehicleExit, this, &HudWindowLinker::OnVehicleExit);
}

void HudWindowLinker::OnNoclipChanged(const EventPayload& payload) {
    const bool* const on = PayloadAs<bool>(payload);
    // A payload that yields no bool counts as off, so the icon lights only for an explicit true.
    if (UIButton_HUD* const button = _noclipButton) button->SetIconActive(on && *on);
}

void HudWindowLinker::OnStart() {
    if (UIButton_HUD* const button = _consoleButton) button->OnClick.Subscribe(this, &HudWindowLinker::ToggleConsole);
    if (UIButton_HUD* const button = _pauseMenuButton) button->OnClick.Subscribe(this, &HudWindowLinker::TogglePause);
    // The console and pause buttons are wired above, so they work without a provider. Each handler
    // below copies this Ref and tests it again at every press.
    const Ref<MobileInputProvider> input = _mobileInput;
    if (!input) return;
    // Each control's press, and where it has one its release, reach the provider while it lives.
    auto wire = [&](UIButton_HUD* button, void (MobileInputProvider::*down)(), void (MobileInputProvider::*up)()) {
        if (!button) return;
        button->OnDown.Subscribe(this, [input, down] {
            if (MobileInputProvider* const provider = input) (provider->*down)();
        });
        // A null up leaves the button with its press alone, as for jump, while fire and grab pass
        // both so that a hold can end.
        if (!up) return;
        button->OnUp.Subscribe(this, [input, up] {
            if (MobileInputProvider* const provider = input) (provider->*up)();
        });
    };
    wire(_jumpButton, &MobileInputProvider::OnJumpDown, nullptr);
    wire(_fireRButton, &MobileInputProvider::OnFireDown, &MobileInputProvider::OnFireUp);
    // Both fire buttons call the same pair of methods, so the provider is not told which side was
    // pressed.
    wire(_fireLButton, &MobileInputProvider::OnFireDown, &MobileInputProvider::OnFireUp);
    wire(_interactButton, &MobileInputProvider::OnInteractDown, nullptr);
    wire(_inventoryButton, &MobileInputProvider::OnInventoryDown, nullptr);
    wire(_noclipButton, &MobileInputProvider::OnNoclipDown, nullptr);
    wire(_grabButton, &MobileInputProvider::OnGrabDown, &MobileInputProvider::OnGrabUp);
}

void HudWindowLinker::OnDestroy() {
    Unsubscribe();
    // Clears the three events on each button without tracking which were used: jump has only
    // OnDown, grab has OnDown and OnUp, and console has only OnClick.
    for (UIButton_HUD* const button :
         {_jumpButton.Get(), _fireRButton.Get(), _fireLButton.Get(), _interactButton.Get(), _inventoryButton.Get(),
          _grabButton.Get(), _noclipButton.Get(), _consoleButton.Get(), _pauseMenuButton.Get()}) {
        if (!button) continue;
        button->OnClick.UnsubscribeAll(this);
        button->OnDown.UnsubscribeAll(this);
        button->OnUp.UnsubscribeAll(this);
    }
}

void HudWindowLinker::ToggleConsole() {
    if (CommandConsole* const console = _brindleConsole) console->Toggle();
}

void HudWindowLinker::TogglePause() {
    if (PauseMenuManager* const pause = _pauseManager) pause->Toggle();
}

}  // namespace rf
