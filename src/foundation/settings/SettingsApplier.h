#pragma once

#include "foundation/settings/ISettingsApplier.h"
#include "platform/scene/Component.h"

namespace rf {

/// An applier that registers with the settings service when it starts and unregisters when destroyed. Where no
/// service exists when it starts, it does nothing and never registers later.
class SettingsApplier : public Component, public ISettingsApplier {
public:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace rf
