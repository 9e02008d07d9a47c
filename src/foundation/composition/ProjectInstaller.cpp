#include "foundation/composition/ProjectInstaller.h"

#include "foundation/events/EventBus.h"
#include "foundation/settings/SettingsService.h"
#include "services/BulletTraceDrawer.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/EventBusAnalyticsSource.h"

namespace rf {

// The order is the run's: each service that is added takes its own place in it.
void ProjectInstaller::InstallBindings(Container& container) {
    container.BindInstance<SettingsService>(_settingsService);
    container.BindInstance<BulletTraceDrawer>(_bulletTraceDrawer);
    container.BindSingle<EventBus>();
    container.BindSingle<EventBusAnalyticsSource, EventBus>().As<IAnalyticsEventSource>();
    container.BindSingle<AnalyticsService>().As<IContainerService>().Eager();
    BindDestructionSystems(container);
}

void ProjectInstaller::BindDestructionSystems(Container&) {
    // In this order, each with .Eager():
    // BindOnNewObject<VoxelDestructionBudget>("[VoxelDestructionBudget]"),
    // BindOnNewObject<VoxelDestructionDispatcher>("[VoxelDestructionDispatcher]"),
    // BindOnNewObject<DebrisPoolFadeManager>("[DebrisPoolFadeManager]"),
    // BindOnNewObject<KerfParentRegistry>("[KerfParentRegistry]").
}

}  // namespace rf
