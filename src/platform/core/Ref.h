#pragma once

#include <concepts>
#include <cstddef>
#include <functional>

#include "platform/core/Object.h"

namespace rf {

/// A weak handle: reads as null once its target is destroyed. T is an Object, or an interface that one implements.
///
/// Keep Refs in fields, statics and across waits; pass plain pointers and references to functions.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : Ref(&target) {}
    Ref(T* target) {
        if (const Object* object = AsObject(target)) {
            _target = target;
            _slot = object->_slot;
            _id = object->_id;
        }
    }

    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
        : _target(other.Get()), _slot(other._slot), _id(other._id) {}

    T* Get() const { return _slot && *_slot == _id ? _target : nullptr; }
    operator T*() const { return Get(); }

    /// Both throw NullReferenceError when there is no target.
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        T* const target = Get();
        if (!target) ThrowNullReference(__PRETTY_FUNCTION__);
        return target;
    }

    /// The target's id, also after it is gone; 0 if there never was one.
    uint64_t Id() const { return _id; }

    /// True when there was a target and it has been destroyed.
    bool Expired() const { return _slot && *_slot != _id; }

    /// Two handles compare by identity, even after the target is gone, so they serve as keys.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return _id == other.Id();
    }
    template <class U>
    bool operator<(const Ref<U>& other) const {
        return _id < other.Id();
    }

private:
    template <class>
    friend class Ref;

    static const Object* AsObject(T* target) {
        if constexpr (std::derived_from<T, Object>) {
            return target;
        } else {
            return target ? &dynamic_cast<const Object&>(*target) : nullptr;
        }
    }

    T* _target = nullptr;
    const uint64_t* _slot = nullptr;
    uint64_t _id = 0;
};

}  // namespace rf

template <class T>
struct std::hash<rf::Ref<T>> {
    size_t operator()(const rf::Ref<T>& ref) const noexcept { return ref.Id(); }
};
