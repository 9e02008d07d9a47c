/*
 * Turns device state into named actions whose handlers hear when a control is pressed, moved or
 * let go. An asset owns maps and a map owns actions; Enable, Disable and Update pass down that
 * chain to each action. On Update an enabled action samples its bindings through Input, compares
 * the result with the value it kept, and raises started, performed or canceled by its type. Update
 * therefore has to run after Input::BeginFrame to see the new frame. FromJson builds the same
 * structure from text and leaves the actions disabled until Enable is called.
 */
#include "platform/input/InputActionAsset.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "platform/core/Json.h"
#include "platform/input/Input.h"

namespace rf {
namespace {

/// The controls that a path can name, by the path's last part.
struct ControlName {
    // Matched exactly, case included, against what follows the slash: "leftShift" in
    // "<Keyboard>/leftShift".
    std::string_view name;
    Key key;
};

// clang-format off
constexpr std::array<ControlName, 12> namedKeys = {{
    {"space", Key::Space}, {"enter", Key::Return}, {"escape", Key::Escape}, {"tab", Key::Tab},
    {"upArrow", Key::Up}, {"downArrow", Key::Down}, {"leftArrow", Key::Left}, {"rightArrow", Key::Right},
    {"leftShift", Key::LeftShift}, {"rightShift", Key::RightShift}, {"leftCtrl", Key::LeftControl},
    {"rightCtrl", Key::RightControl},
}};
// clang-format on

std::optional<Key> KeyOf(std::string_view control) {
    // Relies on Key numbering the letters without gaps from A = 4: 'w' is 22 past 'a', which gives
    // 26, Key::W.
    if (control.size() == 1 && control[0] >= 'a' && control[0] <= 'z') return Key(int(Key::A) + (control[0] - 'a'));
    if (control.size() == 1 && control[0] >= '1' && control[0] <= '9') {
        return Key(int(Key::Digit1) + (control[0] - '1'));
    }
    // Zero can't share the arithmetic above, since Digit0 comes after Digit9 in Key and not before
    // Digit1.
    if (control == "0") return Key::Digit0;
    const auto found = std::ranges::find(namedKeys, control, &ControlName::name);
    return found == namedKeys.end() ? std::nullopt : std::optional(found->key);
}

/// The value of one path now: 0 or 1 for keys and buttons, the motion for the mouse's delta, -1 to 1 for sticks.
Vec2 Read(std::string_view path) {
    const size_t slash = path.find('/');
    // A path without a slash, or with an unknown device or control, reads as a control at rest and
    // raises no error.
    if (slash == std::string_view::npos) return {};
    const std::string_view device = path.substr(0, slash), control = path.substr(slash + 1);
    const auto pressed = [](bool held) { return Vec2(held ? 1.0f : 0.0f, 0.0f); };
    if (device == "<Keyboard>") {
        const std::optional<Key> key = KeyOf(control);
        // KeyHeld reports nothing during text entry, so a key action that is held then gets
        // canceled as if the key were released.
        return key ? pressed(Input::KeyHeld(*key)) : Vec2{};
    }
    if (device == "<Mouse>") {
        if (control == "leftButton") return pressed(Input::MouseHeld(MouseButton::Left));
        if (control == "rightButton") return pressed(Input::MouseHeld(MouseButton::Right));
        if (control == "middleButton") return pressed(Input::MouseHeld(MouseButton::Middle));
        // This is in pixels for the frame and not limited to 1, so in Sample a motion of 5 pixels
        // outweighs a fully tilted stick.
        if (control == "delta") return Input::MouseMotion();
    }
    if (device == "<Gamepad>" && Input::PadConnected()) {
        if (control == "leftStick") return {Input::PadValue(PadAxis::LeftX), Input::PadValue(PadAxis::LeftY)};
        if (control == "rightStick") return {Input::PadValue(PadAxis::RightX), Input::PadValue(PadAxis::RightY)};
        if (control == "leftStickPress") return pressed(Input::PadHeld(PadButton::LeftStick));
        if (control == "buttonSouth") return pressed(Input::PadHeld(PadButton::South));
    }
    return {};
}

float Magnitude(const Vec2& value) {
    return Length(value);
}

}  // namespace

void InputAction::Enable() {
    if (_enabled) return;
    // With _value at zero, a control that is already held differs at the next Update and is
    // reported as a fresh press. With the sample taken here, it equals _value and nothing is
    // raised.
    _enabled = true;
    // Without the check, a control held when the action is enabled is ignored until it changes.
    _value = _initialStateCheck ? Vec2{} : Sample();
    _phase = InputActionPhase::Waiting;
}

void InputAction::Disable() {
    if (!_enabled) return;
    // Cleared before the handlers run, so a handler that calls Disable again returns at once.
    _enabled = false;
    // A PassThrough action stays in Performed after its first change, so it gets its canceled
    // here, though Update raises none for that type.
    if (_phase == InputActionPhase::Started || _phase == InputActionPhase::Performed) {
        // Zeroed before Raise, so the canceled handlers read a control at rest.
        _value = {};
        Raise(canceled, InputActionPhase::Canceled);
    }
    _phase = InputActionPhase::Waiting;
}

Vec2 InputAction::Sample() const {
    // Of several bindings, the one actuated most wins.
    Vec2 best{};
    for (const InputBinding& binding : _bindings) {
        Vec2 value;
        if (binding.IsComposite()) {
            // Opposite keys cancel out: left and right together give x = 0. Only the first
            // component of each part counts, which is where Read puts the 0 or 1 of a key.
            value = {Read(binding.right).x - Read(binding.left).x, Read(binding.up).x - Read(binding.down).x};
            // Keeps diagonals from being faster than straight moves: up and right give (1, 1),
            // which becomes about (0.71, 0.71).
            if (Dot(value, value) > 1.0f) value = Normalized(value);
        } else {
            value = Read(binding.path);
        }
        // The comparison is strict, so the earlier binding wins a tie.
        if (Magnitude(value) > Magnitude(best)) best = value;
    }
    return best;
}

void InputAction::Raise(Event<const InputActionContext&>& event, InputActionPhase phase) {
    // Set before the event is raised, so a handler that asks the action for its Phase gets the one
    // in its context. The context lives on the stack for this call; a handler that needs it later
    // has to copy it.
    _phase = phase;
    const InputActionContext context{this, phase, _value};
    event.Raise(context);
}

void InputAction::Update() {
    if (!_enabled) return;
    const Vec2 sample = Sample();
    // Notifications come from changes: a stick held still at (0.5, 0) is performed once, not on
    // each frame.
    if (sample == _value) return;
    // The new value is stored before any handler runs, so ReadVector2 on the action agrees with
    // the context.
    const Vec2 previous = std::exchange(_value, sample);
    // A button counts as pressed above one half, the other types above zero. A button going from
    // 0.4 to 0.6 is a press, from 0.6 to 0.8 changes nothing, and from 0.8 to 0.5 is a release.
    const bool wasActive = _type == InputActionType::Button ? Magnitude(previous) > 0.5f : Magnitude(previous) > 0.0f;
    const bool active = _type == InputActionType::Button ? Magnitude(sample) > 0.5f : Magnitude(sample) > 0.0f;
    // Only what was started is canceled: a control held since before the enable is let go silently.
    const bool live = _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
    switch (_type) {
        case InputActionType::PassThrough: Raise(performed, InputActionPhase::Performed); break;
        case InputActionType::Button:
            if (active && !wasActive) {
                Raise(started, InputActionPhase::Started);
                Raise(performed, InputActionPhase::Performed);
            } else if (!active && wasActive && live) {
                Raise(canceled, InputActionPhase::Canceled);
            }
            break;
        case InputActionType::Value:
            // The first actuation raises started and then performed with the same value; later
            // changes raise performed alone. A stick held since before Enable skips started, but
            // its first change sets Performed, so its return to rest is then canceled.
            if (active && !wasActive) Raise(started, InputActionPhase::Started);
            if (active) {
                Raise(performed, InputActionPhase::Performed);
            } else if (wasActive && live) {
                Raise(canceled, InputActionPhase::Canceled);
            }
            break;
    }
}

InputAction& InputActionMap::AddAction(std::string name, InputActionType type, bool initialStateCheck) {
    // Actions are held by pointer, so the returned reference stays valid when _actions grows.
    // Names are not checked for duplicates; FindAction returns the first.
    return *_actions.emplace_back(std::make_unique<InputAction>(std::move(name), type, initialStateCheck));
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    const auto found = std::ranges::find_if(_actions, [&](const auto& action) { return action->Name() == name; });
    return found == _actions.end() ? nullptr : found->get();
}

bool InputActionMap::Enabled() const {
    // all_of is true for an empty range, so a map without actions has to be ruled out separately.
    return !_actions.empty() && std::ranges::all_of(_actions, &InputAction::Enabled);
}

void InputActionMap::Enable() {
    for (const auto& action : _actions) action->Enable();
}

void InputActionMap::Disable() {
    for (const auto& action : _actions) action->Disable();
}

void InputActionMap::Update() {
    // Handlers run inside this loop, so they must not add actions to this map.
    for (const auto& action : _actions) action->Update();
}

InputActionMap& InputActionAsset::AddMap(std::string name) {
    return *_maps.emplace_back(std::make_unique<InputActionMap>(std::move(name)));
}

InputActionMap* InputActionAsset::FindMap(std::string_view name) const {
    const auto found = std::ranges::find_if(_maps, [&](const auto& map) { return map->Name() == name; });
    return found == _maps.end() ? nullptr : found->get();
}

InputAction* InputActionAsset::FindAction(std::string_view path) const {
    const size_t slash = path.find('/');
    if (slash != std::string_view::npos) {
        const InputActionMap* const map = FindMap(path.substr(0, slash));
        // With a slash the search stays in the named map: an unknown map gives null, and the other
        // maps are not tried.
        return map ? map->FindAction(path.substr(slash + 1)) : nullptr;
    }
    // Maps are searched in the order they were added, so for a name used in two maps the first map
    // wins.
    for (const auto& map : _maps) {
        if (InputAction* const action = map->FindAction(path)) return action;
    }
    return nullptr;
}

std::pair<InputAction*, const InputBinding*> InputActionAsset::FindBinding(std::string_view nameOrPath) const {
    for (const auto& map : _maps) {
        for (const auto& action : map->Actions()) {
            for (const InputBinding& binding : action->Bindings()) {
                // The four parts of a composite are not compared, so a composite is found by its
                // name. The returned pointer refers into the action's vector and holds until
                // bindings are added or removed there.
                if (binding.name == nameOrPath || binding.path == nameOrPath) return {action.get(), &binding};
            }
        }
    }
    return {nullptr, nullptr};
}

void InputActionAsset::Enable() {
    for (const auto& map : _maps) map->Enable();
}

void InputActionAsset::Disable() {
    for (const auto& map : _maps) map->Disable();
}

void InputActionAsset::Update() {
    for (const auto& map : _maps) map->Update();
}

namespace {

// In the order of InputActionType, because ReadAction casts the index to the enum: "Button" is at
// 1, InputActionType::Button.
constexpr std::array<std::string_view, 3> typeNames = {"Value", "Button", "PassThrough"};

void ReadAction(const JsonValue& json, InputActionMap& map) {
    JsonObject object(json);
    std::string name, type = "Value";
    bool initialStateCheck = false;
    object.Required("name", name);
    object.Field("type", type);
    object.Field("initialStateCheck", initialStateCheck);
    const auto found = std::ranges::find(typeNames, type);
    if (found == typeNames.end()) object.Fail("unknown action type '" + type + "'");
    object.RejectUnread();
    map.AddAction(name, InputActionType(found - typeNames.begin()), initialStateCheck);
}

void ReadBinding(const JsonValue& json, InputActionMap& map) {
    JsonObject object(json);
    std::string actionName;
    object.Required("action", actionName);
    InputAction* const action = map.FindAction(actionName);
    // The code below dereferences action, so it relies on Fail not returning.
    if (!action) object.Fail("no action is named '" + actionName + "'");
    InputBinding binding;
    object.Field("name", binding.name);
    // When a composite is present, path is not read and stays empty, which is what IsComposite
    // tests.
    if (const std::optional<JsonValue> composite = object.Take("composite")) {
        JsonObject parts(*composite);
        parts.Required("up", binding.up);
        parts.Required("down", binding.down);
        parts.Required("left", binding.left);
        parts.Required("right", binding.right);
        parts.RejectUnread();
    } else {
        object.Required("path", binding.path);
    }
    object.RejectUnread();
    action->Bindings().push_back(std::move(binding));
}

}  // namespace

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text, const std::string& file) {
    auto asset = std::make_unique<InputActionAsset>();
    JsonValue::Parse(text, file, [&](const JsonValue& top) {
        JsonObject root(top);
        const std::optional<JsonValue> maps = root.Take("maps");
        if (!maps) root.Fail("the key 'maps' is missing");
        for (const JsonValue& mapJson : maps->AsArray()) {
            JsonObject object(mapJson);
            std::string name;
            object.Required("name", name);
            InputActionMap& map = asset->AddMap(name);
            // Actions are read before bindings whatever their order in the text, since ReadBinding
            // looks its action up in the map.
            if (const auto actions = object.Take("actions")) {
                for (const JsonValue& action : actions->AsArray()) ReadAction(action, map);
            }
            if (const auto bindings = object.Take("bindings")) {
                for (const JsonValue& binding : bindings->AsArray()) ReadBinding(binding, map);
            }
            object.RejectUnread();
        }
        root.RejectUnread();
    });
    return asset;
}

}  // namespace rf
