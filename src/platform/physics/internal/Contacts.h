#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <unordered_map>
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
        Contact forA;       ///< As the first collider sees it; the second's view is its mirror.
        uint32_t seen = 0;  ///< The last step in which the two touched.
        bool trigger = false;
        bool fresh = false;  ///< Not yet announced.
    };
    using Key = std::pair<uint64_t, uint64_t>;
    struct KeyHash {
        size_t operator()(const Key& key) const noexcept {
            return std::hash<uint64_t>{}(key.first * 0x9E3779B97F4A7C15ull ^ key.second);
        }
    };

    void Gather(const btPersistentManifold& manifold);
    static void Deliver(const Contact& contact, bool trigger, bool begins);
    static Contact Mirror(const Contact& contact);

    /// Looked up for every touching pair in every step; the events are put in the order of the pairs when told.
    std::unordered_map<Key, Pair, KeyHash> _pairs;
    uint32_t _step = 0;
};

}  // namespace rf::physics
