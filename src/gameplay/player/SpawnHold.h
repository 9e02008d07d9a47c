#pragma once

#include <unordered_set>

#include "platform/core/Static.h"
#include "platform/physics/Rigidbody.h"

namespace rf {

/// The bodies that spawning holds kinematic until their colliders are ready. Whoever changes such a body's
/// kinematic flag for a while (a grab) must not take the hold for the body's own state, or it would freeze the
/// body for good when it restores it.
namespace SpawnHold {

inline Static<std::unordered_set<uint64_t>> held;

inline void Begin(const Rigidbody& body) {
    held->insert(body.Id());
}
inline void End(const Rigidbody& body) {
    held->erase(body.Id());
}
inline bool IsHeld(const Rigidbody& body) {
    return held->contains(body.Id());
}

}  // namespace SpawnHold
}  // namespace rf
