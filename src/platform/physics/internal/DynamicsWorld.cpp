/*
 * Solves a step's contacts and joints in batches of islands, on the workers where that pays. A
 * solve first packs the islands into batches, then joins the batches that reach a common body into
 * chains, and runs the chains as separate jobs. A chain that is one costly batch may be cut into
 * shares, whose solvers begin apart and are settled together by the job that ends last. Batches,
 * islands and shares are only ranges in the flat lists of bodies, manifolds and joints, so those
 * lists must stay as packed until the last job is done. With too little to spread, the batches are
 * solved in order on the calling thread.
 */
#include "platform/physics/internal/DynamicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <cstdint>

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
    // Ten bodies, six manifolds and two joints make 10 + 24 + 16 = 50.
    return bodies + 4 * manifolds + 8 * constraints;
}

// A negative index would turn into a huge one here, so it has to be ruled out before the call.
size_t At(int index) {
    return static_cast<size_t>(index);
}

}  // namespace

// In the units of WorkOf, so 50 manifolds alone reach it. It is held against the work left beside
// the costliest chain or job, not against the total.
constexpr int defaultSpreadWork = 200;
int DynamicsWorld::spreadWork = defaultSpreadWork;
// Sends the whole solve to Bullet's own code, with no batches made.
bool DynamicsWorld::bulletSolve = false;
// Makes Settle drop what the shares did and solve their batch whole.
bool DynamicsWorld::redoShares = false;
// Lets a batch be shared out even while Jobs reports its workers aside.
bool DynamicsWorld::shareWhileAside = false;

namespace {
// Each static switch above needs its line here, or a changed value outlives a reset.
const ResetHook resetSolve([] {
    DynamicsWorld::spreadWork = defaultSpreadWork;
    DynamicsWorld::bulletSolve = false;
    DynamicsWorld::redoShares = false;
    DynamicsWorld::shareWhileAside = false;
});
}  // namespace

/// Walks the islands as Bullet does and packs them into batches by its rule: an island joins the open batch, which
/// closes once its manifolds and joints outnumber the solver's minimum batch size; what is left at the end is the last.
class DynamicsWorld::Packer final : public btSimulationIslandManager::IslandCallback {
public:
    // Needs the joints sorted already: the island ids are read once, in that order, so that each
    // island's joints can be found by a binary search. The first batch is opened here because
    // processIsland counts on one being open.
    Packer(DynamicsWorld& world, const btContactSolverInfo& info) : _world(world), _info(info) {
        const auto& sorted = world.m_sortedConstraints;
        _constraintIslands.resize(At(sorted.size()));
        for (int i = 0; i < sorted.size(); ++i) _constraintIslands[At(i)] = IslandOf(sorted[i]);
        Open();
    }

    void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                       int islandId) override {
        // Noted before anything is appended: these are the island's starts, and the next island's
        // starts serve as its ends.
        _world._islands.push_back({static_cast<int>(_world._bodies.size()), static_cast<int>(_world._manifolds.size()),
                                   static_cast<int>(_world._constraints.size())});
        _world._bodies.insert(_world._bodies.end(), bodies, bodies + numBodies);
        _world._manifolds.insert(_world._manifolds.end(), manifolds, manifolds + numManifolds);
        // The island's joints lie together in the sorted list.
        const auto [first, last] = std::equal_range(_constraintIslands.begin(), _constraintIslands.end(), islandId);
        for (auto i = first; i != last; ++i) {
            // The ids stand at the same places as the sorted joints, so a place found in one list
            // is good for the other.
            _world._constraints.push_back(_world.m_sortedConstraints[static_cast<int>(i - _constraintIslands.begin())]);
        }
        const Batch& open = _world._batches.back();
        const auto held =
            std::ssize(_world._manifolds) - open.manifolds + std::ssize(_world._constraints) - open.constraints;
        // Bodies do not count here. With a minimum of 128, an open batch holding 100 that gains an
        // island of 40 closes at 140 with both inside. A minimum of 1 or less gives each island
        // its own batch.
        if (_info.m_minimumSolverBatchSize <= 1 || held > _info.m_minimumSolverBatchSize) Close();
    }

    /// Solves nothing that holds nothing.
    void Finish() {
        // Close leaves a new empty batch open behind it, which has to go again.
        Close();
        _world._batches.pop_back();
    }

