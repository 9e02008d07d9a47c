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
    /// What a step reads and writes of every touching pair, beside the pair in `_pairs`: the sweep for the ends walks
    /// these alone, and a manifold that remembers its pair goes straight here.
    struct Mark {
        Key key{0, 0};        ///< Ids are never 0, so {0, 0} marks a free place.
        uint32_t seen = 0;    ///< The last step in which the two touched.
        uint32_t serial = 0;  ///< Rises whenever the place is freed, so that what a manifold remembers of it lapses.
        int part0 = -1;       ///< The parts of the point that a manifold last found this pair by.
        int part1 = -1;
        bool fresh = false;  ///< Not yet announced.
    };
    /// A place of the table: the key and where its pair lies.
    struct Slot {
        Key key{0, 0};
        uint32_t pair = 0;
    };
    struct Event {
        Key key;
        Pair pair;
        bool begins;
    };

    void Gather(btPersistentManifold& manifold);
    /// The pair that the manifold remembers for a point with these parts, if it still stands: -1 if none.
    int Remembered(const btPersistentManifold& manifold, const btManifoldPoint& point) const;
    static void Remember(btPersistentManifold& manifold, uint32_t pair, uint32_t serial, bool onePair);
    uint32_t Find(const Key& key, bool& added);
    void Erase(const Key& key);
    void Grow();
    size_t Home(const Key& key) const;
    static void Deliver(const Contact& contact, bool trigger, bool begins);
    /// Whether delivering to this side would reach any listener.
    static bool Heard(const Collider* collider, const Rigidbody* body);
    static Contact Mirror(const Contact& contact);

    /// Open addressing with linear probing, a power of two long and at most half full: one look mostly finds a pair.
    /// The events are put in the order of the pairs when told.
    std::vector<Slot> _slots;
    size_t _used = 0;
    std::vector<Pair> _pairs;
    std::vector<Mark> _marks;  ///< One for each of `_pairs`.
    std::vector<uint32_t> _freePairs;
    std::vector<Event> _events;  ///< Kept between steps for its room.
    uint32_t _step = 0;
};

}  // namespace rf::physics
