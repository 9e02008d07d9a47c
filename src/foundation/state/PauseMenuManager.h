#pragma once

#include <string>

#include "foundation/events/EventBus.h"
#include "foundation/state/LockToken.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace rf {

class GameState;
class SettingsWindowLinker;
class UIButton;
class UIWindow;

/// The pause menu of a game scene. Pausing blocks UI-sensitive input, game input and movement through the game
/// state's locks and opens the pause window; the world keeps running behind it, as the time scale is never changed.
/// Escape toggles it, or leads back out of the settings window opened from it, but not while a placement preview is
/// up: that press cancels the preview.
class PauseMenuManager : public Component {
public:
    Ref<UIWindow> _pauseWindow;
    Ref<UIWindow> _settingsWindow;
    Ref<SettingsWindowLinker> _settingsLinker;  ///< Leaves the settings window through its unapplied-changes guard.
    Ref<UIButton> _resumeButton;
    Ref<UIButton> _restartButton;
    Ref<UIButton> _settingsButton;
    Ref<UIButton> _mainMenuButton;
    std::string _mainMenuScene = "MainMenu";

    Event<> OnPaused;
    Event<> OnResumed;

    bool IsPaused() const { return _isPaused; }

    void Toggle();
    void Pause();
    void Resume();

    /// Closes the pause window and opens the settings window, both at once.
    void OpenSettings();

    /// Resumes, then loads the scene again, or the main menu, through the scene transition.
    void RestartLevel();
    void GoToMainMenu();

    void Inject(Container& container) override;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void CloseSettings();
    void OnPlacementPreviewChanged(const EventPayload& payload);

    /// Whether a placement preview takes this frame's Escape: it is up, or it ended this frame, whichever of the two
    /// updates ran first.
    bool PreviewTakesEscape() const;

    Ref<GameState> _gameState;
    Ref<EventBus> _eventBus;
    bool _previewShown = false;
    int64_t _previewEndFrame = -1;
    bool _isPaused = false;
    LockToken _uiToken;
    LockToken _gameInputToken;
    LockToken _movementToken;
};

}  // namespace rf
