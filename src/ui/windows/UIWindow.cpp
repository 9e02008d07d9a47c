/*
 * Moves a window between closed and open. Open and Close mark a transition and start it, and its
 * completion settles the flags and raises the closing event of that path. _isOpen changes only on
 * completion, so a window that is still closing counts as open. Input stays off until an opening
 * has finished.
 */
#include "ui/windows/UIWindow.h"

#include "platform/canvas/CanvasTweens.h"
#include "platform/scene/SceneObject.h"
#include "ui/reveal/CanvasGroupRevealer.h"
#include "ui/widgets/HapticFeedback.h"
#include "ui/windows/UIWindowRevealer.h"

namespace rf {

std::string UIWindow::WindowId() const {
    return _windowId.empty() ? Owner().name : _windowId;
}

void UIWindow::OnCreated() {
    PreInitialize();
}

void UIWindow::PreInitialize() {
    // The first call wins, whether it comes from creation, the registry or Open. A later one must
    // not hide a window that has been opened since.
    if (std::exchange(_initialized, true)) return;
    FindCompanions();
    SetGroup(0.0f, false);
}

// Looked for again on each use, so that a window built in code may get its revealer after the window itself.
void UIWindow::FindCompanions() {
    if (!_cg) _cg = Owner().GetOrAdd<CanvasGroup>();
    if (!_cgRevealer) _cgRevealer = Owner().Get<CanvasGroupRevealer>();
    if (!_revealer) _revealer = Owner().Get<UIWindowRevealer>();
}

void UIWindow::SetGroup(float alpha, bool input) {
    _cg->SetAlpha(alpha);
    _cg->interactable = input;
    _cg->blocksRaycasts = input;
}

void UIWindow::OnStart() {
    if (_openOnStart) {
        // Instant without a tile revealer, animated with one.
        Open(UseSetActive());
    } else if (!_isOpen && !_isTransitioning) {
        SetHidden();
    }
}

void UIWindow::SetHidden() {
    if (UseSetActive()) {
        // With _deactivateOnClose off, the object stays active and its group is left as the
        // transition ended it.
        if (_deactivateOnClose && !_isOpen && !_isTransitioning) Owner().SetActive(false);
        return;
    }
    SetGroup(0.0f, false);
}

void UIWindow::Open(bool instant) {
    PreInitialize();
    FindCompanions();
    // Only a settled open window is skipped. One that is still closing passes and is turned round.
    if (_isOpen && !_isTransitioning) return;
    _isTransitioning = true;
    Owner().SetActive(true);
    const Ref<UIWindow> self = this;
    OnBeforeOpen.Raise();
    // A listener may have destroyed the window, so no member is touched before this check.
    if (!self) return;
    if (instant) {
        Tweens::Kill(*_cg);
        SnapRevealers(true);
        // Comes after the revealers are snapped, so the group ends fully visible whatever they did
        // to it.
        SetGroup(1.0f, true);
        OnOpenComplete();
        return;
    }
    _cg->interactable = false;
    _cg->blocksRaycasts = false;
    HapticFeedback::PlayAnimated(HapticFeedback::CurvePop, _fadeDuration, true);
    StartTransition(true);
}

void UIWindow::StartTransition(bool opening) {
    const Ref<UIWindow> self = this;
    auto complete = [self, opening] {
        UIWindow* const window = self;
        if (!window) return;
        if (opening) {
            window->OnOpenComplete();
        } else {
            window->OnCloseComplete();
        }
    };
    if (CanvasGroupRevealer* const tiles = _cgRevealer) {
        if (opening) {
            tiles->Reveal(complete);
        } else {
            tiles->Hide(complete);
        }
    } else if (UIWindowRevealer* const revealer = _revealer) {
        if (opening) {
            revealer->Reveal(false, complete);
        } else {
            revealer->Hide(false, complete);
        }
    } else {
        Tweens::Kill(*_cg);
        Tweens::Fade(*_cg, opening ? 1.0f : 0.0f, _fadeDuration)
            .SetEase(opening ? _fadeEaseIn : _fadeEaseOut)
            .SetUnscaled()
            .LinkTo(Owner())
            .OnComplete(complete);
    }
}

void UIWindow::Close(bool instant) {
    PreInitialize();
    FindCompanions();
    // During an opening _isOpen is still false, so the transition flag is what lets Close
    // interrupt it.
    if (!_isOpen && !_isTransitioning) return;
    _isTransitioning = true;
    _cg->interactable = false;
    _cg->blocksRaycasts = false;
    if (instant) {
        Tweens::Kill(*_cg);
        SnapRevealers(false);
        _cg->SetAlpha(0.0f);
        OnCloseComplete();
        return;
    }
    HapticFeedback::Play(HapticType::Release);
    StartTransition(false);
}

// A transition under way would otherwise finish later and undo the instant state, or never call back.
void UIWindow::SnapRevealers(bool shown) {
    if (CanvasGroupRevealer* const tiles = _cgRevealer) tiles->SnapTo(shown);
    if (UIWindowRevealer* const revealer = _revealer) {
        if (shown) {
            revealer->Reveal(true, nullptr);
        } else {
            revealer->Hide(true, nullptr);
        }
    }
}

void UIWindow::Toggle(bool instant) {
    if (_isOpen) {
        Close(instant);
    } else {
        Open(instant);
    }
}

void UIWindow::OnOpenComplete() {
    _isOpen = true;
    _isTransitioning = false;
    _cg->interactable = true;
    _cg->blocksRaycasts = true;
    OnOpened.Raise();
}

void UIWindow::OnCloseComplete() {
    _isOpen = false;
    _isTransitioning = false;
    // Needs both flags cleared first, or the object would not be deactivated. It also comes before
    // the event, so a listener that opens the window again is not undone by the hiding.
    SetHidden();
    OnClosed.Raise();
}

}  // namespace rf
