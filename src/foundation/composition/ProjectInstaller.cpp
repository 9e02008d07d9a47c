/*
 * Registers the services that last for the whole run: two existing components, the event bus with
 * its analytics consumers, and the destruction systems last of all.
 */
#include "foundation/composition/ProjectInstaller.h"

#include "Kerf/runtime/DebrisPoolFadeManager.h"
#include "Kerf/runtime/KerfParent.h"
#include "destruction/VoxelDestructionBudget.h"
#include "destruction/VoxelDestructionDispatcher.h"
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
    // Registered under its interface, so that analytics code can ask for an event source without
    // naming the bus.
    container.BindSingle<EventBusAnalyticsSource, EventBus>().As<IAnalyticsEventSource>();
    // Eager asks for creation without waiting for a first request.
    container.BindSingle<AnalyticsService>().As<IContainerService>().Eager();
    BindDestructionSystems(container);
}

void ProjectInstaller::BindDestructionSystems(Container& container) {
    // These four are components and need a scene object to live on, so each binding supplies an
    // object name instead of an existing instance.
    container.BindOnNewObject<VoxelDestructionBudget>(std::string(VoxelDestructionBudget::ObjectName)).Eager();
    container.BindOnNewObject<VoxelDestructionDispatcher>(std::string(VoxelDestructionDispatcher::ObjectName)).Eager();
    container.BindOnNewObject<DebrisPoolFadeManager>(std::string(DebrisPoolFadeManager::ObjectName)).Eager();
    container.BindOnNewObject<KerfParentRegistry>(std::string(KerfParentRegistry::ObjectName)).Eager();
}

}  // namespace rf
