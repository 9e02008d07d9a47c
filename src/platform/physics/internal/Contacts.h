#pragma once

#include <btBulletCollisionCommon.h>

#include <map>
#include <utility>

#include "platform/physics/Contact.h"

namespace rf::physics {

/// Follows which collider pairs touch, from one step to the next, and tells their listeners.
class ContactTracker {
public:
    /// After a step: reads Bullet's manifolds, then delivers the begins and the ends in the order of the pairs.
    void Update(btDispatcher& dispatcher);
    void Clear() { _pairs.clear(); }

private:
    struct Pair {
        Contact forA;  ///< As the first collider sees it; the second's view is its mirror.
        bool trigger = false;
        bool seen = false;   ///< Touching in this step.
        bool fresh = false;  ///< Not yet announced.
    };
    using Key = std::pair<uint64_t, uint64_t>;

    void Gather(const btPersistentManifold& manifold);
    static void Deliver(const Contact& contact, bool trigger, bool begins);
    static Contact Mirror(const Contact& contact);

    std::map<Key, Pair> _pairs;
};

}  // namespace rf::physics
