#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"

namespace rf {

/// Something to call on behalf of an object, and no longer once that object is destroyed.
template <class... Args>
class Handler {
public:
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method> Handler(T* owner, Method method)
        : _owner(owner), _call([owner, method](Args... args) { (owner->*method)(args...); }) {
        static_assert(sizeof(method) <= sizeof(_method));
        std::memcpy(_method.data(), &method, sizeof(method));
    }

    /// With a null owner the handler never expires.
    Handler(const Object* owner, std::function<void(Args...)> call) : _owner(owner), _call(std::move(call)) {}

    bool Expired() const { return _owner.Expired(); }
    bool BelongsTo(const Object* owner) const { return owner && _owner.Id() == owner->Id(); }

    void operator()(Args... args) const {
        if (!Expired()) _call(args...);
    }

    /// The same method of the same object. Lambdas equal nothing.
    bool operator==(const Handler& other) const {
        return _owner == other._owner && _method == other._method && _method != MethodBytes{};
    }

private:
    using MethodBytes = std::array<uintptr_t, 2>;

    Ref<const Object> _owner;
    MethodBytes _method{};
    std::function<void(Args...)> _call;
};

/// A list of handlers. Raising calls those that were subscribed when it began, in order, except the destroyed.
///
///     button.OnClick.Subscribe(this, &Menu::Open);
///     button.OnClick.Subscribe(this, [this] { Open(true); });
template <class... Args>
class Event {
public:
    template <class T, class Callable>
    void Subscribe(T* owner, Callable callable) {
        Add(Handler<Args...>(owner, std::move(callable)));
    }

    /// For a listener that outlives the event.
    void Subscribe(std::function<void(Args...)> call) { Add(Handler<Args...>(nullptr, std::move(call))); }

    /// Removes the latest subscription of this method.
    template <class T, class Method>
    void Unsubscribe(T* owner, Method method) {
        if (!_handlers) return;
        List& handlers = Edit();
        const auto found = std::find(handlers.rbegin(), handlers.rend(), Handler<Args...>(owner, method));
        if (found != handlers.rend()) handlers.erase(std::next(found).base());
    }

    /// Removes all of an owner's handlers, lambdas too.
    void UnsubscribeAll(const Object* owner) {
        if (_handlers) std::erase_if(Edit(), [owner](const auto& handler) { return handler.BelongsTo(owner); });
    }

    void Clear() { _handlers.reset(); }

    bool HasSubscribers() const { return _handlers && !std::ranges::all_of(*_handlers, &Handler<Args...>::Expired); }

    /// A handler may change the list or destroy the event.
    void Raise(Args... args) const {
        if (const std::shared_ptr<const List> snapshot = _handlers) {
            for (const auto& handler : *snapshot) handler(args...);
        }
    }

private:
    using List = std::vector<Handler<Args...>>;

    void Add(Handler<Args...> handler) {
        List& handlers = Edit();
        if (handlers.size() == handlers.capacity()) std::erase_if(handlers, std::mem_fn(&Handler<Args...>::Expired));
        handlers.push_back(std::move(handler));
    }

    /// Copy on write, so that raising costs no allocation.
    List& Edit() {
        if (_handlers.use_count() != 1) _handlers = std::make_shared<List>(_handlers ? *_handlers : List());
        return *_handlers;
    }

    std::shared_ptr<List> _handlers;
};

}  // namespace rf
