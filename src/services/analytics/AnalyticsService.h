#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/injection/Container.h"
#include "platform/online/AnalyticsSdk.h"
#include "services/analytics/IAnalyticsEventSource.h"

namespace rf {

/// Starts the device's analytics and sends the usage summaries: the length of the session once, and for each scene
/// that is unloaded its time on screen and how often the player shot, struck, drove, picked each tool and spawned each
/// item. A single of the project container, which starts and disposes it.
class AnalyticsService : public Object, public IContainerService {
public:
    /// Whether the analytics SDK has been initialised: events sent before are dropped.
    static bool IsSdkInitialized();

    /// The advert manager's events, through the same SDK and under the same rule.
    static void SendDesignEvent(const std::string& name);
    static void SendAdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement);

    void Inject(Container& container);
    void Initialize() override;
    void Dispose() override;

    // The game events that the summaries count; see IAnalyticsEventSource.
    void OnShoot();
    void OnMeleeHit();
    void OnVehicleEnter();
    void OnToolSelected(const std::string* itemKey);
    void OnItemSpawned(const std::string* itemKey);

private:
    /// Counts by key, in the order in which the keys were first counted.
    using Counts = std::vector<std::pair<std::string, int>>;
    static void Count(Counts& counts, const std::string* key);
    static void SendCounts(const std::string& prefix, const Counts& counts);

    void OnSceneLoaded(const std::string& scene);
    void OnSceneUnloaded(const std::string& scene);
    void OnApplicationQuitting();
    void SendAppSummary();
    void HookEngine(bool hook);

    Ref<IAnalyticsEventSource> _eventBus;
    double _appStart = 0.0;
    double _sceneStart = 0.0;
    std::string _currentScene;
    Counts _itemSpawnCounts;
    Counts _toolSelectCounts;
    int _vehicleEnterCount = 0;
    int _shootCount = 0;
    int _meleeHitCount = 0;
    bool _appSummarySent = false;
};

}  // namespace rf
