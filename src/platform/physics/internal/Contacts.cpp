#include "platform/physics/internal/Contacts.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/physics/internal/State.h"
#include "platform/scene/SceneObject.h"

namespace rf::physics {
namespace {

/// Points farther apart than this are only near; Bullet keeps them to act on them early.
constexpr float touching = 0.001f;

/// Bullet zeroes a new manifold's two companion ids and reads them no more. Ours hold the pair that the manifold last
/// named, as its place plus one and that place's serial, with this bit set where every point names that pair.
constexpr int onePairBit = 1 << 30;

/// A body lists its solid colliders and their ids in its compound's order, which spares a look at the compound's child
/// and at its shape; null where it cannot tell.
const BodyState* ListingBody(const btCollisionObject& object, int index) {
    if (object.getUserIndex() != 1) return nullptr;
    const auto& body = *static_cast<const BodyState*>(object.getUserPointer());
    if (!body.inCompoundOrder) return nullptr;
    // A body that Bullet holds by its one collider's shape names that collider at every point.
    if (body.sole) return &body;
    return index >= 0 && static_cast<size_t>(index) < body.colliderIds.size() ? &body : nullptr;
}

size_t ListedAt(const BodyState& body, int index) {
    return body.sole ? 0 : static_cast<size_t>(index);
}

ColliderState* ColliderAt(const btCollisionObject& object, int index) {
    if (const BodyState* body = ListingBody(object, index)) return body->colliders[ListedAt(*body, index)];
    // A static collider's or a trigger's own object holds its shape alone.
    if (object.getUserIndex() == 2) return static_cast<ColliderState*>(object.getUserPointer());
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(*shape);
        return index >= 0 && index < compound.getNumChildShapes() ? StateOf(compound.getChildShape(index)) : nullptr;
    }
    return StateOf(shape);
}

/// The id of the collider at `index` of the object, 0 for none. Its state is found on the way unless the body's list
/// of ids tells the id alone, which is all that a pair seen before needs.
uint64_t IdAt(const btCollisionObject& object, int index, ColliderState*& state) {
    if (const BodyState* body = ListingBody(object, index)) return body->colliderIds[ListedAt(*body, index)];
    state = ColliderAt(object, index);
    return state ? state->id : 0;
}

/// Whether Bullet holds a compound for the object, told from our own records where they can tell it: the shapes lie
/// elsewhere in memory.
bool HoldsCompound(const btCollisionObject& object) {
    if (object.getUserIndex() == 2) return false;
    if (object.getUserIndex() == 1) {
        const auto& body = *static_cast<const BodyState*>(object.getUserPointer());
        if (body.inCompoundOrder) return !body.sole;
    }
    return object.getCollisionShape()->isCompound();
}

btVector3 VelocityBefore(const btCollisionObject& object) {
    if (object.getUserIndex() != 1) return {0, 0, 0};
    return static_cast<const BodyState*>(object.getUserPointer())->velocityBefore;
}

bool Listens(const SceneObject& object) {
    return object.Get<ContactListener>() != nullptr;
}

void Notify(SceneObject& object, const Contact& contact, bool trigger, bool begins) {
    // Most objects have no listener: they are asked once, and nothing is copied for them.
    if (!Listens(object)) return;
    for (ContactListener* listener : object.GetAll<ContactListener>()) {
        const auto* component = dynamic_cast<const Component*>(listener);
        if (!component || !component->IsActiveAndEnabled()) continue;
        if (trigger) {
            begins ? listener->OnTriggerBegin(contact.otherCollider) : listener->OnTriggerEnd(contact.otherCollider);
        } else {
            begins ? listener->OnContactBegin(contact) : listener->OnContactEnd(contact);
        }
    }
}

}  // namespace

