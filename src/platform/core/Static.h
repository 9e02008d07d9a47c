#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace rf {

/// Runs a function whenever the statics are reset. Only for variables of static lifetime.
struct ResetHook {
    explicit ResetHook(std::function<void()> reset);
};

/// Puts every Static back to its first value. The engine does this when it shuts down, so tests start alike.
void ResetStatics();

/// A mutable global that goes back to its first value between runs:
///
///     static inline Static<bool> Enabled{true};
///     Static<State> state;  // state->field
template <class T>
class Static {
public:
    Static()
        : _value(), _hook([this] {
              std::destroy_at(&_value);
              std::construct_at(&_value);
          }) {}
    explicit Static(const T& first) : _value(first), _hook([this, first] { _value = first; }) {}
    Static(const Static&) = delete;

    Static& operator=(T value) {
        _value = std::move(value);
        return *this;
    }

    operator T&() { return _value; }
    T& operator*() { return _value; }
    T* operator->() { return &_value; }

private:
    T _value;
    ResetHook _hook;
};

}  // namespace rf
