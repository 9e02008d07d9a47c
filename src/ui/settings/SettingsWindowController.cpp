/*
 * Runs the settings window's life from opening to closing. Before it opens, the service begins an
 * edit, the controls are filled from Pending and their state is kept as the baseline; once it is
 * open, each control gets a listener that recounts the changes. Closing removes those listeners,
 * ends a running preview and drops the edit. Choosing a graphics preset rewrites Pending and
 * refills the controls from it, and leaving with unapplied changes goes through a confirmation
 * that _pendingClose keeps track of.
 */
#include "ui/settings/SettingsWindowController.h"

#include "Graphics/GraphicsManager.h"
#include "foundation/settings/SettingsService.h"
#include "platform/core/Assets.h"
#include "platform/injection/Container.h"
#include "platform/scene/SceneObject.h"
#include "ui/settings/SettingsWindowRows.h"
#include "ui/widgets/UIButton.h"
#include "ui/windows/ConfirmationPopup.h"
#include "ui/windows/UIWindow.h"

namespace rf {

using namespace SettingsWindowRows;

void SettingsWindowController::Inject(Container& container) {
    // A manager that is already set is kept. If the container has none to give, OnCreated searches
    // the scene.
    if (!_graphicsManager) _graphicsManager = container.TryResolve<GraphicsManager>();
}

void SettingsWindowController::OnCreated() {
    if (!_graphicsManager) _graphicsManager = SceneObject::FindAny<GraphicsManager>(Inactive::Include);
    if (!_graphicsPresets) _graphicsPresets = Assets::Find<GraphicsSettingsSO>(GraphicsSettingsSO::authoredName);
    if (UIWindow* const window = _window) {
        window->OnBeforeOpen.Subscribe(this, &SettingsWindowController::OnWindowBeforeOpen);
        window->OnOpened.Subscribe(this, &SettingsWindowController::OnWindowOpened);
        window->OnClosed.Subscribe(this, &SettingsWindowController::OnWindowClosed);
    }
    if (UIButton* const apply = _applyButton) apply->OnClick.Subscribe(this, &SettingsWindowController::OnApplyPressed);
    if (UIButton* const reset = _resetButton) reset->OnClick.Subscribe(this, &SettingsWindowController::OnResetPressed);
    // The same three sliders that BuildControls marks as previewed. An unset reference is passed
    // on as null.
    for (UISlider* const slider : {_shadowDistance.Get(), _renderDistance.Get(), _grassDistance.Get()}) {
        SetupDistancePeek(slider);
    }
}

void SettingsWindowController::OnDestroy() {
    if (UIWindow* const window = _window) {
        window->OnBeforeOpen.UnsubscribeAll(this);
        window->OnOpened.UnsubscribeAll(this);
        window->OnClosed.UnsubscribeAll(this);
    }
    if (UIButton* const apply = _applyButton) apply->OnClick.UnsubscribeAll(this);
    if (UIButton* const reset = _resetButton) reset->OnClick.UnsubscribeAll(this);
}

void SettingsWindowController::OnWindowBeforeOpen() {
    SettingsService* const service = SettingsService::Instance();
    if (!service) return;
    // Must come before Pending is read, so that the controls show the record of this edit.
    service->BeginEdit();
    PopulateUI(service->Pending());
    // Reads the controls back, so it has to follow PopulateUI. A value that a control shows
    // differently from the record then does not count as a change.
    CaptureBaseline();
    ResetScrollViews();
}

void SettingsWindowController::ResetScrollViews() {
    for (ScrollView* const view : _tabScrollViews) {
        if (view) view->SetNormalizedPosition({0.0f, 1.0f});
    }
}

void SettingsWindowController::OnWindowOpened() {
    SubscribeToChanges();
    RefreshChangesLabel();
}

namespace {

// These overloads give the three widget types one name for their differently named events, which
// lets SubscribeToChanges use a single generic lambda.
Event<bool>& ChangeEvent(UIToggle& toggle) {
    return toggle.OnValueChanged;
}
Event<int>& ChangeEvent(UISelector& selector) {
    return selector.OnIndexChanged;
}
Event<float>& ChangeEvent(UISlider& slider) {
    return slider.OnValueChanged;
}

}  // namespace

void SettingsWindowController::SubscribeToChanges() {
    // Keeps the rule of one listener for each control even if the window reports being opened
    // twice without a close between.
    UnsubscribeFromChanges();
    const Ref<SettingsWindowController> self = this;
    // This component adds one listener to each control, so its remover may take away all of the component's.
    auto sub = [&]<class Widget>(Widget* widget, auto handler) {
        if (!widget) return;
        ChangeEvent(*widget).Subscribe(this, std::move(handler));
        // The remover holds a Ref and tests it when it runs, so a control that is gone by then is
        // skipped.
        _unsubscribeActions.push_back([target = Ref<Widget>(widget), self] {
            if (Widget* const live = target) ChangeEvent(*live).UnsubscribeAll(self.Get());
        });
    };
    // The new value is ignored, whether bool, int or float, because the count is taken afresh from
    // the controls.
    auto refresh = [this](auto) { RefreshChangesLabel(); };
    for (const Row& row : rows) {
        std::visit(Overloaded{
                       [&](const ToggleRow& r) { sub((this->*r.control).Get(), refresh); },
                       [&](const SelectorRow& r) {
                           // The preset selector needs its own handler, as its choice changes
                           // other controls too.
                           if (r.control == &Controller::_graphicsPreset) {
                               sub(_graphicsPreset.Get(), [this](int index) { OnPresetIndexChanged(index); });
                           } else {
                               sub((this->*r.control).Get(), refresh);
                           }
                       },
                       [&](const SliderRow& r) { sub((this->*r.control).Get(), refresh); },
                   },
                   row.control);
    }
}

void SettingsWindowController::UnsubscribeFromChanges() {
    // The list is emptied before the removers run, so a second call finds nothing to do.
    for (const auto& remove : std::exchange(_unsubscribeActions, {})) remove();
}

void SettingsWindowController::OnWindowClosed() {
    UnsubscribeFromChanges();
    // A question or a preview left over from the window's last opening would act on the next one.
    _pendingClose = false;
    EndPeek();
    if (Label* const label = _changesLabel) label->SetText("");
    if (SettingsService* const service = SettingsService::Instance()) {
        service->Discard();
        service->RevertPreview();
    }
}

// Pending still holds the previous preset's index: the selector shows the new one, and Apply stores it.
void SettingsWindowController::OnPresetIndexChanged(int index) {
    SettingsService* const service = SettingsService::Instance();
    const GraphicsManager* const manager = _graphicsManager;
    const GraphicsSettingsSO* const presets = manager ? manager->Settings() : _graphicsPresets.get();
    if (service && GraphicsManager::TryApplyPresetToSettingsData(presets, index, service->Pending())) {
        PopulateUI(service->Pending());
        // Must follow PopulateUI, which writes the selector's row as well.
        SetSelector(_graphicsPreset, index);
    }
    RefreshChangesLabel();
}

void SettingsWindowController::RequestClose(std::function<void()> onClose) {
    ConfirmationPopup* const popup = ConfirmationPopup::Instance();
    // The popup may have been replaced by another question, or gone with its scene, without an answer.
    if (_pendingClose && (!popup || !popup->IsAsking())) _pendingClose = false;
    // A second request while the question is open is dropped, together with its onClose.
    if (_pendingClose) return;
    if (!HasUnappliedChanges()) {
        if (onClose) onClose();
        return;
    }
    // Without a popup to ask with, the request ends here: onClose is not called and the edits
    // stay.
    if (!popup) return;
    _pendingClose = true;
    const Ref<SettingsWindowController> self = this;
    popup->Show(
        "Unapplied Changes", "You have unapplied changes. Are you sure you want to leave?",
        [self, onClose = std::move(onClose)] {
            // The flag is cleared before onClose runs, so that code finds no question open.
            // onClose runs even if the controller is gone.
            if (SettingsWindowController* const controller = self) controller->_pendingClose = false;
            if (onClose) onClose();
        },
        [self] {
            if (SettingsWindowController* const controller = self) controller->_pendingClose = false;
        },
        "Leave", "Stay");
}

}  // namespace rf
