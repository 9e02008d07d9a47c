#pragma once

#include <functional>
#include <utility>

#include "platform/core/Ref.h"

namespace rf {

/// Draws one screen of the online services. The canvas implements it on a component and hands it to the screen.
template <class Screen>
class IScreenView {
public:
    virtual ~IScreenView() = default;

    /// The screen opened, or a view was set while it is open.
    virtual void Show(const Screen& screen) = 0;
    virtual void Hide() = 0;
};

/// A screen that covers the game until the player answers it. It holds its state only; drawing is the view's.
template <class Screen, class... Answer>
class HeldScreen {
public:
    using View = IScreenView<Screen>;

    bool IsOpen() const { return _open; }

    /// A view that arrives while the screen is open shows it at once.
    void SetView(Ref<View> view) {
        _view = view;
        if (View* const shown = _view.Get(); shown && _open) shown->Show(Self());
    }

protected:
    /// Opening anew while open drops the earlier answer's receiver.
    void Begin(std::function<void(Answer...)> onAnswered) {
        _open = true;
        _onAnswered = std::move(onAnswered);
        if (View* const view = _view.Get()) view->Show(Self());
    }

    /// Hides the view before answering, so that the receiver may open the screen again.
    void End(Answer... answer) {
        if (!std::exchange(_open, false)) return;
        const std::function<void(Answer...)> onAnswered = std::exchange(_onAnswered, nullptr);
        if (View* const view = _view.Get()) view->Hide();
        if (onAnswered) onAnswered(answer...);
    }

private:
    const Screen& Self() const { return static_cast<const Screen&>(*this); }

    Ref<View> _view;
    std::function<void(Answer...)> _onAnswered;
    bool _open = false;
};

}  // namespace rf
