#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/canvas/Label.h"
#include "platform/core/Static.h"

namespace rf {

class UIButton;
class UIWindow;

/// The scene's one yes-or-no question: a window with a title, a message and two buttons. Either button closes it
/// and then runs the caller's answer. One per scene: a later copy removes its own object.
class ConfirmationPopup : public Component {
public:
    Ref<UIWindow> _window;
    Ref<Label> _titleText;
    Ref<Label> _messageText;
    Ref<UIButton> _confirmButton;
    Ref<UIButton> _cancelButton;
    Ref<Label> _confirmLabel;
    Ref<Label> _cancelLabel;
    std::string _defaultConfirmLabel = "Confirm";
    std::string _defaultCancelLabel = "Back";

    /// The popup of the loaded scene, or null.
    static ConfirmationPopup* Instance() { return *_instance; }

    /// Fills the popup and opens it, animated. A caption left out takes its default; an empty one is shown empty.
    /// A question still open is replaced, and its answers are never given.
    void Show(const std::string& title, const std::string& message, std::function<void()> onConfirm,
              std::function<void()> onCancel, std::optional<std::string> confirmLabel = std::nullopt,
              std::optional<std::string> cancelLabel = std::nullopt);

    /// A question is showing and has not been answered.
    bool IsAsking() const { return _asking; }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnConfirmPressed();
    void OnCancelPressed();
    void Answer(std::function<void()> answer);
    void OnWindowClosed();

    std::function<void()> _onConfirm;
    std::function<void()> _onCancel;
    bool _asking = false;

    static inline Static<Ref<ConfirmationPopup>> _instance;
};

}  // namespace rf
