#pragma once

#include "foundation/settings/SettingsApplier.h"

namespace rf {

class InputService;
class PlayerSettings;

/// Copies the user's look sensitivity into the player's settings and hands them to the input service.
class PlayerSettingsApplier : public SettingsApplier {
public:
    Ref<PlayerSettings> _playerSettings;

    void Inject(Container& container) override;
    void OnSettingsApplied(const SettingsData& settings) override;

private:
    Ref<InputService> _inputService;
};

}  // namespace rf
