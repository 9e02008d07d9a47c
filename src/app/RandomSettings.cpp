// The random player's trips through the settings window, and its tidying up of what trips leave open.
#include <array>

#include "app/OnScreen.h"
#include "app/RandomActions.h"
#include "app/RandomInterface.h"
#include "foundation/state/PauseMenuManager.h"
#include "platform/canvas/Selectable.h"
#include "platform/canvas/Slider.h"
#include "platform/console/CommandConsole.h"
#include "ui/linkers/SettingsWindowLinker.h"
#include "ui/settings/SettingsWindowController.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UISelector.h"
#include "ui/widgets/UISlider.h"
#include "ui/widgets/UIToggle.h"
#include "ui/windows/ConfirmationPopup.h"
#include "ui/windows/UIWindow.h"

namespace rf {
namespace {

using Controller = SettingsWindowController;
using ToggleField = Ref<UIToggle> Controller::*;
using SelectorField = Ref<UISelector> Controller::*;
using SliderField = Ref<UISlider> Controller::*;

constexpr std::array toggles{&Controller::_gore,         &Controller::_voxelDestruction, &Controller::_asyncDestruction,
                             &Controller::_statsDisplay, &Controller::_debrisShadows,    &Controller::_fog,
                             &Controller::_bloom,        &Controller::_vignette,         &Controller::_colorCorrection};
constexpr std::array selectors{&Controller::_fpsLimit,     &Controller::_renderScale,  &Controller::_shadowQuality,
                               &Controller::_antiAliasing, &Controller::_waterQuality, &Controller::_colorblindMode};
constexpr std::array sliders{
    &Controller::_shadowDistance, &Controller::_renderDistance, &Controller::_grassDistance,
    &Controller::_masterVolume,   &Controller::_musicVolume,    &Controller::_sfxVolume,
    &Controller::_ambientVolume,  &Controller::_uiVolume,       &Controller::_cameraSensitivity};

template <class Control>
const Control* InTheWindow(Ref<Control> Controller::*field) {
    const Controller* const settings = Interface::Settings();
    return settings && Interface::IsUp(settings->_window) ? (settings->*field).Get() : nullptr;
}

TripStep PressToggle(ToggleField field) {
    return Steps::Press([field] { return OnScreen::RectOf(InTheWindow(field)); });
}

TripStep PressArrow(SelectorField field, bool next) {
    return Steps::Press([field, next]() -> RectTransform* {
        const UISelector* const selector = InTheWindow(field);
        return selector ? OnScreen::RectOf((next ? selector->_nextButton : selector->_prevButton).Get()) : nullptr;
    });
}

/// A slider is dragged along its track, which holds its handle.
TripStep Drag(SliderField field, float from, float to) {
    return Steps::Slide(
        [field]() -> RectTransform* {
            const UISlider* const control = InTheWindow(field);
            const Slider* const slider = control ? control->Owner().Get<Slider>() : nullptr;
            const RectTransform* const handle = slider ? slider->handleRect.Get() : nullptr;
            return handle ? handle->ParentRect() : OnScreen::RectOf(control);
        },
        from, to);
}

void AddAChange(Trip& trip, Random& random) {
    const float kind = random.Value();
    if (kind < 0.4f) {
        // The quality level most of all: it rewrites the graphics rows.
        const bool next = random.Value() < 0.5f;
        for (int presses = random.Range(1, 4); presses > 0; --presses) {
            trip.Then(PressArrow(&Controller::_graphicsPreset, next)).Then(Steps::Wait(12));
        }
    } else if (kind < 0.6f) {
        const SelectorField field = selectors[random.Range(0, static_cast<int>(selectors.size()))];
        trip.Then(PressArrow(field, random.Value() < 0.5f)).Then(Steps::Wait(12));
    } else if (kind < 0.8f) {
        trip.Then(PressToggle(toggles[random.Range(0, static_cast<int>(toggles.size()))])).Then(Steps::Wait(12));
    } else {
        const SliderField field = sliders[random.Range(0, static_cast<int>(sliders.size()))];
        trip.Then(Drag(field, random.Value(), random.Value())).Then(Steps::Wait(12));
    }
}

bool IsPaused() {
    const PauseMenuManager* const pause = Interface::PauseMenu();
    return pause && pause->IsPaused();
}

ControlFinder PopupButton(bool confirm) {
    return [confirm]() -> RectTransform* {
        const ConfirmationPopup* const popup = ConfirmationPopup::Instance();
        if (!popup || !Interface::IsUp(popup->_window)) return nullptr;
        return OnScreen::RectOf((confirm ? popup->_confirmButton : popup->_cancelButton).Get());
    };
}

bool IsPopupOpening() {
    const ConfirmationPopup* const popup = ConfirmationPopup::Instance();
    return popup && popup->_window && popup->_window->IsOpen();
}

/// Answers the confirmation if one comes up within a second; goes on without it if none does.
TripStep Answer(bool confirm) {
    return [press = Steps::Press(PopupButton(confirm)), from = -1](int frame) mutable {
        if (from < 0) {
            if (!IsPopupOpening()) return frame < 60 ? StepState::Going : StepState::Done;
            from = frame;
        }
        return press(frame - from);
    };
}

TripStep PressBack() {
    return Steps::Press([]() -> RectTransform* {
        const SettingsWindowLinker* const linker = SceneObject::FindAny<SettingsWindowLinker>();
        return linker && Interface::IsUp(linker->_window) ? OnScreen::RectOf(linker->_backButton.Get()) : nullptr;
    });
}

TripStep PressButton(Ref<UIButton> Controller::*field) {
    return Steps::Press([field] { return OnScreen::RectOf(InTheWindow(field)); });
}

/// What the player does once the changes are made: apply them, reset all, or leave, and answer what is asked.
void Finish(Trip& trip, Random& random) {
    const float choice = random.Value();
    if (choice < 0.5f) {
        trip.Then(PressButton(&Controller::_applyButton)).Then(Answer(random.Value() < 0.8f));
    } else if (choice < 0.65f) {
        trip.Then(PressButton(&Controller::_resetButton)).Then(Answer(random.Value() < 0.7f));
    }
    trip.Then(Steps::Wait(20)).Then(PressBack());
    // Asked whether to leave what is not applied, it mostly leaves; else it stays a moment and then leaves.
    if (random.Value() < 0.25f) trip.Then(Answer(false)).Then(Steps::Wait(20)).Then(PressBack());
    trip.Then(Answer(true));
    trip.Then(Steps::WaitUntil([] {
        const Controller* const settings = Interface::Settings();
        return !settings || !settings->_window->IsOpen();
    }));
}

/// The next thing to close, with the step that closes it; empty once nothing is left open.
TripStep NextToClose() {
    const ConfirmationPopup* const popup = ConfirmationPopup::Instance();
    // Asked to confirm a leave, an apply or a reset, it agrees: the way out of each.
    if (popup && Interface::IsUp(popup->_window)) return Steps::Press(PopupButton(true));
    const Controller* const settings = Interface::Settings();
    if (settings && Interface::IsUp(settings->_window)) {
        // Left open with the game running, the window has no cursor to press its back with; the back key pauses
        // first, which gives it one.
        if (Interface::PauseMenu() && !IsPaused()) return Steps::TapKey(Key::Escape);
        return PressBack();
    }
    if (Interface::IsUp(Interface::CatalogueWindow())) {
        return Steps::Press([] { return OnScreen::RectOf(OnScreen::ButtonCaptioned("×")); });
    }
    if (IsPaused()) {
        return Steps::Press(
            [] { return IsPaused() ? OnScreen::RectOf(Interface::PauseMenu()->_resumeButton.Get()) : nullptr; });
    }
    const CommandConsole* const console = SceneObject::FindAny<CommandConsole>();
    if (console && console->IsOpen()) return Steps::TapKey(Key::Backquote);
    return {};
}

}  // namespace

namespace InterfaceTrips {

Trip ChangeSettings(Random& random) {
    Trip trip = OpenTheSettings();
    for (int changes = random.Range(1, 6); changes > 0; --changes) AddAChange(trip, random);
    Finish(trip, random);
    if (!Interface::PauseMenu()) return trip;
    // Back in the pause menu, which it leaves by its button or by the back key.
    if (random.Value() < 0.5f) {
        trip.Then(Steps::Press(
            [] { return IsPaused() ? OnScreen::RectOf(Interface::PauseMenu()->_resumeButton.Get()) : nullptr; }));
    } else {
        trip.Then(Steps::WaitUntil(IsPaused)).Then(Steps::TapKey(Key::Escape));
    }
    return std::move(trip.Then(Steps::WaitUntil([] { return !IsPaused(); })));
}

Trip CloseWhatIsOpen() {
    Trip trip;
    trip.Then(
        [current = TripStep(), closed = 0](int frame) mutable {
            if (!current) {
                // A window that closes with an animation is given time to go before the next is looked for.
                if (frame % 30 != 0) return StepState::Going;
                current = NextToClose();
                if (!current) return StepState::Done;
                closed = frame;
            }
            if (current(frame - closed) == StepState::Going) return StepState::Going;
            current = nullptr;
            return StepState::Going;
        },
        900);
    return trip;
}

}  // namespace InterfaceTrips

std::unique_ptr<Activity> ChangeTheSettings(Random& random) {
    return std::make_unique<Trip>(InterfaceTrips::ChangeSettings(random));
}

}  // namespace rf