private:
    void Open() {
        Batch& batch = _world._batches.emplace_back();
        batch.bodies = static_cast<int>(_world._bodies.size());
        batch.manifolds = static_cast<int>(_world._manifolds.size());
        batch.constraints = static_cast<int>(_world._constraints.size());
        batch.islands = static_cast<int>(_world._islands.size());
    }

    void Close() {
        Batch& batch = _world._batches.back();
        batch.bodyCount = static_cast<int>(_world._bodies.size()) - batch.bodies;
        batch.manifoldCount = static_cast<int>(_world._manifolds.size()) - batch.manifolds;
        batch.constraintCount = static_cast<int>(_world._constraints.size()) - batch.constraints;
        batch.islandCount = static_cast<int>(_world._islands.size()) - batch.islands;
        // A batch that names itself is the root of its chain, so each starts as a chain of its
        // own. Chain joins them later.
        batch.chain = static_cast<int>(_world._batches.size()) - 1;
        if (batch.bodyCount + batch.manifoldCount + batch.constraintCount == 0) _world._batches.pop_back();
        Open();
    }

    DynamicsWorld& _world;
    const btContactSolverInfo& _info;
    std::vector<int> _constraintIslands;  ///< The island of each sorted joint.
};

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, Solver* solver,
                             btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), _solver(*solver) {}

void DynamicsWorld::solveConstraints(btContactSolverInfo& info) {
    // Cleared ahead of the early return, so that a step left to Bullet does not show the figures
    // of the step before.
    _spread = false;
    _batches.clear();
    _shares.clear();
    _caughtUp = 0;
    // Unsplit, the whole world is one call, with nothing to spread.
    if (bulletSolve || !m_islandManager->getSplitIslands() || m_constraintSolver != &_solver) {
        // Also taken when the world has been given another solver than the one it was built with,
        // since the code below works with our own kind.
        btDiscreteDynamicsWorld::solveConstraints(info);
        return;
    }
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    Pack(info);
    // Chain comes last because it is the costly test, and because it needs at least one batch. A
    // debug drawer keeps the solve on this thread, as every solveGroup call is handed that same
    // drawer.
    _spread = !_batches.empty() && Jobs::WorkerCount() > 0 && !getDebugDrawer() && Chain(info);
    if (!_spread) {
        // Chain may have made shares before it found the spreading not worth while; they are not
        // used here.
        _shared.clear();
        _shares.clear();
        for (const Batch& batch : _batches) Solve(_solver, batch, info);
    } else {
        // Sized before the jobs start: they write to different elements at the same time, so it
        // must not grow under them.
        _comparable.assign(_shares.size(), 0);
        while (_shareSolvers.size() < _shares.size()) _shareSolvers.push_back(std::make_unique<Solver>());
        // Atomics cannot be moved, so a longer list replaces the old one instead of resizing it.
        if (_unsettled.size() < _shared.size()) _unsettled = std::vector<std::atomic<int>>(_shared.size());
        // Counts down the shares still running. No job has started, so a relaxed store is enough;
        // the later decrement is acquire-release, so that the thread that settles sees what the
        // other shares wrote.
        for (size_t i = 0; i < _shared.size(); ++i) _unsettled[i].store(_shared[i].count, std::memory_order_relaxed);
        const auto solve = [&](int index) {
            const Item& item = _items[At(index)];
            if (item.share < 0) {
                // Jobs run side by side, so each borrows a solver of its own.
                const auto solver = _spares.Take();
                // One after another and in their packed order, because a later batch of the chain
                // may write to a body that an earlier one has moved.
                for (int i = _chainStarts[At(item.chain)]; i < _chainStarts[At(item.chain + 1)]; ++i) {
                    Solve(*solver, _batches[At(_order[At(i)])], info);
                }
                return;
            }
            const Batch& share = _shares[At(item.share)];
            // In a share, `chain` is the place in `_shared`, not the root of a chain of batches.
            Shared& shared = _shared[At(share.chain)];
            // The solver belongs to the share's index and is not handed back: Settle still needs
            // what it holds after this job has ended.
            _comparable[At(item.share)] = _shareSolvers[At(item.share)]->Begin(
                &_bodies[At(share.bodies)], share.bodyCount,
                share.manifoldCount ? &_manifolds[At(share.manifolds)] : nullptr, share.manifoldCount,
                share.constraintCount ? &_constraints[At(share.constraints)] : nullptr, share.constraintCount,
                shared.passes);
            // The last of a batch's shares to end settles the batch.
            if (_unsettled[At(share.chain)].fetch_sub(1, std::memory_order_acq_rel) == 1) Settle(shared, info);
        };
        // Workers begin at once: this thread would take the costliest job before it called one.
        JobHandle job = Jobs::ParallelFor(static_cast<int>(_items.size()), 1, solve);
        job.Start();
        // Must come before this function returns, since the jobs refer to its locals.
        job.Complete();
        for (const Shared& shared : _shared) _caughtUp += shared.caughtUp;
    }
    m_constraintSolver->allSolved(info, getDebugDrawer());
}

