/*
 * Makes itself the input manager's current listener on start, then logs the state inherited from
 * its base on each update. Without a manager it stays unregistered and logs whatever values it
 * already holds.
 */
#include "gameplay/characters/harness/DummyInputListener.h"

#include "gameplay/characters/harness/InputManager.h"

namespace rf {

void DummyInputListener::OnStart() {
    if (InputManager* const manager = InputManager::Instance()) manager->currentListener = this;
}

void DummyInputListener::OnUpdate() {
    // Taking the type of the object itself makes a derived listener log under its own name.
    const std::string name = TypeName(typeid(*this));
    Log::Info("{} :: Movement: {}", name, fmt::format("({:.2f}, {:.2f})", _movementAxis.x, _movementAxis.y));
    Log::Info("{} :: Aim: {}", name, _aimAxis.y);
    Log::Info("{} :: Jump Value: {}", name, _jumpValue);
    Log::Info("{} :: GrabLeft Value: {}", name, _grabLeftValue);
    Log::Info("{} :: GrabRight Value: {}", name, _grabRightValue);
    Log::Info("{} :: PunchLeft Value: {}", name, _punchLeftValue ? "True" : "False");
    Log::Info("{} :: PunchRight Value: {}", name, _punchRightValue ? "True" : "False");
}

}  // namespace rf
