#pragma once

#include <any>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"

namespace rf {

/// The one payload of a game event: a value record, a boolean, a string, or nothing.
using EventPayload = std::any;

/// The payload as T, or null when it is empty or holds another type.
template <class T>
const T* PayloadAs(const EventPayload& payload) {
    return std::any_cast<T>(&payload);
}

/// Carries the game's named events between systems that hold no references to each other. Main thread only.
///
///     _eventBus->Subscribe(GameEvents::OnShoot, this, &ShotCounter::OnShoot);
///     _eventBus->Emit(GameEvents::OnShoot, ShootData{origin, direction, Owner()});
class EventBus : public Object {
public:
    using Handler = rf::Handler<const EventPayload&>;

    /// A method of an object, or a callable owned by one, that is not yet in the name's list.
    template <class T, class Callable>
    void Subscribe(const std::string& eventName, T* owner, Callable callable) {
        Add(eventName, Handler(owner, std::move(callable)));
    }

    /// Removes the first occurrence of this method of this object.
    template <class T, class Method>
    void Unsubscribe(const std::string& eventName, T* owner, Method method) {
        Remove(eventName, Handler(owner, method));
    }

    /// Calls the handlers that were subscribed when the emit began, in order. A failing handler is logged.
    void Emit(const std::string& eventName, const EventPayload& payload = {}) const;

private:
    using List = std::vector<Handler>;

    void Add(const std::string& eventName, Handler handler);
    void Remove(const std::string& eventName, const Handler& handler);

    /// Copied on write, so that an emit's snapshot costs no allocation.
    List& Edit(std::shared_ptr<List>& list);

    /// Lists are made on the first subscription and stay, even when emptied.
    std::unordered_map<std::string, std::shared_ptr<List>> _listeners;
};

}  // namespace rf
