#include "platform/physics/internal/DynamicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>

#include "platform/core/Static.h"
#include "platform/tasks/Jobs.h"

namespace rf::physics {
namespace {

/// The island a joint is solved with: its first body's, unless that one is static or kinematic.
int IslandOf(const btTypedConstraint* constraint) {
    const int first = constraint->getRigidBodyA().getIslandTag();
    return first >= 0 ? first : constraint->getRigidBodyB().getIslandTag();
}

/// Bullet's own order of the joints, which its quicksort turns into the same list from the same one.
struct ByIsland {
    bool operator()(const btTypedConstraint* a, const btTypedConstraint* b) const { return IslandOf(a) < IslandOf(b); }
};

/// What a batch costs to solve, roughly: a manifold holds several contact rows, a joint several rows of its own.
int WorkOf(int bodies, int manifolds, int constraints) {
    return bodies + 4 * manifolds + 8 * constraints;
}

size_t At(int index) {
    return static_cast<size_t>(index);
}

}  // namespace

constexpr int defaultSpreadWork = 200;
int DynamicsWorld::spreadWork = defaultSpreadWork;
bool DynamicsWorld::bulletSolve = false;

namespace {
const ResetHook resetSolve([] {
    DynamicsWorld::spreadWork = defaultSpreadWork;
    DynamicsWorld::bulletSolve = false;
});
}  // namespace

/// Walks the islands as Bullet does and packs them into batches by its rule: an island joins the open batch, which
/// closes once its manifolds and joints outnumber the solver's minimum batch size; what is left at the end is the last.
class DynamicsWorld::Packer final : public btSimulationIslandManager::IslandCallback {
public:
    Packer(DynamicsWorld& world, const btContactSolverInfo& info) : _world(world), _info(info) {
        const auto& sorted = world.m_sortedConstraints;
        _islands.resize(At(sorted.size()));
        for (int i = 0; i < sorted.size(); ++i) _islands[At(i)] = IslandOf(sorted[i]);
        Open();
    }

    void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                       int islandId) override {
        _world._bodies.insert(_world._bodies.end(), bodies, bodies + numBodies);
        _world._manifolds.insert(_world._manifolds.end(), manifolds, manifolds + numManifolds);
        // The island's joints lie together in the sorted list.
        const auto [first, last] = std::equal_range(_islands.begin(), _islands.end(), islandId);
        for (auto i = first; i != last; ++i) {
            _world._constraints.push_back(_world.m_sortedConstraints[static_cast<int>(i - _islands.begin())]);
        }
        const Batch& open = _world._batches.back();
        const auto held =
            std::ssize(_world._manifolds) - open.manifolds + std::ssize(_world._constraints) - open.constraints;
        if (_info.m_minimumSolverBatchSize <= 1 || held > _info.m_minimumSolverBatchSize) Close();
    }

    /// Solves nothing that holds nothing.
    void Finish() {
        Close();
        _world._batches.pop_back();
    }

private:
    void Open() {
        _world._batches.push_back({static_cast<int>(_world._bodies.size()), static_cast<int>(_world._manifolds.size()),
                                   static_cast<int>(_world._constraints.size())});
    }

    void Close() {
        Batch& batch = _world._batches.back();
        batch.bodyCount = static_cast<int>(_world._bodies.size()) - batch.bodies;
        batch.manifoldCount = static_cast<int>(_world._manifolds.size()) - batch.manifolds;
        batch.constraintCount = static_cast<int>(_world._constraints.size()) - batch.constraints;
        batch.chain = static_cast<int>(_world._batches.size()) - 1;
        if (batch.bodyCount + batch.manifoldCount + batch.constraintCount == 0) _world._batches.pop_back();
        Open();
    }

    DynamicsWorld& _world;
    const btContactSolverInfo& _info;
    std::vector<int> _islands;  ///< The island of each sorted joint.
};

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, Solver* solver,
                             btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), _solver(*solver) {}

void DynamicsWorld::solveConstraints(btContactSolverInfo& info) {
    _spread = false;
    _batches.clear();
    // Unsplit, the whole world is one call, with nothing to spread.
    if (bulletSolve || !m_islandManager->getSplitIslands() || m_constraintSolver != &_solver) {
        btDiscreteDynamicsWorld::solveConstraints(info);
        return;
    }
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    Pack(info);
    _spread = _batches.size() > 1 && Jobs::WorkerCount() > 0 && !getDebugDrawer() && Chain();
    if (!_spread) {
        for (const Batch& batch : _batches) Solve(_solver, batch, info);
    } else {
        const auto solveChain = [&](int chain) {
            const auto solver = _spares.Take();
            for (int i = _chainStarts[At(chain)]; i < _chainStarts[At(chain + 1)]; ++i) {
                Solve(*solver, _batches[At(_order[At(i)])], info);
            }
        };
        // Workers begin at once: this thread would take the costliest chain before it called one.
        JobHandle job = Jobs::ParallelFor(static_cast<int>(_chainStarts.size()) - 1, 1, solveChain);
        job.Start();
        job.Complete();
    }
    m_constraintSolver->allSolved(info, getDebugDrawer());
}

