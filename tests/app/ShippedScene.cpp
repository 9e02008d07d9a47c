/*
 * Plays a scene through the engine's input and reads back what is on show as a map from fact names
 * to text. A press first goes through Reach, which scrolls any list hiding the control until
 * OnScreen says it can be pressed, and then moves, lowers and lifts the hand with world steps
 * between. State builds the map with AddWidgets and AddPlayer, keyed by the paths that PathOf
 * makes. Difference and Screen work on such maps alone, so two states can be compared after the
 * scene has moved on.
 */
#include "ShippedScene.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/OnScreen.h"
#include "app/RandomTrip.h"
#include "content/Content.h"
#include "foundation/composition/SceneReferences.h"
#include "foundation/input/MobileInputProvider.h"
#include "foundation/settings/SettingsRepository.h"
#include "gameplay/catalogue/ItemDefinition.h"
#include "gameplay/catalogue/SpawnManager.h"
#include "gameplay/player/PlayerMovement.h"
#include "gameplay/tools/PlayerInventory.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Links.h"
#include "platform/canvas/ScrollView.h"
#include "platform/canvas/Slider.h"
#include "platform/console/CommandConsole.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/input/Input.h"
#include "platform/scene/Scenes.h"
#include "ui/transition/UITransition.h"
#include "ui/widgets/NewsCarousel.h"
#include "ui/widgets/UIButton_HUD.h"
#include "ui/widgets/UISelector.h"
#include "ui/widgets/UISlider.h"
#include "ui/widgets/UITabGroup.h"
#include "ui/widgets/UIToggle.h"
#include "ui/windows/ConfirmationPopup.h"
#include "ui/windows/UIWindow.h"

