/*
 * Gathers counts and times while a scene plays and turns them into design events when it unloads.
 * The event source calls the On... counters, the engine's scene events mark where a scene's
 * figures begin and end, and the quit event or Dispose sends the session's length. Initialize must
 * run before anything is counted, since it starts both clocks and connects both sets of handlers;
 * Dispose disconnects them. The static senders share the SDK but none of the counters.
 */
#include "services/analytics/AnalyticsService.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/online/Online.h"
#include "platform/scene/Scenes.h"

namespace rf {

bool AnalyticsService::IsSdkInitialized() {
    return Online::Analytics().IsInitialized();
}

void AnalyticsService::SendDesignEvent(const std::string& name) {
    if (IsSdkInitialized()) Online::Analytics().NewDesignEvent(name);
}

void AnalyticsService::SendAdEvent(AdAction action, AdType type, const std::string& sdkName,
                                   const std::string& placement) {
    if (IsSdkInitialized()) Online::Analytics().NewAdEvent(action, type, sdkName, placement);
}

void AnalyticsService::Inject(Container& container) {
    _eventBus = container.TryResolve<IAnalyticsEventSource>();
}

// The scene clock starts here as well as in OnSceneLoaded: a scene that is already loaded raises
// no load event for this service, so its length counts from this moment.
void AnalyticsService::Initialize() {
    Online::Analytics().Initialize();
    _appStart = _sceneStart = Time::RealNow();
    _currentScene = Scenes::ActiveName();
    if (IAnalyticsEventSource* const events = _eventBus) events->Subscribe(*this);
    HookEngine(true);
}

// The handlers come off before the summary goes out, so a scene still loaded at this point sends
// no scene events from here.
void AnalyticsService::Dispose() {
    HookEngine(false);
    if (IAnalyticsEventSource* const events = _eventBus) events->Unsubscribe(*this);
    SendAppSummary();
}

// Both branches must name the same handlers. One that is hooked but not unhooked would stay bound
// to this object after Dispose.
void AnalyticsService::HookEngine(bool hook) {
    if (hook) {
        Scenes::OnLoaded->Subscribe(this, &AnalyticsService::OnSceneLoaded);
        Scenes::OnUnloaded->Subscribe(this, &AnalyticsService::OnSceneUnloaded);
        Application::OnQuitting->Subscribe(this, &AnalyticsService::OnApplicationQuitting);
    } else {
        Scenes::OnLoaded->Unsubscribe(this, &AnalyticsService::OnSceneLoaded);
        Scenes::OnUnloaded->Unsubscribe(this, &AnalyticsService::OnSceneUnloaded);
        Application::OnQuitting->Unsubscribe(this, &AnalyticsService::OnApplicationQuitting);
    }
}

void AnalyticsService::OnShoot() {
    ++_shootCount;
}
void AnalyticsService::OnMeleeHit() {
    ++_meleeHitCount;
}
void AnalyticsService::OnVehicleEnter() {
    ++_vehicleEnterCount;
}
void AnalyticsService::OnToolSelected(const std::string* itemKey) {
    Count(_toolSelectCounts, itemKey);
}
void AnalyticsService::OnItemSpawned(const std::string* itemKey) {
    Count(_itemSpawnCounts, itemKey);
}

// A null key is ignored, and a new key is appended with 1. The keys axe, bow, axe give {axe, 2},
// {bow, 1}.
void AnalyticsService::Count(Counts& counts, const std::string* key) {
    if (!key) return;
    const auto found = std::ranges::find(counts, *key, &Counts::value_type::first);
    if (found != counts.end()) {
        ++found->second;
    } else {
        counts.emplace_back(*key, 1);
    }
}

void AnalyticsService::OnSceneLoaded(const std::string& scene) {
    _currentScene = scene;
    _sceneStart = Time::RealNow();
    _vehicleEnterCount = _shootCount = _meleeHitCount = 0;
    _itemSpawnCounts.clear();
    _toolSelectCounts.clear();
}

// The counts stay: the next scene's load clears them.
void AnalyticsService::OnSceneUnloaded(const std::string& scene) {
    // This one check also covers SendCounts, which does not check for itself.
    if (!IsSdkInitialized()) return;
    IAnalyticsSdk& sdk = Online::Analytics();
    sdk.NewDesignEvent("scene:length:" + scene, static_cast<float>(Time::RealNow() - _sceneStart));
    const std::pair<const char*, int> counters[] = {
        {"scene:shots:", _shootCount}, {"scene:melee:", _meleeHitCount}, {"scene:vehicle:", _vehicleEnterCount}};
    for (const auto& [prefix, count] : counters) {
        // A counter at zero sends no event, whereas the length above is sent whatever its value.
        if (count > 0) sdk.NewDesignEvent(prefix + scene, static_cast<float>(count));
    }
    // Scene "Town" with the tool "hammer" picked three times gives "scene:tool:Town:hammer" with
    // the value 3.
    SendCounts("scene:tool:" + scene + ":", _toolSelectCounts);
    SendCounts("scene:item:" + scene + ":", _itemSpawnCounts);
}

void AnalyticsService::SendCounts(const std::string& prefix, const Counts& counts) {
    for (const auto& [key, count] : counts) Online::Analytics().NewDesignEvent(prefix + key, static_cast<float>(count));
}

void AnalyticsService::OnApplicationQuitting() {
    SendAppSummary();
}

void AnalyticsService::SendAppSummary() {
    // Quitting and Dispose both come here, and the flag lets one event through. It is set only
    // once the SDK is ready, so a call that came too early does not use up the later one.
    if (_appSummarySent || !IsSdkInitialized()) return;
    _appSummarySent = true;
    Online::Analytics().NewDesignEvent("app:session:length", static_cast<float>(Time::RealNow() - _appStart));
}

}  // namespace rf
