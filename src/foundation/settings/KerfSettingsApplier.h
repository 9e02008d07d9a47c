#pragma once

#include "foundation/settings/SettingsApplier.h"

namespace rf {

class KerfUtils;

/// The destruction engine's switches: asynchronous cuts and debris shadows.
class KerfSettingsApplier : public SettingsApplier {
public:
    /// The asynchronous switch to apply once more when the applier starts: the saved setting when a settings
    /// service exists, so that a gameplay flag left from an earlier apply cannot overrule it in either start order.
    static bool StartingAsyncDestruction();

    void Inject(Container& container) override;
    void OnStart() override;
    void OnSettingsApplied(const SettingsData& settings) override;

private:
    void SetAsyncDestruction(bool on);
    void SetDebrisShadows(bool on);

    Ref<KerfUtils> _kerfUtils;
};

}  // namespace rf
