#pragma once

#include "foundation/events/EventBus.h"
#include "services/analytics/IAnalyticsEventSource.h"

namespace rf {

/// The game's events, as the analytics summaries hear them: a single of the project container, over its event bus.
class EventBusAnalyticsSource final : public Object, public IAnalyticsEventSource {
public:
    explicit EventBusAnalyticsSource(EventBus* eventBus) : _eventBus(eventBus) {}

    void Subscribe(AnalyticsService& service) override;
    void Unsubscribe(AnalyticsService& service) override;

private:
    void OnShoot(const EventPayload& payload);
    void OnMeleeHit(const EventPayload& payload);
    void OnVehicleEnter(const EventPayload& payload);
    void OnToolSelected(const EventPayload& payload);
    void OnItemSpawned(const EventPayload& payload);

    Ref<EventBus> _eventBus;
    Ref<AnalyticsService> _service;
};

}  // namespace rf
