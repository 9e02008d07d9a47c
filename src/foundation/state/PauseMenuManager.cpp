// The pause menu drives windows, buttons and the scene transition of the interface: the foundation's one call up
// into it, kept in this file.
#include "foundation/state/PauseMenuManager.h"

#include "foundation/events/GameEvents.h"
#include "foundation/state/GameState.h"
#include "platform/core/Time.h"
#include "platform/injection/Container.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"
#include "ui/linkers/SettingsWindowLinker.h"
#include "ui/transition/UITransition.h"
#include "ui/widgets/UIButton.h"
#include "ui/windows/UIWindow.h"

namespace rf {

void PauseMenuManager::Inject(Container& container) {
    // The state and the bus may both be missing, so each use below checks for null; the windows
    // then still open and close, but nothing is locked.
    _gameState = container.TryResolve<GameState>();
    _eventBus = container.TryResolve<EventBus>();
}

void PauseMenuManager::OnStart() {
    // Each button is optional. Subscribing with `this` as the owner is what lets OnDestroy remove
    // the handlers again.
    if (UIButton* const button = _resumeButton) button->OnClick.Subscribe(this, &PauseMenuManager::Resume);
    if (UIButton* const button = _restartButton) button->OnClick.Subscribe(this, &PauseMenuManager::RestartLevel);
    if (UIButton* const button = _settingsButton) button->OnClick.Subscribe(this, &PauseMenuManager::OpenSettings);
    if (UIButton* const button = _mainMenuButton) button->OnClick.Subscribe(this, &PauseMenuManager::GoToMainMenu);
    if (EventBus* const bus = _eventBus) {
        bus->Subscribe(GameEvents::OnPlacementPreviewChanged, this, &PauseMenuManager::OnPlacementPreviewChanged);
    }
}

void PauseMenuManager::OnDestroy() {
    for (UIButton* button : {_resumeButton.Get(), _restartButton.Get(), _settingsButton.Get(), _mainMenuButton.Get()}) {
        if (button) button->OnClick.UnsubscribeAll(this);
    }
    if (EventBus* const bus = _eventBus) {
        bus->Unsubscribe(GameEvents::OnPlacementPreviewChanged, this, &PauseMenuManager::OnPlacementPreviewChanged);
    }
    // While the scene unloads its game state goes too, and there is nothing left to give the tokens back to.
    const GameState* const state = _gameState;
    // Resume hands back all three tokens, so a menu destroyed alone while paused does not leave
    // the player locked.
    if (_isPaused && state && !state->Owner().IsDying()) Resume();
}

void PauseMenuManager::OnUpdate() {
    if (!Input::KeyDown(Key::Escape) || PreviewTakesEscape()) return;
    UIWindow* const settings = _settingsWindow;
    // Covers two cases: not paused, which pauses, and paused without an open settings window,
    // which resumes. Otherwise Escape goes back one step, through the linker when there is one.
    if (!_isPaused || !settings || !settings->IsOpen()) {
        Toggle();
    } else if (SettingsWindowLinker* const linker = _settingsLinker) {
        linker->RequestBack();
    } else {
        CloseSettings();
    }
}

void PauseMenuManager::OnPlacementPreviewChanged(const EventPayload& payload) {
    const bool* const shown = PayloadAs<bool>(payload);
    // A payload that holds no bool counts as hidden.
    const bool nowShown = shown && *shown;
    // Only the change from shown to hidden is stamped; a repeated "hidden" must not claim another
    // frame's Escape. A preview that ends in frame 100 takes Escape in that frame, and in frame
    // 101 the key reaches the menu again.
    if (_previewShown && !nowShown) _previewEndFrame = Time::FrameCount();
    _previewShown = nowShown;
}

bool PauseMenuManager::PreviewTakesEscape() const {
    return _previewShown || _previewEndFrame == Time::FrameCount();
}

void PauseMenuManager::Toggle() {
    if (_isPaused) {
        Resume();
    } else {
        Pause();
    }
}

void PauseMenuManager::Pause() {
    // A second pause would overwrite the three tokens, and the old ones would stay in the game
    // state's sets with nobody able to release them.
    if (_isPaused) return;
    _isPaused = true;
    if (GameState* const state = _gameState) {
        _uiToken = state->LockUI();
        _gameInputToken = state->LockGameInput();
        _movementToken = state->LockMovement();
    }
    if (UIWindow* const pause = _pauseWindow) pause->Open(false);
    // Raised last, when the flag, the tokens and the window are in place, so a handler may call
    // Resume at once.
    OnPaused.Raise();
}

void PauseMenuManager::Resume() {
    if (!_isPaused) return;
    _isPaused = false;
    // Either window may be the open one, since OpenSettings swaps them, so both are closed.
    if (UIWindow* const settings = _settingsWindow) settings->Close(false);
    if (UIWindow* const pause = _pauseWindow) pause->Close(false);
    if (GameState* const state = _gameState) {
        // Unlocking empties each token, and one that was never taken is ignored.
        state->UnlockUI(_uiToken);
        state->UnlockGameInput(_gameInputToken);
        state->UnlockMovement(_movementToken);
    }
    OnResumed.Raise();
}

void PauseMenuManager::OpenSettings() {
    UIWindow* const settings = _settingsWindow;
    // Checked before the pause window closes, or the player would be left paused with no window.
    if (!settings) return;
    if (UIWindow* const pause = _pauseWindow) pause->Close(true);
    settings->Open(true);
}

void PauseMenuManager::CloseSettings() {
    if (UIWindow* const settings = _settingsWindow) settings->Close(true);
    if (UIWindow* const pause = _pauseWindow) pause->Open(true);
}

void PauseMenuManager::RestartLevel() {
    // Gives the locks back and closes the windows before the load begins; when not paused it does
    // nothing and the load still follows.
    Resume();
    UITransition::LoadScene(Scenes::ActiveIndex());
}

void PauseMenuManager::GoToMainMenu() {
    Resume();
    UITransition::LoadScene(_mainMenuScene);
}

}  // namespace rf
