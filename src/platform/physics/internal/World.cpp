#include "platform/physics/internal/World.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

#include "platform/core/Static.h"
#include "platform/physics/internal/Dispatcher.h"
#include "platform/physics/internal/DynamicsWorld.h"
#include "platform/physics/internal/Solver.h"
#include "platform/scene/SceneObject.h"

namespace rf::physics {
namespace {

struct Holder {
    std::unique_ptr<World> world;
};
Static<Holder> holder;
World* alive = nullptr;

const Collider* ColliderOfObject(const btCollisionObject& object) {
    return object.getCollisionShape()->isCompound() ? nullptr : ColliderOf(object.getCollisionShape());
}

/// Asked of every pair of parts whose bounds meet, in every step, while the world is in line with the scene.
/// Parts of one body never meet here (a body's own triggers are kept out whole), so a shape's layer decides
/// unless the collider has pairs to ignore: then its state is read.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    if (!alive) return true;
    const int first = a->getUserIndex(), second = b->getUserIndex();
    if (first >= 0 && second >= 0) return alive->LayersCollide(first, second);
    const ColliderState* one = StateOf(a);
    const ColliderState* other = StateOf(b);
    return !one || !other || alive->MayTouch(*one, *other);
}

/// Pairs of whole objects: those with one collider each are judged here, compounds child by child.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask)) {
            return false;
        }
        const auto* first = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* second = static_cast<const btCollisionObject*>(b->m_clientObject);
        if (first->getUserIndex() == 1 && second->getUserIndex() == 1) return true;
        const Collider* one = ColliderOfObject(*first);
        const Collider* other = ColliderOfObject(*second);
        if (one && other) return !alive || alive->MayTouch(*one, *other);
        // A body's compound against a trigger or a static: the body's own triggers stay out.
        const Collider* single = one ? one : other;
        const btCollisionObject* compound = one ? second : first;
        return !single || compound->getUserIndex() != 1 ||
               single->AttachedBody() != &static_cast<const BodyState*>(compound->getUserPointer())->body;
    }
};
PairFilter pairFilter;

}  // namespace

World::World() {
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<Dispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<Solver>();
    _dynamics =
        std::make_unique<DynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _configuration.get());
    _dynamics->setGravity(gravity);
    _dynamics->setForceUpdateAllAabbs(false);
    _dynamics->getSolverInfo().m_numIterations = 10;
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    _layerMasks.fill(~0u);
    alive = this;
    FilterParts();
}

World::~World() {
    alive = nullptr;
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
    // Components may outlive the world; they must find nothing of theirs in it.
    for (int i = _dynamics->getNumConstraints() - 1; i >= 0; --i)
        _dynamics->removeConstraint(_dynamics->getConstraint(i));
    auto& objects = _dynamics->getCollisionObjectArray();
    for (int i = objects.size() - 1; i >= 0; --i) _dynamics->removeCollisionObject(objects[i]);
}

World& World::Get() {
    if (!holder->world) holder->world = std::make_unique<World>();
    return *holder->world;
}

World* World::IfAlive() {
    return alive;
}

void World::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= 32 || b >= 32) return;
    const auto set = [&](int row, int column) {
        uint32_t& mask = _layerMasks[static_cast<size_t>(row)];
        mask = collide ? mask | 1u << column : mask & ~(1u << column);
    };
    set(a, b);
    set(b, a);
    FilterParts();
    // Pairs that touch already must be judged again.
    auto& objects = _dynamics->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) Refilter(*objects[i]);
}

bool World::MayTouch(const Collider& a, const Collider& b) const {
    if (!LayersCollide(a.Owner().Layer(), b.Owner().Layer())) return false;
    const Rigidbody* body = a.AttachedBody();
    if (body && body == b.AttachedBody()) return false;
    const ColliderState* state = a._state.get();
    return !state || std::ranges::find(state->ignored, b.Id()) == state->ignored.end();
}

bool World::MayTouch(const ColliderState& a, const ColliderState& b) const {
    if (!LayersCollide(a.layer, b.layer)) return false;
    if (a.body && a.body == b.body) return false;
    return a.ignored.empty() || std::ranges::find(a.ignored, b.id) == a.ignored.end();
}

void World::Ignore(ColliderState& a, ColliderState& b, bool ignore) {
    for (auto [one, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        std::erase(one->ignored, other->collider.Id());
        if (ignore) one->ignored.push_back(other->collider.Id());
    }
    if (ignore) _ignoring = true;
    FilterParts();
    MarkDirty(a, filterDirty);
    MarkDirty(b, filterDirty);
}

void World::FilterParts() {
    // While every layer meets every other and no pair is ignored, every pair of parts is let through: Bullet is
    // spared the question. Once a pair was ignored, it is asked for good.
    const bool filtering = _ignoring || std::ranges::any_of(_layerMasks, [](uint32_t mask) { return mask != ~0u; });
    gCompoundChildShapePairCallback = filtering ? ChildPairAllowed : nullptr;
    gCompoundCompoundChildShapePairCallback = filtering ? ChildPairAllowed : nullptr;
}

void World::Refilter(btCollisionObject& object) {
    if (object.getBroadphaseHandle()) {
        _broadphase->getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(), _dispatcher.get());
    }
}

namespace {

/// Bullet's broadphase holds the bodies, their triggers, and the static colliders that bodies are near.
struct Gather final : btBroadphaseRayCallback {
    std::vector<btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

/// The moved colliders among what the broadphase found; the static ones come from the grid.
void VisitMoved(const Gather& gather, const Bounds* box, const std::function<void(ColliderState&)>& visit) {
    for (btCollisionObject* object : gather.found) {
        if (object->getUserIndex() == 1) {
            for (ColliderState* collider : static_cast<BodyState*>(object->getUserPointer())->colliders) {
                if (!box || collider->WorldBounds().Intersects(*box)) visit(*collider);
            }
        } else if (auto* state = static_cast<ColliderState*>(object->getUserPointer()); state && state->body) {
            visit(*state);
        }
    }
}

}  // namespace

void World::ForEachNear(const Bounds& box, const std::function<void(ColliderState&)>& visit) {
    _grid.Query(box, [&](ColliderState& state) {
        if (!state.body) visit(state);
    });
    Gather gather;
    _broadphase->aabbTest(ToBullet(box.min), ToBullet(box.max), gather);
    VisitMoved(gather, &box, visit);
}

void World::ForEachAlong(const Vec3& from, const Vec3& to, const std::function<void(ColliderState&)>& visit) {
    _grid.QuerySegment(from, to, [&](ColliderState& state) {
        if (!state.body) visit(state);
    });
    const btVector3 start = ToBullet(from), end = ToBullet(to);
    if ((end - start).length2() <= 0.0f) return;
    const btVector3 direction = (end - start).normalized();
    Gather gather;
    for (int i = 0; i < 3; ++i) {
        gather.m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
        gather.m_signs[i] = gather.m_rayDirectionInverse[i] < 0.0f;
    }
    gather.m_lambda_max = direction.dot(end - start);
    _broadphase->rayTest(start, end, gather);
    VisitMoved(gather, nullptr, visit);
}

}  // namespace rf::physics
