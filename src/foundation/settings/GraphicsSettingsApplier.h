#pragma once

#include "foundation/settings/SettingsApplier.h"

namespace rf {

class GraphicsManager;
class IGrassSettings;

/// The graphics part of the settings, through the scene's graphics service.
class GraphicsSettingsApplier : public SettingsApplier {
public:
    Ref<GraphicsManager> _graphicsManager;
    Ref<IGrassSettings> _grassManager;  ///< The scene's grass renderer; may be empty.

    void OnSettingsApplied(const SettingsData& settings) override;
};

}  // namespace rf
