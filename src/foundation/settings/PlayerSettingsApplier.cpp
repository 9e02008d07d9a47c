/*
 * Writes the look sensitivity into the shared player settings, then has the input service apply
 * them.
 */
#include "foundation/settings/PlayerSettingsApplier.h"

#include "foundation/input/InputService.h"
#include "foundation/settings/SettingsData.h"
#include "gameplay/player/PlayerSettings.h"
#include "platform/injection/Container.h"

namespace rf {

void PlayerSettingsApplier::Inject(Container& container) {
    _inputService = container.TryResolve<InputService>();
}

void PlayerSettingsApplier::OnSettingsApplied(const SettingsData& settings) {
    PlayerSettings* const playerSettings = _playerSettings;
    if (!playerSettings) return;
    // Written before the hand-over, so that the service is given the new value. Without a service
    // the settings object is still updated.
    playerSettings->MouseSensitivity = settings.cameraSensitivity;
    if (InputService* const service = _inputService) service->ApplySettings(playerSettings);
}

}  // namespace rf
