#include "foundation/settings/KerfSettingsApplier.h"

#include "foundation/settings/GameplaySettingsApplier.h"
#include "foundation/settings/SettingsService.h"

namespace rf {

bool KerfSettingsApplier::StartingAsyncDestruction() {
    const SettingsService* const service = SettingsService::Instance();
    return service ? service->Current().asyncDestruction : *GameplaySettingsApplier::AsyncDestructionEnabled;
}

void KerfSettingsApplier::OnStart() {
    SettingsApplier::OnStart();
    SetAsyncDestruction(StartingAsyncDestruction());
}

void KerfSettingsApplier::OnSettingsApplied(const SettingsData& settings) {
    SetAsyncDestruction(settings.asyncDestruction);
    SetDebrisShadows(settings.debrisShadows);
}

// These reach the engine manager through the scene's KerfUtils, which is injected here once the engine exists.
void KerfSettingsApplier::SetAsyncDestruction(bool) {}
void KerfSettingsApplier::SetDebrisShadows(bool) {}

}  // namespace rf
