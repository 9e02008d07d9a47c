/*
 * Forwards two switches to the injected KerfUtils whenever settings are applied, and sets the
 * asynchronous one again at start. Without a KerfUtils both setters do nothing, so Inject has to
 * come first for any effect.
 */
#include "foundation/settings/KerfSettingsApplier.h"

#include "Kerf/runtime/KerfUtils.h"
#include "foundation/settings/GameplaySettingsApplier.h"
#include "foundation/settings/SettingsService.h"
#include "platform/injection/Container.h"

namespace rf {

bool KerfSettingsApplier::StartingAsyncDestruction() {
    const SettingsService* const service = SettingsService::Instance();
    // Without a service, the static flag is the only record of an earlier choice.
    return service ? service->Current().asyncDestruction : *GameplaySettingsApplier::AsyncDestructionEnabled;
}

void KerfSettingsApplier::OnStart() {
    // Registering comes first, so that the value set on the next line is the last word.
    SettingsApplier::OnStart();
    SetAsyncDestruction(StartingAsyncDestruction());
}

void KerfSettingsApplier::OnSettingsApplied(const SettingsData& settings) {
    SetAsyncDestruction(settings.asyncDestruction);
    SetDebrisShadows(settings.debrisShadows);
}

void KerfSettingsApplier::Inject(Container& container) {
    _kerfUtils = container.TryResolve<KerfUtils>();
}

void KerfSettingsApplier::SetAsyncDestruction(bool on) {
    if (KerfUtils* const utils = _kerfUtils) utils->SetAsyncDestruction(on);
}

void KerfSettingsApplier::SetDebrisShadows(bool on) {
    if (KerfUtils* const utils = _kerfUtils) utils->SetDebrisShadows(on);
}

}  // namespace rf
