#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <vector>

namespace rf::physics {

/// Bullet's solver, told before each solve what the colliders' materials say now: Bullet would keep the friction
/// that a point was born with, and it knows one material per object where our compounds hold many.
///
/// It can also solve a share of a batch's islands apart from the rest (`Begin` to `End`). The passes of an island
/// never read another island's rows or moving bodies, and the static and kinematic bodies that islands share have no
/// mass for an impulse to move. So a share gives each of its bodies what the whole batch gives it, as long as it
/// makes as many passes as the batch does: the batch's count, and the batch's early stop, which comes at the first
/// pass whose residual (the largest over all its rows) meets the threshold. A share stops on its own residual and
/// keeps what it solved unwritten, so that the caller can run the passes it still owes (`Residual`), write it back,
/// or drop it. Where a share has stopped, it tries one pass more: if that pass changes no value, and the same rows
/// are solved up to the last pass, every later pass is the same pass over the same values, and it owes none.
class Solver final : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                        btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;

    /// The settings a batch is solved with: Bullet gives a joint's extra passes to the joints alone; the contacts
    /// under a standing figure need them too, or its feet creep over the floor by millimetres a second.
    static btContactSolverInfo PassesOf(btTypedConstraint** constraints, int count, const btContactSolverInfo& info);

    /// Sets up a share of a batch with the batch's settings (`PassesOf` over the whole batch) and solves it until its
    /// own residual stops it, in both loops. False if some row's residual could not be compared across shares.
    bool Begin(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
               btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& batch);
    /// The residual of a pass of the velocity loop, or of the position loop, running it first if it has not run.
    float Residual(int pass);
    float SplitResidual(int pass);
    /// Passes run since `Begin` returned.
    int CaughtUp() const { return _caughtUp; }
    /// No body's velocities have gone infinite or NaN: so no row's residual was NaN, and the largest residual over
    /// the shares is the one the batch would have had.
    bool Finite() const;
    /// Writes the share back to its bodies, contacts and joints.
    void End();
    /// Forgets the share, leaving its bodies as they were before `Begin`.
    void Drop();

private:
    /// A loop's passes, with what each pass reads and writes.
    struct Loop {
        std::vector<float> residuals;  ///< Of each pass run so far.
        bool settled = false;          ///< Its last pass changed nothing, and each later one would be the same.
        bool split = false;            ///< The position loop.
    };

    static void Refresh(btPersistentManifold& manifold, const btContactSolverInfo& info);
    static void RefreshAll(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info);
    /// Bullet's four lists of rows: joints, contacts, and their friction and rolling friction.
    std::array<btConstraintArray*, 4> RowPools();
    float SplitPass();
    float Run(Loop& loop);
    /// Runs the loop to where the share's own residual stops it, then tries whether it has settled.
    void Start(Loop& loop, int passes);
    float ResidualOf(Loop& loop, int pass);
    /// Calls `visit` on every value the loop's passes carry from one to the next.
    template <class Visit>
    void EachValue(const Loop& loop, Visit&& visit);

    btCollisionObject** _bodies = nullptr;
    btTypedConstraint** _constraints = nullptr;
    btPersistentManifold** _manifolds = nullptr;
    int _numBodies = 0, _numManifolds = 0, _numConstraints = 0;
    btContactSolverInfo _info;
    Loop _velocities, _positions{.split = true};
    std::vector<float> _kept;  ///< The values as they were before the pass that tries whether a loop has settled.
    int _caughtUp = 0;
};

}  // namespace rf::physics
