/*
 * Builds the random player's trips through the catalogue and the pause menu as lists of steps, and
 * finds the controls they press. Building a trip presses nothing: the steps run later, frame by
 * frame, and their finders look the control up at that time, giving null while it is not there.
 * Random values are drawn while a trip is built, so how long its steps take does not change what
 * later choices draw. The trips that open a window first close what is open, then wait until the
 * new one is up.
 */
#include "app/RandomInterface.h"

#include "app/OnScreen.h"
#include "app/RandomActions.h"
#include "foundation/state/PauseMenuManager.h"
#include "gameplay/catalogue/SpawnManager.h"
#include "platform/canvas/Selectable.h"
#include "platform/input/Input.h"
#include "ui/catalogue/CatalogueViews.h"
#include "ui/catalogue/InventorySystem.h"
#include "ui/catalogue/InventoryUIController.h"
#include "ui/linkers/HudWindowLinker.h"
#include "ui/linkers/SettingsWindowLinker.h"
#include "ui/settings/SettingsWindowController.h"
#include "ui/widgets/UIButton_HUD.h"
#include "ui/widgets/UIToggle.h"
#include "ui/windows/ConfirmationPopup.h"
#include "ui/windows/UIWindow.h"

namespace rf {
namespace {

/// One of the HUD's on-screen buttons, as the touch screen shows them.
using HudButton = Ref<UIButton_HUD> HudWindowLinker::*;

// Keeps only which member to read, not the button itself, so the finder can be made before the HUD
// exists.
ControlFinder HudControl(HudButton button) {
    return [button] {
        const HudWindowLinker* const hud = SceneObject::FindAny<HudWindowLinker>();
        return hud ? OnScreen::RectOf((hud->*button).Get()) : nullptr;
    };
}

/// The fire input, once: the mouse's button on a desktop, the HUD's fire button on a touch screen.
TripStep FireOnce() {
    // The kind of screen is settled here, when the step is built; LookAbout asks again in each
    // frame.
    if (OnScreen::IsTouchScreen()) return Steps::Press(HudControl(&HudWindowLinker::_fireRButton));
    return [](int frame) {
        if (frame == 0) Input::Post(MouseButtonEvent{MouseButton::Left, true});
        // The button is down in frame 0 and up in frame 2, so the game sees it held in between.
        if (frame < 2) return StepState::Going;
        Input::Post(MouseButtonEvent{MouseButton::Left, false});
        return StepState::Done;
    };
}

/// Turns the view over some frames: the mouse on a desktop, a finger on the look area of a touch screen.
TripStep LookAbout(Random& random) {
    const Vec2 motion(random.Range(-600.0f, 600.0f), random.Range(-150.0f, 150.0f));
    const int frames = random.Range(10, 60);
    return [motion, frames](int frame) {
        const Vec2 size(Screen::Size());
        // The finger starts right of the middle and covers 0.3 of the motion: for 600 pixels
        // across it ends 180 from its start.
        const Vec2 start(size.x * 0.75f, size.y * 0.5f);
        const float share = static_cast<float>(frame) / static_cast<float>(frames);
        const Vec2 at = start + motion * 0.3f * share;
        if (!OnScreen::IsTouchScreen()) {
            Input::Post(MouseLookEvent{motion / static_cast<float>(frames)});
        } else if (frame == 0) {
            Input::Post(TouchEvent{2, TouchPhase::Began, start});
        } else if (frame < frames) {
            Input::Post(TouchEvent{2, TouchPhase::Moved, at});
        } else {
            Input::Post(TouchEvent{2, TouchPhase::Ended, at});
        }
        return frame < frames ? StepState::Going : StepState::Done;
    };
}

// Tabs are matched by position: the children of the root must stand in the same order as
// CategoryOrder. An id that is not in the order gets the index just past its end, which is null as
// long as there are no more tabs than categories.
ControlFinder CategoryTab(std::string categoryId) {
    return [categoryId]() -> RectTransform* {
        const InventorySystem* const system = Interface::Catalogue();
        if (!system || !system->categoryButtonsRoot) return nullptr;
        const std::vector<std::string>& order = system->CategoryOrder();
        const auto index = static_cast<size_t>(std::ranges::find(order, categoryId) - order.begin());
        const std::vector<SceneObject*>& tabs = system->categoryButtonsRoot->Owner().Children();
        return index < tabs.size() ? tabs[index]->Get<RectTransform>() : nullptr;
    };
}

/// The entry's tile on the page that is shown.
ControlFinder Tile(ItemPtr entry) {
    return [entry]() -> RectTransform* {
        const InventorySystem* const system = Interface::Catalogue();
        const CategoryView* const page = system ? system->Page(system->SelectedCategoryId()) : nullptr;
        if (!page) return nullptr;
        for (const ItemView* tile : SceneObject::FindAll<ItemView>()) {
            // The entry alone is not enough, as a tile on another page could hold it too; the tile
            // must also lie under the selected page.
            if (tile->Item() == entry && OnScreen::IsWithin(&tile->Owner(), &page->Owner()))
                return OnScreen::RectOf(tile);
        }
        return nullptr;
    };
}

/// Presses one of the controls that the screen shows at the time, whichever it is.
TripStep PressAnything(uint64_t seed) {
    // What is shown is known only in frame 0, so the list is made and the control picked then. The
    // seed gives the choice its own generator, which leaves the player's untouched. `press` keeps
    // the chosen step for the following frames; with nothing to press the step is done at once.
    return [seed, press = TripStep()](int frame) mutable {
        if (frame == 0) {
            std::vector<Ref<RectTransform>> shown;
            const auto consider = [&](const Component* control) {
                RectTransform* const rect = OnScreen::RectOf(control);
                if (rect && OnScreen::CanPress(*rect)) shown.emplace_back(rect);
            };
            for (const Selectable* control : SceneObject::FindAll<Selectable>()) consider(control);
            for (const UIToggle* control : SceneObject::FindAll<UIToggle>()) consider(control);
            if (shown.empty()) return StepState::Done;
            Random choice(seed);
            press = Steps::Press([rect = shown[static_cast<size_t>(choice.Range(0, static_cast<int>(shown.size())))]] {
                return rect.Get();
            });
        }
        return press(frame);
    };
}

}  // namespace

namespace Interface {

InventorySystem* Catalogue() {
    return SceneObject::FindAny<InventorySystem>();
}

UIWindow* CatalogueWindow() {
    const InventoryUIController* const controller = SceneObject::FindAny<InventoryUIController>();
    return controller ? controller->_window.Get() : nullptr;
}

PauseMenuManager* PauseMenu() {
    return SceneObject::FindAny<PauseMenuManager>();
}

SettingsWindowController* Settings() {
    // Finds the controller while it is inactive too, so a result does not mean that the window is
    // shown: check that with IsUp.
    return SceneObject::FindAny<SettingsWindowController>(Inactive::Include);
}

// Null counts as not up, so a lookup can be passed in unchecked. False does not mean closed, since
// a window that is still opening or closing gives it too.
bool IsUp(const UIWindow* window) {
    return window && window->IsOpen() && !window->IsTransitioning();
}

}  // namespace Interface

namespace InterfaceTrips {

Trip OpenTheCatalogue() {
    Trip trip = CloseWhatIsOpen();
    trip.Then(OnScreen::IsTouchScreen() ? Steps::Press(HudControl(&HudWindowLinker::_inventoryButton))
                                        : Steps::TapKey(Key::Tab));
    trip.Then(Steps::WaitUntil([] { return Interface::IsUp(Interface::CatalogueWindow()); }));
    return trip;
}

Trip Spawn(const ItemPtr& entry, Random& random, Placement placement) {
    Trip trip = OpenTheCatalogue();
    trip.Then(Steps::Press(CategoryTab(entry->categoryId))).Then(Steps::Wait(15)).Then(Steps::Press(Tile(entry)));
    // Anything but an object has no ghost to place, so the trip ends shortly after its tile is
    // pressed.
    if (entry->itemType != ItemType::Item) return std::move(trip.Then(Steps::Wait(10)));
    const auto previewing = [] {
        const SpawnManager* const spawner = SceneObject::FindAny<SpawnManager>();
        return spawner && spawner->IsPreviewing();
    };
    // Stricter than !IsUp, which would already hold during the closing animation. No window at all
    // counts as closed.
    const auto closed = [] {
        const UIWindow* const window = Interface::CatalogueWindow();
        return !window || (!window->IsOpen() && !window->IsTransitioning());
    };
    // Waits for the ghost and for the window to be gone, so that the turn and the fire input do
    // not come while the catalogue is still open.
    trip.Then(Steps::WaitUntil([=] { return previewing() && closed(); })).Then(LookAbout(random));
    // The value is drawn before the placement is tested, so both placements take the same number
    // from the generator. A draw of 0.9 cancels under MayCancel and sets down under SetDown.
    const bool cancels = random.Value() >= 0.85f && placement == Placement::MayCancel;
    trip.Then(cancels ? Steps::TapKey(Key::Escape) : FireOnce());
    return std::move(trip.Then(Steps::WaitUntil([=] { return !previewing(); }), 60));
}

Trip OpenTheSettings() {
    Trip trip = CloseWhatIsOpen();
    // No pause menu is taken to mean the main menu, whose button is found by its caption.
    if (!Interface::PauseMenu()) {
        trip.Then(Steps::Press([] { return OnScreen::RectOf(OnScreen::ButtonCaptioned("Settings")); }));
    } else {
        trip.Then(OnScreen::IsTouchScreen() ? Steps::Press(HudControl(&HudWindowLinker::_pauseMenuButton))
                                            : Steps::TapKey(Key::Escape));
        trip.Then(Steps::Press([] {
            const PauseMenuManager* const pause = Interface::PauseMenu();
            return pause ? OnScreen::RectOf(pause->_settingsButton.Get()) : nullptr;
        }));
    }
    trip.Then(
        Steps::WaitUntil([] { return Interface::Settings() && Interface::IsUp(Interface::Settings()->_window); }));
    return trip;
}

}  // namespace InterfaceTrips

std::unique_ptr<Activity> SpawnFromTheCatalogue(Random& random) {
    const InventorySystem* const catalogue = Interface::Catalogue();
    std::vector<ItemPtr> shown;
    if (catalogue && catalogue->ItemDatabase()) {
        for (const ItemPtr& entry : catalogue->ItemDatabase()->items) {
            // An entry without a category has no tab to be reached by.
            if (entry && !entry->categoryId.empty()) shown.push_back(entry);
        }
    }
    // An empty trip, with no steps, stands for having nothing to spawn.
    if (shown.empty()) return std::make_unique<Trip>();
    const ItemPtr& entry = shown[static_cast<size_t>(random.Range(0, static_cast<int>(shown.size())))];
    return std::make_unique<Trip>(InterfaceTrips::Spawn(entry, random));
}

std::unique_ptr<Activity> PressWhatIsShown(Random& random) {
    auto trip = std::make_unique<Trip>();
    const float open = random.Value();
    // On a desktop with a pause menu, a draw of 0.3 opens that menu, 0.55 the catalogue, and 0.9
    // neither. Elsewhere the presses start from what is already on screen.
    if (!OnScreen::IsTouchScreen() && Interface::PauseMenu()) {
        if (open < 0.4f) {
            trip->Then(Steps::TapKey(Key::Escape)).Then(Steps::Wait(30));
        } else if (open < 0.8f) {
            trip->Then(InterfaceTrips::OpenTheCatalogue());
        }
    }
    for (int presses = random.Range(1, 6); presses > 0; --presses) {
        // Each press takes one seed now, whatever the screen will show then.
        trip->Then(PressAnything(random.Next())).Then(Steps::Wait(random.Range(10, 40)));
    }
    // The presses may have opened or closed anything, so the tidying up looks for what is open
    // when it runs.
    trip->Then(InterfaceTrips::CloseWhatIsOpen());
    return trip;
}

}  // namespace rf
