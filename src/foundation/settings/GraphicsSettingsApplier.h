#pragma once

#include "foundation/settings/SettingsApplier.h"

namespace rf {

class GrassManager;
class GraphicsManager;

/// The graphics part of the settings, through the scene's graphics service.
class GraphicsSettingsApplier : public SettingsApplier {
public:
    Ref<GraphicsManager> _graphicsManager;
    Ref<GrassManager> _grassManager;  ///< May be empty.

    void OnSettingsApplied(const SettingsData& settings) override;
};

}  // namespace rf
