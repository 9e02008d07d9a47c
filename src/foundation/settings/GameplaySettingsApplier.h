#pragma once

#include "foundation/settings/SettingsApplier.h"
#include "platform/core/Static.h"

namespace rf {

/// The gameplay switches that many parts read. They keep their last applied values across scene loads.
class GameplaySettingsApplier : public SettingsApplier {
public:
    static inline Static<bool> GoreEnabled{true};
    static inline Static<bool> VoxelDestructionEnabled{true};
    static inline Static<bool> AsyncDestructionEnabled{false};

    void OnSettingsApplied(const SettingsData& settings) override;
};

}  // namespace rf
