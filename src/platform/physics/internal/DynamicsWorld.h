#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/physics/internal/Solver.h"
#include "platform/physics/internal/Spares.h"

namespace rf::physics {

/// Bullet's discrete world, whose constraint solve spreads the step's batches of islands over the workers.
/// The batches are those that Bullet forms, each solved by the same code on the same data; batches that reach one
/// body are solved one after the other, in Bullet's order, on one thread. So the result is the serial one to the bit.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, Solver* solver,
                  btCollisionConfiguration* configuration);

    void solveConstraints(btContactSolverInfo& info) override;

    /// A step is solved on this thread alone unless the work outside its costliest chain of batches comes to this
    /// much (bodies, with a manifold or a joint weighing as several): waking a worker for less costs more than it
    /// saves.
    static int spreadWork;
    /// For tests: Bullet's own serial solve, which ours must match.
    static bool bulletSolve;

    /// The last step's batches, and the chains they formed; no chains if it was solved on this thread alone.
    int LastBatches() const { return static_cast<int>(_batches.size()); }

    int LastChains() const { return _spread ? static_cast<int>(_chainStarts.size()) - 1 : 0; }

private:
    /// Consecutive islands solved in one call, as ranges of the lists below.
    struct Batch {
        int bodies, manifolds, constraints;  ///< Where its ranges begin.
        int bodyCount = 0, manifoldCount = 0, constraintCount = 0;
        int chain = 0;  ///< Towards the first batch of its chain, which names the chain.
    };
    class Packer;

    void Pack(const btContactSolverInfo& info);
    /// Joins the batches that reach one body into chains, and lists the chains, costliest first. False where the
    /// step should stay on this thread: a body outside the world's list, or too little to spread.
    bool Chain();
    int ChainOf(int batch);
    void Solve(Solver& solver, const Batch& batch, const btContactSolverInfo& info);

    Solver& _solver;
    Spares<Solver> _spares;  ///< One more solver for each thread that solves at once: each keeps its working arrays.
    std::vector<btCollisionObject*> _bodies;
    std::vector<btPersistentManifold*> _manifolds;
    std::vector<btTypedConstraint*> _constraints;
    std::vector<Batch> _batches;
    std::vector<int> _owner;  ///< The last batch that reached each collision object, by its index in the world.
    std::vector<int> _work;   ///< Of each chain, by its first batch.
    std::vector<int> _chainStarts, _order;  ///< The chains, as runs of batch indices.
    bool _spread = false;
};

}  // namespace rf::physics
