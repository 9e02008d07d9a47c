#pragma once

#include <btBulletDynamicsCommon.h>

namespace rf::physics {

/// Bullet's solver, told before each solve what the colliders' materials say now: Bullet would keep the friction
/// that a point was born with, and it knows one material per object where our compounds hold many.
class Solver final : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                        btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;

private:
    static void Refresh(btPersistentManifold& manifold, const btContactSolverInfo& info);
};

}  // namespace rf::physics