namespace rf {
namespace {

/// Frames for a list that was flicked to come to rest, and turns of the wheel or flicks before giving up.
constexpr int settleFrames = 30;
constexpr int scrollTries = 40;

// The object itself counts: a Canvas on it or on an ancestor is enough, at whatever depth.
bool OnACanvas(const SceneObject& object) {
    for (const SceneObject* above = &object; above; above = above->Parent()) {
        if (above->Get<Canvas>()) return true;
    }
    return false;
}

// Inactive components are visited too, so a widget keeps its fact while its window or page is
// switched off. Callers name T themselves, because it cannot be deduced from a lambda passed as a
// std::function.
template <class T>
void ForEachOnCanvas(const std::function<void(T&)>& visit) {
    for (T* const component : SceneObject::FindAll<T>(Inactive::Include)) {
        if (OnACanvas(component->Owner())) visit(*component);
    }
}

/// Whether the groups above the object show it and let the pointer reach it: a page of another tab is hidden so.
bool ShownByItsGroups(const SceneObject& object) {
    for (const SceneObject* above = &object; above; above = above->Parent()) {
        const CanvasGroup* const group = above->Get<CanvasGroup>();
        // A disabled group counts as no group at all: it neither hides the object nor cuts off the
        // groups above it.
        if (!group || !group->IsEnabled()) continue;
        if (group->Alpha() <= 0.01f || !group->blocksRaycasts || !group->interactable) return false;
        // Tested only after the group has passed its own checks: a group that ignores its parents
        // can still hide what it holds, but nothing above it matters any more.
        if (group->IgnoresParentGroups()) return true;
    }
    return true;
}

std::string Bool(bool value) {
    return value ? "yes" : "no";
}

// The word before each path keeps the facts apart when one object carries two kinds of widget.
// Values are turned into text so that states compare as plain strings.
void AddWidgets(SceneState& state) {
    ForEachOnCanvas<UIToggle>([&](UIToggle& t) { state.facts["toggle " + PathOf(t.Owner())] = Bool(t.IsOn()); });
    ForEachOnCanvas<UISelector>(
        [&](UISelector& s) { state.facts["selector " + PathOf(s.Owner())] = std::to_string(s.CurrentIndex()); });
    // Three decimals set how small a move still shows: 0.5001 and 0.5004 both read "0.500" and
    // count as no change.
    ForEachOnCanvas<UISlider>(
        [&](UISlider& s) { state.facts["slider " + PathOf(s.Owner())] = fmt::format("{:.3f}", s.Value()); });
    ForEachOnCanvas<UITabGroup>(
        [&](UITabGroup& g) { state.facts["tab " + PathOf(g.Owner())] = std::to_string(g.CurrentIndex()); });
    ForEachOnCanvas<NewsCarousel>(
        [&](NewsCarousel& c) { state.facts["news " + PathOf(c.Owner())] = std::to_string(c.Current()); });
    ForEachOnCanvas<UIButton_HUD>([&](UIButton_HUD& b) {
        // A button without an icon adds no fact. Only red, green and blue are written, so a change
        // of the icon's alpha alone makes no difference between states.
        if (const Image* const icon = b._icon) {
            const Color c = icon->Colour();
            state.facts["icon " + PathOf(b.Owner())] = fmt::format("{:.2f} {:.2f} {:.2f}", c.r, c.g, c.b);
        }
    });
}

// Each part is optional: when its component is not found the fact is left out, and Difference then
// prints "-" for it.
void AddPlayer(SceneState& state) {
    if (const PlayerInventory* const tools = SceneObject::FindAny<PlayerInventory>()) {
        const int slot = tools->CurrentSlotIndex();
        const auto slots = tools->Slots();
        // A negative slot means an empty hand and has to be ruled out before the cast, which would
        // turn -1 into a huge index. A chosen slot that holds nothing reads "none" as well.
        state.facts["tool in hand"] =
            slot >= 0 && slots[static_cast<size_t>(slot)] ? slots[static_cast<size_t>(slot)]->key : std::string("none");
        state.facts["tools carried"] = std::to_string(slots.size());
    }
    if (const SceneReferences* const references = SceneObject::FindAny<SceneReferences>()) {
        if (const Label* const mode = references->CurrentToolText) state.facts["tool gun mode"] = mode->Text();
    }
    if (const SpawnManager* const spawner = SceneObject::FindAny<SpawnManager>()) {
        state.facts["placement preview"] = Bool(spawner->IsPreviewing());
    }
    if (const PlayerMovement* const movement = SceneObject::FindAny<PlayerMovement>()) {
        state.facts["player on the ground"] = Bool(movement->IsGrounded());
        // One decimal keeps small shifts out of the facts: 1.02 and 1.04 both read "1.0", while a
        // jump still shows.
        state.facts["player height"] = fmt::format("{:.1f}", movement->Owner().Position().y);
    }
    if (MobileInputProvider* const touch = SceneObject::FindAny<MobileInputProvider>()) {
        state.facts["touch fire held"] = Bool(touch->IsFireHeld());
        state.facts["touch grab held"] = Bool(touch->IsGrabHeld());
    }
}

}  // namespace

// Built from the object upwards, each ancestor's name put in front. The result starts with the
// topmost object, so it is not a path for Find, which begins below the canvas and knows no "[n]".
std::string PathOf(const SceneObject& object) {
    std::string path;
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        const std::vector<SceneObject*>& siblings = at->Parent() ? at->Parent()->Children() : SceneObject::TopLevel();
        const auto same = [&](const SceneObject* s) { return s->name == at->name; };
        std::string part = at->name;
        if (std::ranges::count_if(siblings, same) > 1) {
            // Counts the same-named siblings that stand before this one, so the index starts at 0
            // and skips other names: among A, B, A the last is "A[1]". Adding or removing such a
            // sibling therefore renames the others' facts.
            const auto index = std::ranges::count_if(siblings.begin(), std::ranges::find(siblings, at), same);
            part += fmt::format("[{}]", index);
        }
        path = path.empty() ? part : part + "/" + path;
    }
    return path;
}

