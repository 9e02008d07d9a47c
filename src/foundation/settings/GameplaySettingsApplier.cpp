/*
 * Copies three switches from the applied settings into static flags, which other code can read
 * without holding an applier.
 */
#include "foundation/settings/GameplaySettingsApplier.h"

#include "foundation/settings/SettingsData.h"

namespace rf {

void GameplaySettingsApplier::OnSettingsApplied(const SettingsData& settings) {
    GoreEnabled = settings.gore;
    VoxelDestructionEnabled = settings.voxelDestruction;
    AsyncDestructionEnabled = settings.asyncDestruction;
}

}  // namespace rf