void DynamicsWorld::Pack(const btContactSolverInfo& info) {
    _bodies.clear();
    _manifolds.clear();
    _constraints.clear();
    _batches.clear();
    m_sortedConstraints.resize(m_constraints.size());
    for (int i = 0; i < m_constraints.size(); ++i) m_sortedConstraints[i] = m_constraints[i];
    m_sortedConstraints.quickSort(ByIsland());
    Packer packer(*this, info);
    m_islandManager->buildAndProcessIslands(getDispatcher(), getCollisionWorld(), &packer);
    packer.Finish();
}

int DynamicsWorld::ChainOf(int batch) {
    int root = batch;
    while (_batches[At(root)].chain != root) root = _batches[At(root)].chain;
    while (batch != root) batch = std::exchange(_batches[At(batch)].chain, root);
    return root;
}

bool DynamicsWorld::Chain() {
    const int objects = getNumCollisionObjects();
    _owner.assign(At(objects), -1);
    const auto reach = [&](const btCollisionObject& object, int batch, bool listed) {
        // Beyond the bodies it is given, the solver writes to those that it gives a solver body: the moving and the
        // kinematic ones. A kinematic body may touch several islands.
        const btRigidBody* rigid = btRigidBody::upcast(&object);
        if (!listed && (!rigid || (rigid->getInvMass() == 0.0f && !rigid->isKinematicObject()))) return true;
        const int index = object.getWorldArrayIndex();
        if (index < 0 || index >= objects || getCollisionObjectArray()[index] != &object) return false;
        int& owner = _owner[At(index)];
        if (owner >= 0) {
            const int a = ChainOf(owner), b = ChainOf(batch);
            if (a != b) _batches[At(std::max(a, b))].chain = std::min(a, b);
        }
        owner = batch;
        return true;
    };
    const int count = static_cast<int>(_batches.size());
    for (int b = 0; b < count; ++b) {
        const Batch& batch = _batches[At(b)];
        for (int i = batch.bodies; i < batch.bodies + batch.bodyCount; ++i) {
            if (!reach(*_bodies[At(i)], b, true)) return false;
        }
        for (int i = batch.manifolds; i < batch.manifolds + batch.manifoldCount; ++i) {
            const btPersistentManifold& manifold = *_manifolds[At(i)];
            if (!reach(*manifold.getBody0(), b, false) || !reach(*manifold.getBody1(), b, false)) return false;
        }
        for (int i = batch.constraints; i < batch.constraints + batch.constraintCount; ++i) {
            const btTypedConstraint& constraint = *_constraints[At(i)];
            if (!reach(constraint.getRigidBodyA(), b, false) || !reach(constraint.getRigidBodyB(), b, false)) {
                return false;
            }
        }
    }
    _work.assign(At(count), -1);
    int total = 0;
    for (int b = 0; b < count; ++b) {
        const Batch& batch = _batches[At(b)];
        const int work = WorkOf(batch.bodyCount, batch.manifoldCount, batch.constraintCount);
        int& chain = _work[At(ChainOf(b))];
        chain = std::max(chain, 0) + work;
        total += work;
    }
    // The chains by their first batches, costliest first; the batches of each in their order.
    _order.clear();
    for (int b = 0; b < count; ++b) {
        if (_work[At(b)] >= 0) _order.push_back(b);
    }
    std::ranges::stable_sort(_order, [&](int a, int b) { return _work[At(a)] > _work[At(b)]; });
    if (_order.size() < 2 || total - _work[At(_order.front())] < spreadWork) return false;
    const std::vector<int> heads = _order;
    _order.clear();
    _chainStarts.assign(1, 0);
    for (const int head : heads) {
        for (int b = head; b < count; ++b) {
            if (ChainOf(b) == head) _order.push_back(b);
        }
        _chainStarts.push_back(static_cast<int>(_order.size()));
    }
    return true;
}

void DynamicsWorld::Solve(Solver& solver, const Batch& batch, const btContactSolverInfo& info) {
    solver.solveGroup(batch.bodyCount ? &_bodies[At(batch.bodies)] : nullptr, batch.bodyCount,
                      batch.manifoldCount ? &_manifolds[At(batch.manifolds)] : nullptr, batch.manifoldCount,
                      batch.constraintCount ? &_constraints[At(batch.constraints)] : nullptr, batch.constraintCount,
                      info, getDebugDrawer(), getDispatcher());
}

}  // namespace rf::physics