// The three kinds of control share one filter, `take`, after each has been asked in its own way
// whether it is interactable. The rects belong to the scene, so the result must not outlive its
// objects.
std::vector<std::pair<std::string, RectTransform*>> PressableControls() {
    std::vector<std::pair<std::string, RectTransform*>> found;
    const auto take = [&](Component& control) {
        RectTransform* const rect = control.Owner().Get<RectTransform>();
        if (!rect || !control.Owner().IsActive() || !OnACanvas(control.Owner()) || !ShownByItsGroups(control.Owner()))
            return;
        // A control that a list has scrolled away is still the player's, when nothing covers the list.
        const ScrollView* const list = OnScreen::CanPress(*rect) ? nullptr : OnScreen::ScrolledAway(*rect);
        if (list == nullptr ? !OnScreen::CanPress(*rect) : !OnScreen::CanPress(*list->Owner().Get<RectTransform>()))
            return;
        found.emplace_back(PathOf(control.Owner()), rect);
    };
    for (Button* const button : SceneObject::FindAll<Button>()) {
        if (button->IsInteractable()) take(*button);
    }
    for (UIToggle* const toggle : SceneObject::FindAll<UIToggle>()) {
        if (toggle->Interactable()) take(*toggle);
    }
    for (Slider* const slider : SceneObject::FindAll<Slider>()) {
        if (slider->IsInteractable()) take(*slider);
    }
    // Sorting comes first because std::unique drops only neighbours that are equal. An object that
    // carries two of these components is found twice with the same path and rect, and is listed
    // once.
    std::ranges::sort(found);
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::string SceneState::Difference(const SceneState& before, const SceneState& after) {
    std::string lines;
    std::map<std::string, std::string> all = before.facts;
    // Insert leaves names that are already there alone, and only the names of `all` are used: it
    // is the union of both sides, in alphabetical order. With "a" going from 1 to 2 and "b" new as
    // 3, the result is "a: 1 -> 2" and "b: - -> 3". Equal states give an empty string.
    all.insert(after.facts.begin(), after.facts.end());
    for (const auto& [name, unused] : all) {
        const auto was = before.facts.find(name);
        const auto is = after.facts.find(name);
        const std::string from = was == before.facts.end() ? "-" : was->second;
        const std::string to = is == after.facts.end() ? "-" : is->second;
        if (from != to) lines += fmt::format("{}: {} -> {}\n", name, from, to);
    }
    return lines;
}

// The "scene" prefix takes in "scene loading" too. The map's order makes the text stable, for
// example "console open=no;popup=closed;scene=Yard;scene loading=no;", so two screens can be told
// apart by comparing strings.
std::string SceneState::Screen() const {
    std::string screen;
    for (const auto& [name, value] : facts) {
        if (name.starts_with("scene") || name.starts_with("window ") || name.starts_with("popup") ||
            name == "console open")
            screen += name + "=" + value + ";";
    }
    return screen;
}

ShippedScene::ShippedScene(std::string_view scene, const PlayedScreen& screen)
    : world({.size = screen.size, .touch = screen.touch}) {
    RegisterContent();
    // The opener counts the link and reports success. It is set before the scene loads, so links
    // opened during the first run are counted too. It holds `this`, so the object has to stay
    // where it was constructed.
    Links::SetOpener([this](const std::string&) {
        ++linksOpened;
        return true;
    });
    Scenes::LoadNow(scene);
    // The menu's buttons come in one after another, and a map's HUD waits for the wipe to uncover it.
    Run(1.5);
}

// A step lies between press and release, so the game runs a frame with the key down. The second
// step delivers the release before the caller goes on.
void ShippedScene::Key(rf::Key key) {
    Input::Post(KeyEvent{key, true});
    world.Step();
    Input::Post(KeyEvent{key, false});
    world.Step();
}

/// How far the control's centre lies outside the list's viewport, up or down.
float DistanceOutside(const ScrollView& view, const RectTransform& control) {
    // A list without a viewport of its own is measured by its whole rect.
    const RectTransform* const viewport = view.viewport;
    const Rect shown = (viewport ? *viewport : *view.Owner().Get<RectTransform>()).ScreenRect();
    const float y = OnScreen::Centre(control).y;
    // With a view from 100 to 500, a centre at 620 gives 120 and one at 300 gives 0. Only the
    // centre counts, so 0 does not mean that the whole control is in view.
    return std::max({shown.min.y - y, y - shown.max.y, 0.0f});
}

// The search starts at the parent, and the nearest list wins when lists are nested.
const ScrollView* ListAbove(const RectTransform& control) {
    for (const SceneObject* above = control.Owner().Parent(); above; above = above->Parent()) {
        if (const ScrollView* const view = above->Get<ScrollView>()) return view;
    }
    return nullptr;
}

bool ShippedScene::Reach(const RectTransform& control) {
    // The way to turn the wheel is found by trying: the one that brings the control nearer. A control that has come
    // into the list's view may still lie under its edge, or glide: it is waited for, then brought on a little more.
    float direction = 1.0f, lastWheel = 0.0f;
    for (int tries = 0; tries < scrollTries; ++tries) {
        if (OnScreen::CanPress(control)) return true;
        const ScrollView* const list = ListAbove(control);
        if (!OnScreen::ScrolledAway(control)) {
            // Waits at most 8 * 30 = 240 frames, four seconds at 60 frames a second, and stops at
            // the first frame in which the control can be pressed.
            for (int frame = 0; frame < 8 * settleFrames && !OnScreen::CanPress(control); ++frame) world.Step();
            // Without a list, or before any scrolling was done, there is nothing left to try:
            // something else keeps the control from being pressed.
            if (OnScreen::CanPress(control) || !list || lastWheel == 0.0f) return OnScreen::CanPress(control);
            // The half turn matters for the wheel only. A touch drag takes just the sign of
            // `wheel`, and with a distance of 0 it moves about a quarter of the list's height.
            Scroll(*list, lastWheel * 0.5f, 0.0f);
            continue;
        }
        const float before = DistanceOutside(*list, control);
        lastWheel = OnScreen::WheelTowards(*list, control) * direction;
        Scroll(*list, lastWheel, before);
        // If the distance was 120 and is now 180, the next turn goes the other way. An unchanged
        // distance keeps the direction.
        if (DistanceOutside(*list, control) > before) direction = -direction;
    }
    return false;
}

void ShippedScene::Scroll(const ScrollView& view, float wheel, float distance) {
    const RectTransform& rect = *view.Owner().Get<RectTransform>();
    const Vec2 centre = OnScreen::Centre(rect);
    if (!OnScreen::IsTouchScreen()) {
        // The wheel event carries no position, so the pointer has to be over the list before it is
        // posted.
        Hand::MoveTo(centre);
        Input::Post(WheelEvent{wheel * 3.0f});
        world.Step(2);
        return;
    }
    // A finger drags the list the way it moves, up to show what lies below, and stops before it lets go, so that
    // the list does not glide past the control.
    const Rect shown = rect.ScreenRect();
    const float height = shown.max.y - shown.min.y;
    // For a list 400 high, a distance of 120 gives 120 + 100 = 220, while 300 gives 400, cut to
    // 240. The cap keeps the finger on the list, as the drag is centred and reaches at most 0.3 of
    // the height to either side. std::clamp needs its lower bound not to exceed the upper, so the
    // list must be at least 67 pixels high.
    const float drag = std::clamp(distance + height * 0.25f, 40.0f, height * 0.6f) * (wheel > 0.0f ? -1.0f : 1.0f);
    constexpr int steps = 8;
    // Near the list's left edge, over the rows' captions: a finger that lands on a slider would move the slider.
    const Vec2 from(shown.min.x + (shown.max.x - shown.min.x) * 0.08f, centre.y - drag * 0.5f);
    Hand::Down(from);
    world.Step();
    // The finger travels in eight equal parts with a frame for each, so the list follows a drag
    // and not one jump: 220 pixels become 27.5 a frame.
    for (int step = 1; step <= steps; ++step) {
        Hand::MoveTo(from + Vec2(0.0f, drag * static_cast<float>(step) / steps));
        world.Step();
    }
    world.Step(24);
    Hand::Up(from + Vec2(0.0f, drag));
    world.Step(settleFrames);
}

bool ShippedScene::Press(const RectTransform& control, float across) {
    SceneState ignored;
    return Press(control, across, ignored);
}

// `whileHeld` is left as it was when the control cannot be reached. True means that the press was
// delivered, not that the control did anything with it.
bool ShippedScene::Press(const RectTransform& control, float across, SceneState& whileHeld) {
    if (!Reach(control)) return false;
    const Rect rect = control.ScreenRect();
    // On a control from 200 to 400, an `across` of 0.25 presses at 250, which is how a caller
    // picks a value on a slider.
    const Vec2 at(rect.min.x + (rect.max.x - rect.min.x) * across, rect.Center().y);
    Hand::MoveTo(at);
    world.Step();
    Hand::Down(at);
    // Held for a few frames, as a finger is: long enough for a jump to leave the ground, short of a hold.
    world.Step(8);
    // Read before the hand lifts, since facts such as "touch fire held" may last only as long as
    // the press.
    whileHeld = State();
    Hand::Up(at);
    world.Step();
    return true;
}

UIButton* ShippedScene::Button(std::string_view caption) const {
    return OnScreen::ButtonCaptioned(caption);
}

// Every top-level canvas is tried in turn until one has the whole path. Among same-named children
// only the first is followed, with no way back to the second. An empty path gives the first canvas
// itself.
SceneObject* ShippedScene::Find(std::string_view path) const {
    for (SceneObject* const canvas : SceneObject::TopLevel()) {
        if (!canvas->Get<Canvas>()) continue;
        SceneObject* at = canvas;
        std::string_view rest = path;
        while (at && !rest.empty()) {
            const std::string_view name = rest.substr(0, rest.find('/'));
            // "HUD/TopBar/Fly" gives "HUD" and leaves "TopBar/Fly". The last name is as long as
            // what is left, so the rest becomes empty and the loop ends.
            rest = name.size() < rest.size() ? rest.substr(name.size() + 1) : std::string_view();
            const auto& children = at->Children();
            const auto child = std::ranges::find_if(children, [&](const SceneObject* c) { return c->name == name; });
            at = child == children.end() ? nullptr : *child;
        }
        if (at) return at;
    }
    return nullptr;
}

bool ShippedScene::Loading() {
    const UITransition* const wipe = UITransition::Instance();
    return Scenes::IsLoading() || (wipe && wipe->IsBusy());
}

SceneState ShippedScene::State() const {
    SceneState state;
    auto& facts = state.facts;
    facts["scene"] = Scenes::ActiveName();
    facts["scene loading"] = Bool(Loading());
    for (const UIWindow* const window : SceneObject::FindAll<UIWindow>(Inactive::Include)) {
        // A window on its way in or out counts as up, so the fact turns to "no" only once the
        // closing animation is over.
        facts["window " + window->WindowId()] = Bool(window->IsOpen() || window->IsTransitioning());
    }
    if (const ConfirmationPopup* const popup = ConfirmationPopup::Instance()) {
        const UIWindow* const window = popup->_window;
        const Label* const title = popup->_titleText;
        // The title is read only while the popup is open, so the text of an earlier question does
        // not linger in the facts.
        facts["popup"] = window && window->IsOpen() && title ? title->Text() : std::string("closed");
    }
    const std::filesystem::path file = Application::DataFolder() / SettingsRepository::FileName;
    // The whole text of the file is the value: a setting changed in the window shows here only
    // once it is saved.
    facts["settings.json"] = std::filesystem::exists(file) ? Files::ReadText(file) : std::string("missing");
    if (const CommandConsole* const console = SceneObject::FindAny<CommandConsole>()) {
        facts["console open"] = Bool(console->IsOpen());
    }
    facts["links opened"] = std::to_string(linksOpened);
    facts["cursor captured"] = Bool(Input::IsCursorCaptured());
    AddWidgets(state);
    AddPlayer(state);
    return state;
}

}  // namespace rf
