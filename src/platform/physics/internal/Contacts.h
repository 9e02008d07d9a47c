#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/Contact.h"

namespace rf::physics {

/// Follows which collider pairs touch, from one step to the next, and tells their listeners.
class ContactTracker {
public:
    /// After a step: reads Bullet's manifolds, then delivers the begins and the ends in the order of the pairs.
    void Update(btDispatcher& dispatcher);
    void Clear();

private:
    using Key = std::pair<uint64_t, uint64_t>;
    struct Pair {
        Contact forA;  ///< As the first collider sees it; the second's view is its mirror.
        bool trigger = false;
    };
    /// A place of the table, looked up for every touching pair in every step: what that needs is here alone.
    struct Slot {
        Key key{0, 0};       ///< Ids are never 0, so {0, 0} marks a free place.
        uint32_t seen = 0;   ///< The last step in which the two touched.
        uint32_t pair = 0;   ///< Its place in `_pairs`.
        bool fresh = false;  ///< Not yet announced.
    };

    void Gather(const btPersistentManifold& manifold);
    Slot& Find(const Key& key, bool& added);
    void Erase(const Key& key);
    void Grow();
    size_t Home(const Key& key) const;
    static void Deliver(const Contact& contact, bool trigger, bool begins);
    /// Whether delivering to this side would reach any listener.
    static bool Heard(const Collider* collider, const Rigidbody* body);
    static Contact Mirror(const Contact& contact);

    /// Open addressing with linear probing, a power of two long and at most half full: one look mostly finds a pair,
    /// and the sweep for the ends walks one array. The events are put in the order of the pairs when told.
    std::vector<Slot> _slots;
    size_t _used = 0;
    std::vector<Pair> _pairs;
    std::vector<uint32_t> _freePairs;
    uint32_t _step = 0;
};

}  // namespace rf::physics
