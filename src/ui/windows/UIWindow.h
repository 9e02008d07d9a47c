#pragma once

#include <string>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Event.h"
#include "platform/tween/Ease.h"

namespace rf {

class CanvasGroupRevealer;
class UIWindowRevealer;

/// A panel that opens and closes as one, with a short transition and the pointer blocked while it is hidden or
/// moving. It animates with the tile revealer on its object, else with a revealer strategy there, else with a fade
/// of its own group. Opening raises OnBeforeOpen at once and OnOpened at the end; closing raises OnClosed at the end.
class UIWindow : public Component {
public:
    using Requires = RequiredComponents<RectTransform, CanvasGroup>;

    std::string _windowId;           ///< Empty: the object's name.
    bool _openOnStart = false;       ///< Opens when its first frame begins.
    bool _deactivateOnClose = true;  ///< Without a tile revealer only.
    float _fadeDuration = 0.22f;     ///< Of the plain fade, and of the opening haptic.
    Ease _fadeEaseIn = Ease::OutQuad;
    Ease _fadeEaseOut = Ease::InQuad;

    Event<> OnBeforeOpen;
    Event<> OnOpened;
    Event<> OnClosed;

    /// Finished opening and not yet finished closing.
    bool IsOpen() const { return _isOpen; }
    bool IsTransitioning() const { return _isTransitioning; }
    std::string WindowId() const;

    /// Idempotent: finds the companions and hides the group. The registry calls it for windows not yet active.
    void PreInitialize();

    /// An instant open or close also ends a transition under way and snaps the revealer to its end, so that no
    /// window is left invisible but clickable.
    void Open(bool instant = false);
    void Close(bool instant = false);
    void Toggle(bool instant = false);

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    /// Without a tile revealer the window is deactivated when closed.
    bool UseSetActive() const { return !_cgRevealer; }
    void FindCompanions();
    void SetGroup(float alpha, bool input);
    /// The animated part: the tile revealer, else the strategy, else the plain fade.
    void StartTransition(bool opening);
    void SnapRevealers(bool shown);
    void OnOpenComplete();
    void OnCloseComplete();
    void SetHidden();

    bool _isOpen = false;
    bool _isTransitioning = false;
    bool _initialized = false;
    Ref<CanvasGroup> _cg;
    Ref<CanvasGroupRevealer> _cgRevealer;
    Ref<UIWindowRevealer> _revealer;
};

}  // namespace rf
