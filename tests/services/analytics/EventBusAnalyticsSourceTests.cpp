/*
 * Checks the real project wiring: ProjectInstaller sets up the container, events are emitted on
 * its EventBus, and a scene reload makes AnalyticsService report what it counted.
 * RecordingAnalytics has to be in place before the project starts, as it is here, to collect the
 * summaries. The second half disposes and restarts the service to show that it lets go of the bus.
 */
#include <gmock/gmock.h>

#include "foundation/composition/ProjectInstaller.h"
#include "foundation/events/GameEvents.h"
#include "gameplay/catalogue/ItemDefinition.h"
#include "platform/scene/Scenes.h"
#include "services/FakeOnline.h"
#include "services/analytics/AnalyticsService.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

using testing::ElementsAre;

TEST(EventBusAnalyticsSource, TheProjectsSummariesCountTheGameEventsOnTheBus) {
    TestWorld world;
    const auto analytics = std::make_shared<RecordingAnalytics>();
    Online::Use(analytics);
    Scenes::SetProject([](SceneObject& root) { root.Add<ProjectInstaller>(); });
    world.LoadScene([] {});
    EventBus& bus = *Scenes::ProjectContainer().Resolve<EventBus>();

    auto rifle = std::make_shared<ItemDefinition>();
    rifle->key = "rifle";
    bus.Emit(GameEvents::OnShoot);
    bus.Emit(GameEvents::OnMeleeHit);
    // The same event arrives with differing payloads, and those that carry no usable key must be
    // passed over. Three tool selections give rifle 1, and two spawns, one of them with a bool,
    // give crate 1.
    bus.Emit(GameEvents::OnToolSelected, ToolEventData{rifle, nullptr, nullptr, 0});
    bus.Emit(GameEvents::OnToolSelected, ToolEventData{nullptr, nullptr, nullptr, 1});
    bus.Emit(GameEvents::OnToolSelected, std::string("rifle"));
    bus.Emit(GameEvents::OnItemSpawned, std::string("crate"));
    bus.Emit(GameEvents::OnItemSpawned, true);
    bus.Emit(GameEvents::OnVehicleEnter);
    Scenes::LoadNow(Scenes::ActiveName());
    EXPECT_THAT(analytics->Take(),
                ElementsAre("scene:length:Test0 0", "scene:shots:Test0 1", "scene:melee:Test0 1",
                            "scene:vehicle:Test0 1", "scene:tool:Test0:rifle 1", "scene:item:Test0:crate 1"));

    AnalyticsService& service = *Scenes::ProjectContainer().Resolve<AnalyticsService>();
    service.Dispose();
    bus.Emit(GameEvents::OnShoot);
    service.Initialize();
    // Drops what was recorded up to now, so the last check sees just the reload. Its summary has
    // no shots line because the shot fell between Dispose and Initialize.
    analytics->Take();
    Scenes::LoadNow(Scenes::ActiveName());
    EXPECT_THAT(analytics->Take(), ElementsAre("scene:length:Test0 0")) << "a disposed service hears nothing";
}

}  // namespace
}  // namespace rf
