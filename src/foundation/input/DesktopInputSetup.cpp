/*
 * Decides once, on creation, whether keyboard and mouse drive the game; the provider's existence
 * then records that choice for the later callbacks. Injection has to come first, because without
 * an input service the touch set-up stays as it is. From then on the cursor state is set anew on
 * every update and released on disable.
 */
#include "foundation/input/DesktopInputSetup.h"

#include "foundation/input/InputService.h"
#include "foundation/state/GameState.h"
#include "platform/core/Application.h"
#include "platform/injection/Container.h"
#include "platform/input/Input.h"
#include "platform/online/Online.h"

namespace rf {

void DesktopInputSetup::Inject(Container& container) {
    _inputService = container.TryResolve<InputService>();
    _gameState = container.TryResolve<GameState>();
}

void DesktopInputSetup::OnCreated() {
    InputService* const service = _inputService;
    if (Application::Device().isTouchDevice || !service) return;
    _keyboard = std::make_unique<KeyboardMouseInputProvider>(service->toolGunPrevKey, service->toolGunNextKey,
                                                             service->physToolRotateKey);
    // ReplaceProvider passes no settings on, so those that the service already holds are handed
    // over here.
    _keyboard->SetSettings(service->Settings());
    service->ReplaceProvider(*_keyboard);
    for (SceneObject* control : touchOnlyControls) {
        if (control) control->SetActive(false);
    }
}

void DesktopInputSetup::OnUpdate() {
    if (!IsDesktop()) return;
    const GameState* const state = _gameState;
    // A full-screen advert or the consent form stands over the game without a lock of its own: its buttons need the
    // cursor too.
    const bool onlineScreen = Online::Card().IsOpen() || Online::Prompt().IsOpen();
    // Without a game state, only an online screen frees the cursor.
    Input::SetCursorCaptured(!onlineScreen && (!state || !state->IsUIMode()));
}

void DesktopInputSetup::OnDisable() {
    if (IsDesktop()) Input::SetCursorCaptured(false);
}

}  // namespace rf
