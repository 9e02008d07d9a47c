#pragma once

#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <memory>
#include <vector>

#include "platform/physics/internal/Solver.h"
#include "platform/physics/internal/Spares.h"

namespace rf::physics {

/// Bullet's discrete world, whose constraint solve spreads the step's batches of islands over the workers.
/// The batches are those that Bullet forms, each solved by the same code on the same data; batches that reach one
/// body are solved one after the other, in Bullet's order, on one thread. So the result is the serial one to the bit.
/// A chain that is one batch of several islands, and costlier than a thread's part of the step, is itself shared
/// out: its islands are solved in shares with the batch's passes, and the thread that ends the batch's last share
/// runs what each share still owes to the batch's early stop, then writes them back (see `Solver`).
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
    /// For tests: drops every shared-out batch once its shares have run, and solves it whole.
    static bool redoShares;
    /// For tests: shares a batch out even while the pool leaves its jobs to this thread, where the shares would cost
    /// more than the batch solved whole.
    static bool shareWhileAside;

    /// The last step's batches, and the chains they formed; no chains if it was solved on this thread alone.
    int LastBatches() const { return static_cast<int>(_batches.size()); }

    int LastChains() const { return _spread ? static_cast<int>(_chainStarts.size()) - 1 : 0; }

    /// The shares that the last step's batches were solved in, and the passes run for them after their own ended.
    int LastShares() const { return static_cast<int>(_shares.size()); }

    int LastCaughtUp() const { return _caughtUp; }

private:
    /// Consecutive islands solved in one call, as ranges of the lists below.
    struct Batch {
        int bodies, manifolds, constraints;  ///< Where its ranges begin.
        int bodyCount = 0, manifoldCount = 0, constraintCount = 0;
        int chain = 0;                     ///< Towards the first batch of its chain, which names the chain.
        int islands = 0, islandCount = 0;  ///< Its range of `_islands`.
    };
    /// Where an island's bodies, manifolds and joints begin in the lists.
    struct Island {
        int bodies, manifolds, constraints;
    };
    /// A batch solved in shares: its run of `_shares`, and the settings of its passes.
    struct Shared {
        int batch = 0, first = 0, count = 0;
        btContactSolverInfo passes;
        int caughtUp = 0;
    };
    /// What one job solves: a chain, or a share.
    struct Item {
        int chain = -1, share = -1, work = 0;
    };
    class Packer;

    void Pack(const btContactSolverInfo& info);
    /// Joins the batches that reach one body into chains, shares out the costliest, and lists the jobs, costliest
    /// first. False where the step should stay on this thread: a body outside the world's list, or too little to
    /// spread.
    bool Chain(const btContactSolverInfo& info);
    int ChainOf(int batch);
    /// Whether a batch's islands can be solved apart.
    static bool Shareable(const btContactSolverInfo& info, const Batch& batch);
    Island IslandEnd(const Batch& batch, int island) const;
    int IslandWork(const Batch& batch, int island) const;
    /// Parts a batch into about `count` shares of whole islands, keeping those that reach one kinematic body together,
    /// and lists them as jobs. False if they came to one.
    bool Share(int batch, int count, const btContactSolverInfo& info);
    /// Runs what the shares owe to the batch's stop and writes them back, or solves the batch whole where their
    /// residuals cannot stand for its own.
    void Settle(Shared& shared, const btContactSolverInfo& info);
    void Solve(Solver& solver, const Batch& batch, const btContactSolverInfo& info);

    Solver& _solver;
    Spares<Solver> _spares;  ///< One more solver for each thread that solves at once: each keeps its working arrays.
    std::vector<btCollisionObject*> _bodies;
    std::vector<btPersistentManifold*> _manifolds;
    std::vector<btTypedConstraint*> _constraints;
    std::vector<Batch> _batches;
    std::vector<Island> _islands;
    std::vector<Shared> _shared;
    std::vector<Batch> _shares;  ///< As ranges of the lists; in place of a chain, each names its `Shared`.
    std::vector<std::unique_ptr<Solver>> _shareSolvers;
    std::vector<char> _comparable;             ///< Of each share, as `Solver::Begin` found it.
    std::vector<std::atomic<int>> _unsettled;  ///< Of each shared batch, its shares still being solved.
    std::vector<int> _shareOf;                 ///< Of each island of a batch being shared out.
    std::vector<int> _reached;                 ///< The last island that reached each kinematic body, or -1.
    std::vector<Item> _items;
    int _caughtUp = 0;
    std::vector<int> _owner;  ///< The last batch that reached each collision object, by its index in the world.
    std::vector<int> _work;   ///< Of each chain, by its first batch.
    std::vector<int> _chainStarts, _order;  ///< The chains, as runs of batch indices.
    bool _spread = false;
};

}  // namespace rf::physics
