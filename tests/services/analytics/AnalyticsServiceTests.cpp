/*
 * Follows game events from a fake source through AnalyticsService to what it reports. The
 * installer binds both into the project container, StartProject loads the first scene, and the
 * tests then raise events and change scenes, since leaving a scene is what produces its summary.
 * One test reads the summaries back from the JSON lines file on disk, while the others collect
 * them in a RecordingAnalytics set through Online::Use. The last test drives a service by hand,
 * without a container, to pin down when the session length is sent.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/scene/Scenes.h"
#include "services/FakeOnline.h"
#include "services/analytics/AnalyticsService.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

using testing::ElementsAre;

/// Stands in for the event bus: raises the game events that the summaries count.
class FakeGameEvents final : public Object, public IAnalyticsEventSource {
public:
    void Subscribe(AnalyticsService& service) override { _service = &service; }
    void Unsubscribe(AnalyticsService&) override { _service = nullptr; }

    void Shoot() const { _service->OnShoot(); }
    void MeleeHit() const { _service->OnMeleeHit(); }
    void EnterVehicle() const { _service->OnVehicleEnter(); }
    void SelectTool(const std::string* key) const { _service->OnToolSelected(key); }
    void Spawn(const std::string* key) const { _service->OnItemSpawned(key); }

private:
    // Set between Subscribe and Unsubscribe. The raising methods use it unchecked, so a service
    // has to be subscribed before a test raises an event.
    AnalyticsService* _service = nullptr;
};

/// Binds the service as the project's installer does: by its interfaces, started and disposed by the container.
class AnalyticsInstaller final : public Installer {
public:
    void InstallBindings(Container& container) override {
        container.BindSingle<FakeGameEvents>().As<IAnalyticsEventSource>();
        // Eager matters because no test here resolves the service from the container: it has to
        // start by itself and subscribe before the first event.
        container.BindSingle<AnalyticsService>().As<IContainerService>().Eager();
    }
};

/// The project's events, once the first scene has started the project.
const FakeGameEvents& StartProject(TestWorld& world) {
    Scenes::SetProject([](SceneObject& root) { root.Add<AnalyticsInstaller>(); });
    world.LoadScene([] {});
    return *Scenes::ProjectContainer().Resolve<FakeGameEvents>();
}

/// Each line's event and value, where it has one.
std::vector<std::pair<std::string, float>> ReadEvents(const std::filesystem::path& file) {
    std::vector<std::pair<std::string, float>> events;
    const std::string text = Files::ReadText(file);
    for (const std::string_view line : Split(text, '\n')) {
        // Text that ends in a newline leaves an empty last piece, which the JSON parser would
        // reject.
        if (line.empty()) continue;
        const auto json = nlohmann::json::parse(line);
        EXPECT_EQ(json.at("category"), "design");
        // An event without a value reads as -1, which cannot be mistaken for a count.
        events.emplace_back(json.at("event"), json.value("value", -1.0f));
    }
    return events;
}

TEST(AnalyticsService, WritesEachPlayedSceneSummaryToTheRunsFileInOrder) {
    const TemporaryFolder folder;
    const auto file = folder.Path() / "analytics.jsonl";
    // A leftover line has no "category", so ReadEvents would throw on it. The test therefore also
    // shows that a new run replaces the old file.
    Files::WriteText(file, "{\"from\": \"the last run\"}\n");
    {
        TestWorld world(EngineOptions{.dataFolder = folder.Path()});
        const FakeGameEvents& events = StartProject(world);
        const std::string rifle = "rifle", hammer = "hammer", crate = "crate", bomb = "bomb";
        events.Shoot();
        events.Shoot();
        events.MeleeHit();
        // The cast gives the list one element type, as a bare nullptr would not deduce. A null key
        // must add no line: the rifle counts 2 and the hammer 1.
        for (const std::string* tool : {&rifle, &hammer, &rifle, static_cast<const std::string*>(nullptr)}) {
            events.SelectTool(tool);
        }
        for (const std::string* item : {&crate, &bomb, &crate, static_cast<const std::string*>(nullptr)}) {
            events.Spawn(item);
        }
        world.Run(2s);

        world.LoadScene([] {});
        events.EnterVehicle();
        events.SelectTool(&rifle);
        world.Run(1s);
    }
    const auto written = ReadEvents(file);
    std::vector<std::string> names;
    for (const auto& [name, value] : written) names.push_back(name);
    EXPECT_THAT(names, ElementsAre("scene:length:Test0", "scene:shots:Test0", "scene:melee:Test0",
                                   "scene:tool:Test0:rifle", "scene:tool:Test0:hammer", "scene:item:Test0:crate",
                                   "scene:item:Test0:bomb", "app:session:length", "scene:length:Test1",
                                   "scene:vehicle:Test1", "scene:tool:Test1:rifle"));
    // Stops the test here on a wrong count, since the checks below index up to 10.
    ASSERT_EQ(written.size(), 11u);
    // These belong to entries 1 to 6: two shots, one melee hit, rifle 2, hammer 1, crate 2 and
    // bomb 1. Entry 0 is the scene's length.
    const std::vector<float> counts{2, 1, 2, 1, 2, 1};
    for (size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(written[i + 1].second, counts[i]) << names[i + 1];
    EXPECT_NEAR(written[0].second, 2.0f, 0.02f);
    // The session spans both scenes, 2 s and 1 s, so it is 3 s and not the length of the last
    // scene.
    EXPECT_NEAR(written[7].second, 3.0f, 0.05f);
    EXPECT_EQ(written[9].second, 1.0f);
    EXPECT_EQ(written[10].second, 1.0f);
}

TEST(AnalyticsService, StartsFreshCountsWhenTheSameSceneIsLoadedAgain) {
    TestWorld world;
    const auto analytics = std::make_shared<RecordingAnalytics>();
    Online::Use(analytics);
    const FakeGameEvents& events = StartProject(world);
    events.Shoot();
    Scenes::LoadNow(Scenes::ActiveName());
    // The first reload closes the scene with one shot. The second closes a scene in which nothing
    // happened, so it reports a length and no shots line at all.
    Scenes::LoadNow(Scenes::ActiveName());
    EXPECT_THAT(analytics->Take(), ElementsAre("scene:length:Test0 0", "scene:shots:Test0 1", "scene:length:Test0 0"));
}

TEST(AnalyticsService, SendsTheSessionLengthOnceWhetherTheGameQuitsFirstOrNot) {
    for (const bool quits : {true, false}) {
        SCOPED_TRACE(quits ? "quits, then is disposed" : "is disposed");
        TestWorld world;
        const auto analytics = std::make_shared<RecordingAnalytics>();
        Online::Use(analytics);
        AnalyticsService service;
        service.Initialize();
        world.Run(1.5s);
        if (quits) Application::OnQuitting->Raise();
        service.Dispose();
        // A quit raised after disposal must add nothing. In the first round this is the third
        // chance to send the length, in the second round the second.
        Application::OnQuitting->Raise();
        EXPECT_THAT(analytics->Take(), ElementsAre("app:session:length 1.5"));
    }
}

}  // namespace
}  // namespace rf
