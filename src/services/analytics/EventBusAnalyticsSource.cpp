/*
 * Passes game events from the bus to the analytics service. Subscribe stores the service and hooks
 * five handlers of this object to the bus; each handler looks the service up again and does
 * nothing when there is none. Two of them first unpack the payload into a key that may be null,
 * which the service then leaves uncounted.
 */
#include "services/analytics/EventBusAnalyticsSource.h"

#include "foundation/events/GameEvents.h"
#include "gameplay/catalogue/ItemDefinition.h"
#include "services/analytics/AnalyticsService.h"

namespace rf {

// The handlers are this source's own, so that they can be taken off again by name, and they forward to the one
// service that subscribed last.
void EventBusAnalyticsSource::Subscribe(AnalyticsService& service) {
    // The service is stored before the bus is checked, so without a bus it is still the current
    // one and Unsubscribe still recognises it.
    _service = &service;
    EventBus* const bus = _eventBus;
    if (!bus) return;
    bus->Subscribe(GameEvents::OnShoot, this, &EventBusAnalyticsSource::OnShoot);
    bus->Subscribe(GameEvents::OnMeleeHit, this, &EventBusAnalyticsSource::OnMeleeHit);
    bus->Subscribe(GameEvents::OnVehicleEnter, this, &EventBusAnalyticsSource::OnVehicleEnter);
    bus->Subscribe(GameEvents::OnToolSelected, this, &EventBusAnalyticsSource::OnToolSelected);
    bus->Subscribe(GameEvents::OnItemSpawned, this, &EventBusAnalyticsSource::OnItemSpawned);
}

void EventBusAnalyticsSource::Unsubscribe(AnalyticsService& service) {
    // A service that has since been replaced by another must not cut off its successor, so only
    // the current one gets past this line.
    if (_service.Get() != &service) return;
    _service = nullptr;
    EventBus* const bus = _eventBus;
    if (!bus) return;
    // This list must mirror the one in Subscribe, event for event, or a handler would stay on the
    // bus.
    bus->Unsubscribe(GameEvents::OnShoot, this, &EventBusAnalyticsSource::OnShoot);
    bus->Unsubscribe(GameEvents::OnMeleeHit, this, &EventBusAnalyticsSource::OnMeleeHit);
    bus->Unsubscribe(GameEvents::OnVehicleEnter, this, &EventBusAnalyticsSource::OnVehicleEnter);
    bus->Unsubscribe(GameEvents::OnToolSelected, this, &EventBusAnalyticsSource::OnToolSelected);
    bus->Unsubscribe(GameEvents::OnItemSpawned, this, &EventBusAnalyticsSource::OnItemSpawned);
}

void EventBusAnalyticsSource::OnShoot(const EventPayload&) {
    if (AnalyticsService* const service = _service) service->OnShoot();
}

void EventBusAnalyticsSource::OnMeleeHit(const EventPayload&) {
    if (AnalyticsService* const service = _service) service->OnMeleeHit();
}

void EventBusAnalyticsSource::OnVehicleEnter(const EventPayload&) {
    if (AnalyticsService* const service = _service) service->OnVehicleEnter();
}

void EventBusAnalyticsSource::OnToolSelected(const EventPayload& payload) {
    AnalyticsService* const service = _service;
    if (!service) return;
    const ToolEventData* const tool = PayloadAs<ToolEventData>(payload);
    // The pointer leads to the key inside the item itself, with no copy made here. The service
    // copies the string when it first counts it, so nothing keeps the pointer after the call.
    service->OnToolSelected(tool && tool->item ? &tool->item->key : nullptr);
}

void EventBusAnalyticsSource::OnItemSpawned(const EventPayload& payload) {
    if (AnalyticsService* const service = _service) service->OnItemSpawned(PayloadAs<std::string>(payload));
}

}  // namespace rf
