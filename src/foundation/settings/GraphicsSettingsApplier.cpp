/*
 * Passes the applied settings and the grass renderer to the graphics manager, or does nothing
 * without a manager.
 */
#include "foundation/settings/GraphicsSettingsApplier.h"

#include "Graphics/GraphicsManager.h"
#include "Graphics/IGrassSettings.h"

namespace rf {

void GraphicsSettingsApplier::OnSettingsApplied(const SettingsData& settings) {
    if (GraphicsManager* const manager = _graphicsManager) manager->ApplyUserSettings(settings, _grassManager);
}

}  // namespace rf
