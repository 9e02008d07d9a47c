#include "ui/windows/ConfirmationPopup.h"

#include "platform/scene/SceneObject.h"
#include "ui/widgets/UIButton.h"
#include "ui/windows/UIWindow.h"

namespace rf {
namespace {

void SetText(Label* label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void ConfirmationPopup::OnCreated() {
    if (ConfirmationPopup* const other = *_instance; other && other != this) {
        Owner().Destroy();
        return;
    }
    _instance = Ref<ConfirmationPopup>(this);
}

void ConfirmationPopup::OnStart() {
    if (UIButton* const confirm = _confirmButton)
        confirm->OnClick.Subscribe(this, &ConfirmationPopup::OnConfirmPressed);
    if (UIButton* const cancel = _cancelButton) cancel->OnClick.Subscribe(this, &ConfirmationPopup::OnCancelPressed);
    if (UIWindow* const window = _window) window->OnClosed.Subscribe(this, &ConfirmationPopup::OnWindowClosed);
}

void ConfirmationPopup::OnDestroy() {
    if (_instance->Get() == this) _instance = Ref<ConfirmationPopup>();
    if (UIButton* const confirm = _confirmButton) confirm->OnClick.UnsubscribeAll(this);
    if (UIButton* const cancel = _cancelButton) cancel->OnClick.UnsubscribeAll(this);
    if (UIWindow* const window = _window) window->OnClosed.UnsubscribeAll(this);
}

void ConfirmationPopup::Show(const std::string& title, const std::string& message, std::function<void()> onConfirm,
                             std::function<void()> onCancel, std::optional<std::string> confirmLabel,
                             std::optional<std::string> cancelLabel) {
    SetText(_titleText, title);
    SetText(_messageText, message);
    SetText(_confirmLabel, confirmLabel.value_or(_defaultConfirmLabel));
    SetText(_cancelLabel, cancelLabel.value_or(_defaultCancelLabel));
    _onConfirm = std::move(onConfirm);
    _onCancel = std::move(onCancel);
    _asking = true;
    if (UIWindow* const window = _window) window->Open(false);
}

void ConfirmationPopup::OnConfirmPressed() {
    Answer(std::exchange(_onConfirm, nullptr));
}

void ConfirmationPopup::OnCancelPressed() {
    Answer(std::exchange(_onCancel, nullptr));
}

// The answers are taken out before they run: an answer kept after its question would hold on to whatever the asker
// captured, and could run a second time for a question that is gone.
void ConfirmationPopup::Answer(std::function<void()> answer) {
    _onConfirm = nullptr;
    _onCancel = nullptr;
    _asking = false;
    if (UIWindow* const window = _window) window->Close(false);
    if (answer) answer();
}

// Closed by something other than its buttons (an instant close, a registry binding): the asker still waits for an
// answer, and leaving is not what it agreed to, so it hears the cancel.
void ConfirmationPopup::OnWindowClosed() {
    if (_asking) OnCancelPressed();
}

}  // namespace rf