void ContactTracker::Gather(btPersistentManifold& manifold) {
    const btCollisionObject& a = *manifold.getBody0();
    const btCollisionObject& b = *manifold.getBody1();
    // A pair that is only seen again needs no more than one look; the points of a manifold mostly share their parts.
    Key last{0, 0};
    int lastIndex0 = 0, lastIndex1 = 0;
    bool repeat = false;
    // Between two shapes that are no compounds every point names the same two colliders. Asked only off the quick
    // path, since it reads both objects.
    int onePair = -1;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        // The parts first: a point of a pair already seen is passed by without reading how near it is.
        if (repeat && point.m_index0 == lastIndex0 && point.m_index1 == lastIndex1) continue;
        if (point.getDistance() > touching && point.getAppliedImpulse() <= 0.0f) continue;
        // A pair that the manifold named before: neither its objects nor the table need be read.
        if (const int known = Remembered(manifold, point); known >= 0) {
            Mark& mark = _marks[static_cast<size_t>(known)];
            mark.seen = _step;
            if (manifold.m_companionIdA & onePairBit) return;
            last = mark.key;
            lastIndex0 = point.m_index0;
            lastIndex1 = point.m_index1;
            repeat = true;
            continue;
        }
        if (onePair < 0) onePair = !HoldsCompound(a) && !HoldsCompound(b);
        ColliderState* first = nullptr;
        ColliderState* second = nullptr;
        const uint64_t one = IdAt(a, point.m_index0, first), other = IdAt(b, point.m_index1, second);
        if (one == 0 || other == 0) continue;
        const bool swapped = one > other;
        const Key key = swapped ? Key{other, one} : Key{one, other};
        if (key == last) continue;
        bool added = false;
        const uint32_t at = Find(key, added);
        Mark& mark = _marks[at];
        if (!added && !mark.fresh) {
            mark.seen = _step;
            mark.part0 = point.m_index0;
            mark.part1 = point.m_index1;
            Remember(manifold, at, mark.serial, onePair == 1);
            if (onePair == 1) return;
            last = key;
            lastIndex0 = point.m_index0;
            lastIndex1 = point.m_index1;
            repeat = true;
            continue;
        }
        // Only a beginning contact is told in full, so only it gathers its points.
        if (!first) first = ColliderAt(a, point.m_index0);
        if (!second) second = ColliderAt(b, point.m_index1);
        if (swapped) std::swap(first, second);
        Pair& pair = _pairs[at];
        Contact& contact = pair.forA;
        if (added) {
            mark.fresh = true;
            pair.trigger = first->IsTrigger() || second->IsTrigger();
            contact.collider = &first->collider;
            contact.otherCollider = &second->collider;
            contact.body = first->collider.AttachedBody();
            contact.otherBody = second->collider.AttachedBody();
            const btVector3 relative = VelocityBefore(b) - VelocityBefore(a);
            contact.relativeVelocity = FromBullet(swapped ? -relative : relative);
        }
        mark.seen = _step;
        const float sign = swapped ? -1.0f : 1.0f;
        const btVector3 normal = point.m_normalWorldOnB * sign;
        const btVector3 impulse = (point.m_normalWorldOnB * point.getAppliedImpulse() +
                                   point.m_lateralFrictionDir1 * point.m_appliedImpulseLateral1 +
                                   point.m_lateralFrictionDir2 * point.m_appliedImpulseLateral2) *
                                  sign;
        const btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
        contact.points.push_back({FromBullet(middle), FromBullet(normal), point.getDistance()});
        contact.impulse += FromBullet(impulse);
    }
}

int ContactTracker::Remembered(const btPersistentManifold& manifold, const btManifoldPoint& point) const {
    const int at = (manifold.m_companionIdA & ~onePairBit) - 1;
    if (at < 0 || static_cast<size_t>(at) >= _marks.size()) return -1;
    const Mark& mark = _marks[static_cast<size_t>(at)];
    // A place freed since has another serial; a pair found again this step is still gathering its points.
    if (static_cast<uint32_t>(manifold.m_companionIdB) != mark.serial || mark.fresh) return -1;
    const bool sameParts = point.m_index0 == mark.part0 && point.m_index1 == mark.part1;
    return manifold.m_companionIdA & onePairBit || sameParts ? at : -1;
}

void ContactTracker::Remember(btPersistentManifold& manifold, uint32_t pair, uint32_t serial, bool onePair) {
    if (pair + 1 >= static_cast<uint32_t>(onePairBit)) return;
    manifold.m_companionIdA = static_cast<int>(pair + 1) | (onePair ? onePairBit : 0);
    manifold.m_companionIdB = static_cast<int>(serial);
}

void ContactTracker::Update(btDispatcher& dispatcher) {
    ++_step;
    // The manifolds were last read by the solver, and most have left the nearest caches since: each is asked for a few
    // ahead of its turn.
    btPersistentManifold* const* const manifolds = dispatcher.getInternalManifoldPointer();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        if (i + prefetchAhead < count) Prefetch(*manifolds[i + prefetchAhead]);
        Gather(*manifolds[i]);
    }

    // Listeners may change anything, this tracker too, and may even step the world again: the events are settled
    // first, in a list of their own.
    std::vector<Event> events = std::exchange(_events, {});
    for (size_t at = 0; at < _marks.size(); ++at) {
        Mark& mark = _marks[at];
        if (mark.key.first == 0) continue;
        Pair& pair = _pairs[at];
        if (mark.seen != _step) {
            pair.forA.points.clear();
            pair.forA.impulse = {};
            events.push_back({mark.key, std::exchange(pair, {}), false});
            continue;
        }
        if (std::exchange(mark.fresh, false)) {
            // Its points are told once, as it begins; the pair keeps its colliders for the end.
            std::vector<ContactPoint> points = std::exchange(pair.forA.points, {});
            events.push_back({mark.key, pair, true});
            events.back().pair.forA.points = std::move(points);
        }
    }
    // Erased only after the sweep, which a place moved back by an erasure could otherwise skip.
    for (const Event& event : events) {
        if (!event.begins) Erase(event.key);
    }
    std::ranges::sort(events, {}, &Event::key);
    for (const Event& event : events) {
        Deliver(event.pair.forA, event.pair.trigger, event.begins);
        // Most colliders have no listener; their side of the contact is not made.
        if (Heard(event.pair.forA.otherCollider, event.pair.forA.otherBody)) {
            Deliver(Mirror(event.pair.forA), event.pair.trigger, event.begins);
        }
    }
    events.clear();
    if (events.capacity() > _events.capacity()) _events = std::move(events);
}

