#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/math/Vector.h"

namespace rf {

/// How an action turns its controls into notifications.
enum class InputActionType : uint8_t {
    Value,        ///< Started when actuated, performed on each change, canceled back at rest.
    Button,       ///< Started and performed when pressed past half way, canceled when released.
    PassThrough,  ///< Performed on every change, rest included.
};

enum class InputActionPhase : uint8_t { Waiting, Started, Performed, Canceled };

class InputAction;

/// What a notification carries: the action, the phase and the value that caused it.
struct InputActionContext {
    const InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    Vec2 value{};

    float ReadFloat() const { return value.x; }
    Vec2 ReadVector2() const { return value; }
};

/// One control path, or a composite of four keys that makes a 2D vector.
struct InputBinding {
    std::string name;  ///< Optional, to find it by: "WASD".
    std::string path;  ///< "<Keyboard>/w", "<Mouse>/leftButton", "<Mouse>/delta"; empty for a composite.
    std::string up, down, left, right;
    bool IsComposite() const { return path.empty(); }
};

/// A named input, read from its bindings each time its map is updated.
class InputAction {
public:
    InputAction(std::string name, InputActionType type, bool initialStateCheck)
        : _name(std::move(name)), _type(type), _initialStateCheck(initialStateCheck) {}

    Event<const InputActionContext&> started, performed, canceled;

    const std::string& Name() const { return _name; }
    InputActionType Type() const { return _type; }
    std::vector<InputBinding>& Bindings() { return _bindings; }
    const std::vector<InputBinding>& Bindings() const { return _bindings; }

    bool Enabled() const { return _enabled; }
    void Enable();
    void Disable();

    /// The value as of the last update; a button or axis reads its first component.
    float ReadFloat() const { return _value.x; }
    Vec2 ReadVector2() const { return _value; }
    InputActionPhase Phase() const { return _phase; }

    /// Reads the devices and raises what changed. Once a frame, by the owner of the map.
    void Update();

private:
    Vec2 Sample() const;
    void Raise(Event<const InputActionContext&>& event, InputActionPhase phase);

    std::string _name;
    InputActionType _type;
    bool _initialStateCheck;
    std::vector<InputBinding> _bindings;
    Vec2 _value{};
    InputActionPhase _phase = InputActionPhase::Waiting;
    bool _enabled = false;
};

/// A named set of actions.
class InputActionMap {
public:
    explicit InputActionMap(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    InputAction& AddAction(std::string name, InputActionType type, bool initialStateCheck = false);
    /// Null when the map has no action of that name.
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return _actions; }

    bool Enabled() const;
    void Enable();
    void Disable();
    void Update();

private:
    std::string _name;
    std::vector<std::unique_ptr<InputAction>> _actions;
};

/// Maps of actions, made in code or read from JSON:
///
///     {"maps": [{"name": "Player",
///                "actions": [{"name": "Jump", "type": "Button"}],
///                "bindings": [{"action": "Jump", "path": "<Keyboard>/space"},
///                             {"action": "Move", "composite": {"up": "<Keyboard>/w", ...}}]}]}
class InputActionAsset {
public:
    /// Throws AssetError, naming `file` and the key, for text that does not describe maps.
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view text, const std::string& file);

    InputActionMap& AddMap(std::string name);
    InputActionMap* FindMap(std::string_view name) const;
    /// "Map/Action", or an action's name searched in every map.
    InputAction* FindAction(std::string_view path) const;
    /// The first binding of that name or path, with its action; nulls when there is none.
    std::pair<InputAction*, const InputBinding*> FindBinding(std::string_view nameOrPath) const;
    const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return _maps; }

    void Enable();
    void Disable();
    void Update();

private:
    std::vector<std::unique_ptr<InputActionMap>> _maps;
};

}  // namespace rf
