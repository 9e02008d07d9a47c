/*
 * Builds the input asset from embedded JSON, caches its map and actions, and connects receivers to
 * the action events. Construction resolves the names once, and later access goes through the
 * cached pointers, which the asset owns. Each receiver is listed with a token object that
 * identifies its subscriptions, so registering creates a token and unregistering uses it to remove
 * them all. Disposal ends this use: the pointers are cleared together with the asset.
 */
#include "gameplay/characters/harness/InputActions.h"

#include <algorithm>

namespace rf {
namespace {

// The action names here must match the constructor's lookups and the bindings' action fields.
// Movement has two composites, so WASD and the arrow keys drive the same action.
constexpr std::string_view json = R"({
  "maps": [{
    "name": "Player",
    "actions": [
      {"name": "Movement", "type": "Value", "initialStateCheck": true},
      {"name": "Jump", "type": "PassThrough"},
      {"name": "GrabLeft", "type": "Button"},
      {"name": "GrabRight", "type": "Button"},
      {"name": "PunchLeft", "type": "Button"},
      {"name": "PunchRight", "type": "Button"},
      {"name": "HorizontalLook", "type": "Value", "initialStateCheck": true}
    ],
    "bindings": [
      {"action": "Movement", "name": "WASD",
       "composite": {"up": "<Keyboard>/w", "down": "<Keyboard>/s", "left": "<Keyboard>/a", "right": "<Keyboard>/d"}},
      {"action": "Movement", "name": "Arrow Keys",
       "composite": {"up": "<Keyboard>/upArrow", "down": "<Keyboard>/downArrow",
                     "left": "<Keyboard>/leftArrow", "right": "<Keyboard>/rightArrow"}},
      {"action": "Jump", "path": "<Keyboard>/space"},
      {"action": "GrabLeft", "path": "<Mouse>/leftButton"},
      {"action": "GrabRight", "path": "<Mouse>/rightButton"},
      {"action": "PunchLeft", "path": "<Keyboard>/q"},
      {"action": "PunchRight", "path": "<Keyboard>/e"},
      {"action": "HorizontalLook", "path": "<Mouse>/delta"}
    ]
  }]
})";

/// One action's three notifications, to one receiver's handler.
using ActionHandler = void (InputActions::IPlayerActions::*)(const InputActionContext&);
using Listed = std::pair<InputActions::IPlayerActions*, std::unique_ptr<Object>>;

}  // namespace

InputActions::InputActions() : asset(InputActionAsset::FromJson(json, "InputActions")) {
    // Renaming the map or an action in the JSON requires the same change here.
    _player = asset->FindMap("Player");
    _movement = _player->FindAction("Movement");
    _jump = _player->FindAction("Jump");
    _grabLeft = _player->FindAction("GrabLeft");
    _grabRight = _player->FindAction("GrabRight");
    _punchLeft = _player->FindAction("PunchLeft");
    _punchRight = _player->FindAction("PunchRight");
    _horizontalLook = _player->FindAction("HorizontalLook");
}

InputActions::~InputActions() = default;

void InputActions::Dispose() {
    _playerCallbacks.clear();
    _player = nullptr;
    // These point into the asset and would dangle after the reset. Null is also what the accessors
    // test before they throw.
    _movement = _jump = _grabLeft = _grabRight = _punchLeft = _punchRight = _horizontalLook = nullptr;
    asset.reset();
}

bool InputActions::Contains(const InputAction* action) const {
    const std::vector<InputAction*> actions = Actions();
    // The null test comes first, and after disposal the list is empty, so the answer is false for
    // every action.
    return action && std::ranges::find(actions, action) != actions.end();
}

// The pointers are borrowed from the asset and stay usable only while it exists.
std::vector<InputAction*> InputActions::Actions() const {
    std::vector<InputAction*> actions;
    if (!asset) return actions;
    for (const auto& map : asset->Maps()) {
        for (const auto& action : map->Actions()) actions.push_back(action.get());
    }
    return actions;
}

namespace {

/// The seven pairs of action and handler, in declaration order.
template <class Visit>
void ForEachHandler(const InputActions::PlayerActions& player, Visit visit) {
    using Receiver = InputActions::IPlayerActions;
    // An action added to the receiver interface needs its pair here, since both subscribing and
    // unsubscribing walk this list.
    visit(player.Movement(), &Receiver::OnMovement);
    visit(player.Jump(), &Receiver::OnJump);
    visit(player.GrabLeft(), &Receiver::OnGrabLeft);
    visit(player.GrabRight(), &Receiver::OnGrabRight);
    visit(player.PunchLeft(), &Receiver::OnPunchLeft);
    visit(player.PunchRight(), &Receiver::OnPunchRight);
    visit(player.HorizontalLook(), &Receiver::OnHorizontalLook);
}

}  // namespace

void InputActions::PlayerActions::AddCallbacks(IPlayerActions* instance) const {
    auto& listed = _wrapper->_playerCallbacks;
    // Listing a receiver twice would make each event call its handler twice.
    if (!instance || std::ranges::find(listed, instance, &Listed::first) != listed.end()) return;
    // The token lives on the heap, so the reference stays good when the vector grows and moves its
    // entries.
    const Object& token = *listed.emplace_back(instance, std::make_unique<Object>()).second;
    ForEachHandler(*this, [&](InputAction& action, ActionHandler handler) {
        // Seven actions with three events each give 21 subscriptions per receiver, all under one
        // token.
        for (auto* event : {&action.started, &action.performed, &action.canceled}) {
            event->Subscribe(&token,
                             [instance, handler](const InputActionContext& context) { (instance->*handler)(context); });
        }
    });
}

// Does nothing for a receiver that is not listed.
void InputActions::PlayerActions::UnregisterCallbacks(IPlayerActions* instance) const {
    auto& listed = _wrapper->_playerCallbacks;
    const auto found = std::ranges::find(listed, instance, &Listed::first);
    if (found == listed.end()) return;
    ForEachHandler(*this, [&](InputAction& action, ActionHandler) {
        for (auto* event : {&action.started, &action.performed, &action.canceled}) {
            // The token's address is the key, so this must happen before the erase below destroys
            // it.
            event->UnsubscribeAll(found->second.get());
        }
    });
    listed.erase(found);
}

void InputActions::PlayerActions::RemoveCallbacks(IPlayerActions* instance) const {
    UnregisterCallbacks(instance);
}

// Each pass erases the front entry, so the loop ends with an empty list. Passing null therefore
// just removes every receiver.
void InputActions::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
    while (!_wrapper->_playerCallbacks.empty()) UnregisterCallbacks(_wrapper->_playerCallbacks.front().first);
    AddCallbacks(instance);
}

}  // namespace rf