void ContactTracker::Clear() {
    _slots.clear();
    _used = 0;
    // The places stay, all free, so that what the manifolds remember of them lapses.
    _freePairs.clear();
    for (uint32_t at = 0; at < _marks.size(); ++at) {
        _pairs[at] = {};
        _marks[at] = Mark{.serial = _marks[at].serial + 1};
        _freePairs.push_back(at);
    }
}

size_t ContactTracker::Home(const Key& key) const {
    const uint64_t mixed = (key.first * 0x9E3779B97F4A7C15ull ^ key.second) * 0xBF58476D1CE4E5B9ull;
    return static_cast<size_t>(mixed >> 32) & (_slots.size() - 1);
}

uint32_t ContactTracker::Find(const Key& key, bool& added) {
    if (2 * (_used + 1) > _slots.size()) Grow();
    for (size_t at = Home(key);; at = (at + 1) & (_slots.size() - 1)) {
        Slot& slot = _slots[at];
        if (slot.key == key) return slot.pair;
        if (slot.key.first != 0) continue;
        added = true;
        ++_used;
        uint32_t pair = 0;
        if (_freePairs.empty()) {
            pair = static_cast<uint32_t>(_pairs.size());
            _pairs.emplace_back();
            _marks.emplace_back();
        } else {
            pair = _freePairs.back();
            _freePairs.pop_back();
        }
        slot = {key, pair};
        Mark& mark = _marks[pair];
        mark = Mark{.key = key, .serial = mark.serial};
        return pair;
    }
}

/// Removes a key, frees its pair, and moves back the keys after it that would no longer be found past the hole.
void ContactTracker::Erase(const Key& key) {
    const size_t mask = _slots.size() - 1;
    size_t hole = Home(key);
    while (_slots[hole].key != key) hole = (hole + 1) & mask;
    const uint32_t pair = _slots[hole].pair;
    for (size_t at = (hole + 1) & mask; _slots[at].key.first != 0; at = (at + 1) & mask) {
        const size_t home = Home(_slots[at].key);
        // It may fill the hole unless its home lies after the hole, up to where it stands.
        if (((at - home) & mask) >= ((at - hole) & mask)) {
            _slots[hole] = _slots[at];
            hole = at;
        }
    }
    _slots[hole] = {};
    --_used;
    _marks[pair] = Mark{.serial = _marks[pair].serial + 1};
    _freePairs.push_back(pair);
}

void ContactTracker::Grow() {
    std::vector<Slot> old = std::exchange(_slots, std::vector<Slot>(std::max<size_t>(64, _slots.size() * 2)));
    for (const Slot& slot : old) {
        if (slot.key.first == 0) continue;
        size_t at = Home(slot.key);
        while (_slots[at].key.first != 0) at = (at + 1) & (_slots.size() - 1);
        _slots[at] = slot;
    }
}

Contact ContactTracker::Mirror(const Contact& contact) {
    Contact mirror{contact.otherCollider, contact.collider, contact.otherBody,        contact.body,
                   contact.points,        -contact.impulse, -contact.relativeVelocity};
    for (ContactPoint& point : mirror.points) point.normal = -point.normal;
    return mirror;
}

bool ContactTracker::Heard(const Collider* collider, const Rigidbody* body) {
    if (!collider) return false;
    const SceneObject& own = collider->Owner();
    if (Listens(own)) return true;
    if (body) return &body->Owner() != &own && Listens(body->Owner());
    for (const SceneObject* above = own.Parent(); above; above = above->Parent()) {
        if (Listens(*above)) return true;
    }
    return false;
}

void ContactTracker::Deliver(const Contact& contact, bool trigger, bool begins) {
    Collider* const collider = contact.collider;
    if (!collider) return;
    SceneObject& own = collider->Owner();
    Notify(own, contact, trigger, begins);
    if (Rigidbody* const body = contact.body) {
        if (&body->Owner() != &own) Notify(body->Owner(), contact, trigger, begins);
        return;
    }
    if (Listens(own)) return;
    for (SceneObject* above = own.Parent(); above; above = above->Parent()) {
        if (!Listens(*above)) continue;
        Notify(*above, contact, trigger, begins);
        return;
    }
}

}  // namespace rf::physics
