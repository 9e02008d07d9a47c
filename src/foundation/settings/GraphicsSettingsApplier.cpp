#include "foundation/settings/GraphicsSettingsApplier.h"

namespace rf {

void GraphicsSettingsApplier::OnSettingsApplied(const SettingsData&) {
    // Calls the graphics service's ApplyUserSettings with the grass renderer, once that service exists.
}

}  // namespace rf
