/*
 * Ties an applier's registration to its component's life, looking the service up afresh at both
 * ends because it may be absent.
 */
#include "foundation/settings/SettingsApplier.h"

#include "foundation/settings/SettingsService.h"

namespace rf {

void SettingsApplier::OnStart() {
    if (SettingsService* const service = SettingsService::Instance()) service->Register(*this);
}

void SettingsApplier::OnDestroy() {
    if (SettingsService* const service = SettingsService::Instance()) service->Unregister(*this);
}

}  // namespace rf
