/*
 * Delivers named events to their handlers in the order of subscription. Each name owns a shared
 * list that Emit holds while it calls out, and Add and Remove go through Edit so that a held list
 * is never altered.
 */
#include "foundation/events/EventBus.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace rf {

// A count above one means an Emit still holds the list, so the change goes to a copy. A second
// change during that same emit finds the copy unshared and edits it in place.
EventBus::List& EventBus::Edit(std::shared_ptr<List>& list) {
    if (!list) {
        list = std::make_shared<List>();
    } else if (list.use_count() != 1) {
        list = std::make_shared<List>(*list);
    }
    return *list;
}

void EventBus::Add(const std::string& eventName, Handler handler) {
    List& list = Edit(_listeners[eventName]);
    if (std::ranges::find(list, handler) != list.end()) return;
    // Handlers of destroyed subscribers are never called again, so they need not keep their places.
    std::erase_if(list, std::mem_fn(&Handler::Expired));
    list.push_back(std::move(handler));
}

void EventBus::Remove(const std::string& eventName, const Handler& handler) {
    const auto found = _listeners.find(eventName);
    if (found == _listeners.end() || !found->second) return;
    List& list = Edit(found->second);
    // One erase is enough, because Add refuses a handler that is already listed.
    if (const auto match = std::ranges::find(list, handler); match != list.end()) list.erase(match);
}

void EventBus::Emit(const std::string& eventName, const EventPayload& payload) const {
    const auto found = _listeners.find(eventName);
    if (found == _listeners.end() || !found->second || found->second->empty()) return;
    // A handler that subscribes or unsubscribes changes the next emit, not this one.
    const std::shared_ptr<const List> snapshot = found->second;
    for (const Handler& handler : *snapshot) {
        // Caught per handler, so one that throws a standard exception does not keep the rest from
        // being called.
        try {
            handler(payload);
        } catch (const std::exception& failure) {
            Log::Error("[EventBus] Ошибка в обработчике события '{}': {}", eventName, failure.what());
        }
    }
}

}  // namespace rf
