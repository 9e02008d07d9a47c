#pragma once

namespace rf {

class AnalyticsService;

/// Where the summaries hear the game's events. The composition root implements it over the event bus and binds it
/// in the project container; without one, the summaries count nothing but the time.
class IAnalyticsEventSource {
public:
    virtual ~IAnalyticsEventSource() = default;

    /// Connects the service's handlers, in this order: "OnShoot", "OnMeleeHit", "OnVehicleEnter", "OnToolSelected",
    /// "OnItemSpawned". A tool selection passes its item's key, or null when the payload is no tool event or its item
    /// is missing; a spawn passes its string payload, or null for any other.
    virtual void Subscribe(AnalyticsService& service) = 0;
    virtual void Unsubscribe(AnalyticsService& service) = 0;
};

}  // namespace rf