void DynamicsWorld::Pack(const btContactSolverInfo& info) {
    _bodies.clear();
    _manifolds.clear();
    _constraints.clear();
    _batches.clear();
    _islands.clear();
    // Copied afresh for each solve, so the sort starts from the world's own order and not from the
    // last result.
    m_sortedConstraints.resize(m_constraints.size());
    for (int i = 0; i < m_constraints.size(); ++i) m_sortedConstraints[i] = m_constraints[i];
    m_sortedConstraints.quickSort(ByIsland());
    // Only after the sort, whose result the constructor reads.
    Packer packer(*this, info);
    m_islandManager->buildAndProcessIslands(getDispatcher(), getCollisionWorld(), &packer);
    packer.Finish();
}

// Finds the root, then points every batch on the way straight at it. With 5 naming 3 and 3 naming
// 1, the answer is 1, and afterwards 5 and 3 both name 1. It writes to the batches, so it is
// called before the jobs start and not from them.
int DynamicsWorld::ChainOf(int batch) {
    int root = batch;
    while (_batches[At(root)].chain != root) root = _batches[At(root)].chain;
    while (batch != root) batch = std::exchange(_batches[At(batch)].chain, root);
    return root;
}

// Joins batches that must not be solved at the same time and lists the jobs in `_items`. False
// means that the batches are to be solved in order on this thread.
bool DynamicsWorld::Chain(const btContactSolverInfo& info) {
    const int objects = getNumCollisionObjects();
    _owner.assign(At(objects), -1);
    const auto reach = [&](const btCollisionObject& object, int batch, bool listed) {
        // Beyond the bodies it is given, the solver writes to those that it gives a solver body: the moving and the
        // kinematic ones. A kinematic body may touch several islands.
        const btRigidBody* rigid = btRigidBody::upcast(&object);
        // A static body is not written to, so it joins nothing. Otherwise one floor would chain
        // together every pile that stands on it.
        if (!listed && (!rigid || (rigid->getInvMass() == 0.0f && !rigid->isKinematicObject()))) return true;
        const int index = object.getWorldArrayIndex();
        // An object that its index does not lead back to cannot be followed in `_owner`, so the
        // spreading is given up.
        if (index < 0 || index >= objects || getCollisionObjectArray()[index] != &object) return false;
        int& owner = _owner[At(index)];
        if (owner >= 0) {
            const int a = ChainOf(owner), b = ChainOf(batch);
            // The lower root wins, so a chain's root is always its first batch. The gathering of
            // the chains below counts on that.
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
    // A batch that is no root keeps -1. If batches 0 and 2 are chained with work 50 and 30, and
    // batch 1 has 40, this ends as 80, 40, -1.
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
    // An early way out: too little work lies beside the costliest chain, and its first batch has
    // no second island to split off. A total of 500 with a chain of 350 leaves 150, under the
    // default of 200.
    if (total - _work[At(_order.front())] < spreadWork && _batches[At(_order.front())].islandCount < 2) return false;
    // Copied because `_order` is now filled again, with all batches chain by chain. In the example
    // above the heads 0 and 1 give the order 0, 2, 1 and the starts 0, 2, 3; the extra start marks
    // the end of the last chain.
    const std::vector<int> heads = _order;
    _order.clear();
    _chainStarts.assign(1, 0);
    for (const int head : heads) {
        for (int b = head; b < count; ++b) {
            if (ChainOf(b) == head) _order.push_back(b);
        }
        _chainStarts.push_back(static_cast<int>(_order.size()));
    }
    // A chain that would hold up the others, if it is one batch of several islands, is shared out; not while the
    // pool runs the jobs on this thread, where the shares cost more than the batch solved whole.
    const bool share = shareWhileAside || !Jobs::WorkersAside();
    const int threads = Jobs::WorkerCount() + 1;
    // One thread's even part of the work, rounded up and at least 1. A total of 1000 over 4
    // threads gives 250, and a batch of 600 then asks for 3 shares, or fewer if it has fewer
    // islands.
    const int part = std::max(1, (total + threads - 1) / threads);
    _items.clear();
    _shared.clear();
    _shares.clear();
    for (size_t c = 0; c + 1 < _chainStarts.size(); ++c) {
        const int head = _order[At(_chainStarts[c])];
        const int work = _work[At(head)];
        const Batch& batch = _batches[At(head)];
        if (share && work > part && _chainStarts[c + 1] - _chainStarts[c] == 1 && Shareable(info, batch) &&
            Share(head, std::min(batch.islandCount, (work + part - 1) / part), info)) {
            continue;
        }
        // Also reached when Share returns false, and the batch then stays one job.
        _items.push_back({.chain = static_cast<int>(c), .work = work});
    }
    // The costliest jobs come first, so that a long one does not start when the others are nearly
    // done. Items name their chain or share by index, which sorting them does not disturb.
    std::ranges::stable_sort(_items, [](const Item& a, const Item& b) { return a.work > b.work; });
    return _items.size() > 1 && total - _items.front().work >= spreadWork;
}

bool DynamicsWorld::Shareable(const btContactSolverInfo& info, const Batch& batch) {
    // A random order draws from one sequence across the batch; a kept friction direction is set up only once.
    if (info.m_solverMode & (SOLVER_RANDMIZE_ORDER | SOLVER_ENABLE_FRICTION_DIRECTION_CACHING)) return false;
    return batch.islandCount > 1;
}

// `island` counts in `_islands`, not within the batch. The batch's last island ends where the
// batch does.
DynamicsWorld::Island DynamicsWorld::IslandEnd(const Batch& batch, int island) const {
    if (island + 1 < batch.islands + batch.islandCount) return _islands[At(island + 1)];
    return {batch.bodies + batch.bodyCount, batch.manifolds + batch.manifoldCount,
            batch.constraints + batch.constraintCount};
}

int DynamicsWorld::IslandWork(const Batch& batch, int island) const {
    const Island& begin = _islands[At(island)];
    const Island end = IslandEnd(batch, island);
    return WorkOf(end.bodies - begin.bodies, end.manifolds - begin.manifolds, end.constraints - begin.constraints);
}

// Cuts one batch into at most `count` shares and adds a job for each. False leaves the lists of
// shares and jobs as they were.
bool DynamicsWorld::Share(int index, int count, const btContactSolverInfo& info) {
    const Batch& batch = _batches[At(index)];
    const int islands = batch.islandCount;
    // Runs of islands of about equal work, each island in the share where its middle falls.
    int64_t total = 0;
    for (int i = 0; i < islands; ++i) total += IslandWork(batch, batch.islands + i);
    _shareOf.resize(At(islands));
    int64_t before = 0;
    for (int i = 0; i < islands; ++i) {
        const int64_t work = IslandWork(batch, batch.islands + i);
        // For islands of work 10, 30 and 20 and a count of 2, the middles give 20/120, 100/120 and
        // 200/120, so the shares are 0, 0 and 1. The numbers never fall from one island to the
        // next, which keeps each share an unbroken range. One may be skipped, so a share is told
        // by a change of number.
        _shareOf[At(i)] = static_cast<int>(std::min<int64_t>(count - 1, (2 * before + work) * count / (2 * total)));
        before += work;
    }
    // The solver marks a kinematic body as its own while it solves: islands that reach one share a solver. Joining
    // the shares between them keeps the runs unbroken.
    _reached.resize(std::max(_reached.size(), At(getNumCollisionObjects())), -1);
    // Remembers the last island that touched each kinematic body. The index needs no check,
    // because Chain has already refused the spreading if such a body's index did not fit.
    const auto reach = [&](const btCollisionObject& object, int island) {
        if (!object.isKinematicObject() || !btRigidBody::upcast(&object)) return;
        int& last = _reached[At(object.getWorldArrayIndex())];
        if (last >= 0 && _shareOf[At(last)] != _shareOf[At(island)]) {
            const int into = _shareOf[At(last)];
            // With shares 0, 1, 2, 2 and a body reached by the first and third islands, the result
            // is 0, 0, 0, 2. Islands already joined stay together, as equal numbers are lowered
            // alike.
            for (int i = 0; i <= island; ++i) _shareOf[At(i)] = std::min(_shareOf[At(i)], into);
        }
        last = island;
    };
    const auto eachKinematic = [&](const auto& visit) {
        for (int i = 0; i < islands; ++i) {
            const Island& begin = _islands[At(batch.islands + i)];
            const Island end = IslandEnd(batch, batch.islands + i);
            for (int m = begin.manifolds; m < end.manifolds; ++m) {
                visit(*_manifolds[At(m)]->getBody0(), i);
                visit(*_manifolds[At(m)]->getBody1(), i);
            }
            for (int c = begin.constraints; c < end.constraints; ++c) {
                visit(_constraints[At(c)]->getRigidBodyA(), i);
                visit(_constraints[At(c)]->getRigidBodyB(), i);
            }
        }
    };
    eachKinematic(reach);
    // `_reached` is all -1 between calls. Putting back only the entries just touched spares
    // clearing one for every object in the world.
    eachKinematic([&](const btCollisionObject& object, int) {
        if (object.isKinematicObject()) _reached[At(object.getWorldArrayIndex())] = -1;
    });
    const size_t first = _shares.size();
    for (int i = 0; i < islands; ++i) {
        const Island& begin = _islands[At(batch.islands + i)];
        const Island end = IslandEnd(batch, batch.islands + i);
        if (i == 0 || _shareOf[At(i)] != _shareOf[At(i - 1)]) {
            Batch& share = _shares.emplace_back();
            share.bodies = begin.bodies;
            share.manifolds = begin.manifolds;
            share.constraints = begin.constraints;
            // The place that this batch's entry will take in `_shared`, which is pushed only once
            // the shares are known to stand.
            share.chain = static_cast<int>(_shared.size());
        }
        Batch& share = _shares.back();
        share.bodyCount = end.bodies - share.bodies;
        share.manifoldCount = end.manifolds - share.manifolds;
        share.constraintCount = end.constraints - share.constraints;
    }
    const int made = static_cast<int>(_shares.size() - first);
    // The kinematic bodies may have joined everything again. Nothing has gone into `_shared` or
    // `_items` yet, so taking back the shares is enough.
    if (made < 2) {
        _shares.resize(first);
        return false;
    }
    _shared.push_back(
        {.batch = index,
         .first = static_cast<int>(first),
         .count = made,
         .passes = Solver::PassesOf(batch.constraintCount ? &_constraints[At(batch.constraints)] : nullptr,
                                    batch.constraintCount, info)});
    for (size_t s = first; s < _shares.size(); ++s) {
        const Batch& share = _shares[s];
        _items.push_back({.share = static_cast<int>(s),
                          .work = WorkOf(share.bodyCount, share.manifoldCount, share.constraintCount)});
    }
    return true;
}

// Runs once for a batch, after all its shares have begun. Either every share ends with its result
// or every one is dropped and the batch is solved whole; a mixture would solve some islands twice.
void DynamicsWorld::Settle(Shared& shared, const btContactSolverInfo& info) {
    const auto first = _shareSolvers.begin() + shared.first, last = first + shared.count;
    const auto comparable = _comparable.begin() + shared.first;
    bool exact = !redoShares && std::all_of(comparable, comparable + shared.count, [](char c) { return c != 0; });
    shared.caughtUp = 0;
    if (exact) {
        // Bullet's two loops over the whole batch, where a pass's residual is the largest of its shares'.
        const float threshold = shared.passes.m_leastSquaresResidualThreshold;
        const auto stop = [&](float (Solver::*residual)(int)) {
            for (int pass = 0; pass < shared.passes.m_numIterations; ++pass) {
                float largest = 0.0f;
                // A share is asked for a pass even when its own residual is small enough. With a
                // threshold of 0.1, residuals of 0.05 and 0.3 go on to the next pass, and 0.02 and
                // 0.08 then stop both.
                for (auto s = first; s != last; ++s) largest = btMax(largest, (**s.*residual)(pass));
                if (largest <= threshold) break;
            }
        };
        // The split impulse passes have a stopping point of their own and come before the velocity
        // passes, as in Bullet.
        if (shared.passes.m_splitImpulse) stop(&Solver::SplitResidual);
        stop(&Solver::Residual);
        for (auto s = first; s != last; ++s) {
            // One result that is not finite turns the whole batch back to being solved in one
            // piece.
            exact = exact && (*s)->Finite();
            shared.caughtUp += (*s)->CaughtUp();
        }
    }
    for (auto s = first; s != last; ++s) {
        if (exact) {
            (*s)->End();
        } else {
            (*s)->Drop();
        }
    }
    // Only after the drops above, since it uses the first share's solver again.
    if (!exact) Solve(**first, _batches[At(shared.batch)], info);
}

void DynamicsWorld::Solve(Solver& solver, const Batch& batch, const btContactSolverInfo& info) {
    // An empty range may start at the very end of its list, where there is no element to point to,
    // so it is passed as null.
    solver.solveGroup(batch.bodyCount ? &_bodies[At(batch.bodies)] : nullptr, batch.bodyCount,
                      batch.manifoldCount ? &_manifolds[At(batch.manifolds)] : nullptr, batch.manifoldCount,
                      batch.constraintCount ? &_constraints[At(batch.constraints)] : nullptr, batch.constraintCount,
                      info, getDebugDrawer(), getDispatcher());
}

}  // namespace rf::physics
