/*
 * Refreshes each contact's friction, bounce and overlap from the colliders' materials, then has
 * Bullet solve them, either as a whole group or as one share of a batch. A share goes through
 * `Begin`, which fills Bullet's rows and runs its loops until they stop, then through any further
 * passes asked for by `Residual` and `SplitResidual`, then `End` or `Drop`. In between, its state
 * lives in Bullet's temporary pools and in two `Loop` records, whose count of residuals is also
 * the number of the next pass. `Begin` keeps the caller's array pointers, so the arrays must
 * outlast these calls.
 */
#include "platform/physics/internal/Solver.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/physics/internal/State.h"

namespace rf::physics {
namespace {

/// Below this sliding speed a contact holds with its static friction.
constexpr float restingSpeed = 0.05f;

const PhysicMaterial& MaterialAt(const btCollisionObject& object, int index) {
    static const PhysicMaterial fallback;
    // Most bodies are of one material throughout, and need not be looked into part by part.
    if (object.getUserIndex() == 1) {
        const auto& body = *static_cast<const BodyState*>(object.getUserPointer());
        // An index of -1, which Bullet gives for a shape that is not a compound, passes as well.
        // Parts of different materials set `uniformParts` to the lowest int: no index is below
        // that, and the search goes on to the shape.
        if (index < body.uniformParts) return body.material ? *body.material : fallback;
    }
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(*shape);
        // An index outside the compound leaves a null shape, which `StateOf` turns into a null
        // state, and so into the fallback.
        shape = index >= 0 && index < compound.getNumChildShapes() ? compound.getChildShape(index) : nullptr;
    }
    const ColliderState* collider = StateOf(shape);
    return collider && collider->material ? *collider->material : fallback;
}

float DepenetrationLimit(const btCollisionObject& object) {
    // Only user index 1 marks a pointer to a `BodyState`. Other objects get 1e32, which `Refresh`
    // takes as no limit.
    return object.getUserIndex() == 1 ? static_cast<const BodyState*>(object.getUserPointer())->depenetration : 1e32f;
}

btVector3 PointVelocity(const btCollisionObject& object, const btVector3& point) {
    // An object that is not a rigid body counts as standing still. Bullet wants the point relative
    // to the centre of mass, hence the subtraction.
    const btRigidBody* body = btRigidBody::upcast(&object);
    return body ? body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

}  // namespace

void Solver::Refresh(btPersistentManifold& manifold, const btContactSolverInfo& info) {
    const btCollisionObject& a = *manifold.getBody0();
    const btCollisionObject& b = *manifold.getBody1();
    const float limit = std::min(DepenetrationLimit(a), DepenetrationLimit(b));
    const float erp = info.m_splitImpulse ? info.m_erp2 : info.m_erp;
    // The points of a manifold mostly share their parts, and so their materials.
    int index0 = 0, index1 = 0;
    const PhysicMaterial* first = nullptr;
    const PhysicMaterial* second = nullptr;
    float staticFriction = 0.0f, dynamicFriction = 0.0f, bounce = 0.0f;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        btManifoldPoint& point = manifold.getContactPoint(i);
        // Both remembered indices start at 0, so without the test of `first`, a first point
        // between parts 0 and 0 would skip the lookup and keep zero friction.
        if (!first || point.m_index0 != index0 || point.m_index1 != index1) {
            index0 = point.m_index0;
            index1 = point.m_index1;
            first = &MaterialAt(a, index0);
            second = &MaterialAt(b, index1);
            staticFriction = CombineValues(first->staticFriction, first->frictionCombine, second->staticFriction,
                                           second->frictionCombine);
            dynamicFriction = CombineValues(first->dynamicFriction, first->frictionCombine, second->dynamicFriction,
                                            second->frictionCombine);
            bounce = CombineValues(first->bounciness, first->bounceCombine, second->bounciness, second->bounceCombine);
        }
        // Where the two frictions are alike, how fast the point slides does not matter.
        bool resting = true;
        if (staticFriction != dynamicFriction) {
            btVector3 slip =
                PointVelocity(a, point.getPositionWorldOnA()) - PointVelocity(b, point.getPositionWorldOnB());
            // Takes out the motion along the normal, so that an impact is not mistaken for
            // sliding: a slip of (0.03, -2, 0) on the normal (0, 1, 0) leaves (0.03, 0, 0), whose
            // square of 0.0009 is below 0.0025, and static friction holds.
            slip -= point.m_normalWorldOnB * slip.dot(point.m_normalWorldOnB);
            resting = slip.length2() < restingSpeed * restingSpeed;
        }
        point.m_combinedFriction = resting ? staticFriction : dynamicFriction;
        point.m_combinedRestitution = bounce;
        if (limit < 1e31f && erp > 0.0f) {
            // The push out of an overlap is about depth * erp / step, so capping the depth caps
            // the speed. With a limit of 3, a step of 0.02 and an erp of 0.2, a distance of -0.5
            // becomes -0.3, and 0.3 * 0.2 / 0.02 = 3.
            point.m_distance1 = std::max(point.m_distance1, -limit * info.m_timeStep / erp);
        }
    }
}

btContactSolverInfo Solver::PassesOf(btTypedConstraint** constraints, int count, const btContactSolverInfo& info) {
    btContactSolverInfo passes = info;
    for (int i = 0; i < count; ++i) {
        // A joint with no count of its own reports -1 and changes nothing: 10 passes with joints
        // of -1 and 30 become 30. A lower count never reduces the setting.
        passes.m_numIterations = std::max(passes.m_numIterations, constraints[i]->getOverrideNumSolverIterations());
    }
    return passes;
}

void Solver::RefreshAll(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) {
    for (int i = 0; i < count; ++i) {
        if (i + prefetchAhead < count) Prefetch(*manifolds[i + prefetchAhead]);
        Refresh(*manifolds[i], info);
    }
}

std::array<btConstraintArray*, 4> Solver::RowPools() {
    return {&m_tmpSolverNonContactConstraintPool, &m_tmpSolverContactConstraintPool,
            &m_tmpSolverContactFrictionConstraintPool, &m_tmpSolverContactRollingFrictionConstraintPool};
}

btScalar Solver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                            int numManifolds, btTypedConstraint** constraints, int numConstraints,
                            const btContactSolverInfo& info, btIDebugDraw* debugDrawer, btDispatcher* dispatcher) {
    // Has to precede Bullet's setup, which copies friction, restitution and distance from the
    // points into its rows.
    RefreshAll(manifolds, numManifolds, info);
    return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                           numConstraints, PassesOf(constraints, numConstraints, info),
                                                           debugDrawer, dispatcher);
}

bool Solver::Begin(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                   btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& batch) {
    _bodies = bodies;
    _numBodies = numBodies;
    _manifolds = manifolds;
    _numManifolds = numManifolds;
    _constraints = constraints;
    _numConstraints = numConstraints;
    _info = batch;
    _velocities.residuals.clear();
    _positions.residuals.clear();
    _velocities.settled = _positions.settled = false;
    _caughtUp = 0;
    RefreshAll(manifolds, numManifolds, batch);
    solveGroupCacheFriendlySetup(bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, _info,
                                 nullptr);
    // A row's residual is its impulse over its diagonal; a diagonal of zero or infinity can make it NaN with no
    // NaN anywhere else, and a NaN takes the place of the largest so far in Bullet's running maximum.
    for (const btConstraintArray* pool : RowPools()) {
        for (int i = 0; i < pool->size(); ++i) {
            const float diagonal = (*pool)[i].m_jacDiagABInv;
            // An impulse of zero over a diagonal of zero is already NaN. By now the setup has
            // filled the pools and given the bodies companion ids, which stay until `Drop` clears
            // them.
            if (!std::isfinite(diagonal) || diagonal == 0.0f) return false;
        }
    }
    // Bullet's position loop comes first, but the two loops touch none of each other's values.
    if (_info.m_splitImpulse) Start(_positions, _info.m_numIterations);
    // The setup above works out `m_maxOverrideNumSolverIterations`, so it cannot be read any
    // earlier.
    Start(_velocities, std::max(m_maxOverrideNumSolverIterations, _info.m_numIterations));
    return true;
}

float Solver::SplitPass() {
    // As Bullet's position loop makes one pass, with its running maximum of the squares.
    float largest = 0.0f;
    for (int i = 0; i < m_tmpSolverContactConstraintPool.size(); ++i) {
        const btSolverConstraint& row = m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[i]];
        const float residual = resolveSplitPenetrationImpulse(m_tmpSolverBodyPool[row.m_solverBodyIdA],
                                                              m_tmpSolverBodyPool[row.m_solverBodyIdB], row);
        // `btMax` returns its second argument unless the first is greater, so swapping the two
        // would change what a NaN does.
        largest = btMax(largest, residual * residual);
    }
    return largest;
}

float Solver::Run(Loop& loop) {
    // Bullet decides by this number which rows still take part, so it must be the count before the
    // new residual is added.
    const int pass = static_cast<int>(loop.residuals.size());
    loop.residuals.push_back(loop.split ? SplitPass()
                                        : solveSingleIteration(pass, _bodies, _numBodies, _manifolds, _numManifolds,
                                                               _constraints, _numConstraints, _info, nullptr));
    return loop.residuals.back();
}

// Visits by reference and in a fixed order. `Start` relies on both: it saves, compares and
// restores the values by their place in that order alone.
template <class Visit>
void Solver::EachValue(const Loop& loop, Visit&& visit) {
    for (int i = 0; i < m_tmpSolverBodyPool.size(); ++i) {
        btSolverBody& body = m_tmpSolverBodyPool[i];
        for (btVector3* v : loop.split ? std::array{&body.m_pushVelocity, &body.m_turnVelocity}
                                       : std::array{&body.m_deltaLinearVelocity, &body.m_deltaAngularVelocity}) {
            for (float& value : v->m_floats) visit(value);
        }
    }
    if (loop.split) {
        for (int i = 0; i < m_tmpSolverContactConstraintPool.size(); ++i) {
            visit(m_tmpSolverContactConstraintPool[i].m_appliedPushImpulse);
        }
        return;
    }
    for (btConstraintArray* pool : RowPools()) {
        for (int i = 0; i < pool->size(); ++i) visit((*pool)[i].m_appliedImpulse);
    }
}

void Solver::Start(Loop& loop, int passes) {
    const float threshold = _info.m_leastSquaresResidualThreshold;
    // The negated comparison keeps the loop going on a NaN residual, which `>` would not.
    while (std::ssize(loop.residuals) < passes && !(Run(loop) <= threshold)) {
    }
    const int next = static_cast<int>(loop.residuals.size());
    if (next >= passes) return;
    // A joint's rows drop out after its own passes: the passes after the next must solve the same rows.
    for (int i = 0; i < m_tmpSolverNonContactConstraintPool.size() && !loop.split; ++i) {
        const int own = m_tmpSolverNonContactConstraintPool[i].m_overrideNumSolverIterations;
        // With 3 passes run out of 10, a row with 5 of its own is solved in passes 3 and 4 but not
        // from 5 on, so a quiet pass 3 would prove nothing. Rows with 3 are already out, and rows
        // with 10 stay to the end.
        if (own > next && own < passes) return;
    }
    _kept.clear();
    EachValue(loop, [&](float value) { _kept.push_back(value); });
    Run(loop);
    size_t at = 0;
    bool same = true;
    EachValue(loop, [&](float value) {
        // Compares bits because 0.0 and -0.0 are equal as floats yet not the same value. After the
        // first difference `at` stops advancing, which is why it is reset before the restore.
        same = same && std::bit_cast<uint32_t>(value) == std::bit_cast<uint32_t>(_kept[at++]);
    });
    if (same) {
        loop.settled = true;
        return;
    }
    at = 0;
    // Undoes the trial pass, values and residual both, so that `End` does not write back a pass
    // the batch may never make.
    EachValue(loop, [&](float& value) { value = _kept[at++]; });
    loop.residuals.pop_back();
}

float Solver::ResidualOf(Loop& loop, int pass) {
    while (std::ssize(loop.residuals) <= pass) {
        // A settled loop answers for every later pass with its last residual and runs nothing.
        if (loop.settled) return loop.residuals.back();
        // Moves the share's values on for good. With 3 residuals held, asking for pass 4 runs
        // passes 3 and 4 and adds 2 to `_caughtUp`.
        Run(loop);
        ++_caughtUp;
    }
    return loop.residuals[static_cast<size_t>(pass)];
}

float Solver::Residual(int pass) {
    return ResidualOf(_velocities, pass);
}

float Solver::SplitResidual(int pass) {
    return ResidualOf(_positions, pass);
}

// Reads the body pool, which `End` and `Drop` empty, so it means something only before them.
bool Solver::Finite() const {
    for (int i = 0; i < m_tmpSolverBodyPool.size(); ++i) {
        const btSolverBody& body = m_tmpSolverBodyPool[i];
        for (const btVector3* v :
             {&body.m_deltaLinearVelocity, &body.m_deltaAngularVelocity, &body.m_pushVelocity, &body.m_turnVelocity}) {
            if (!std::isfinite(v->x()) || !std::isfinite(v->y()) || !std::isfinite(v->z())) return false;
        }
    }
    return true;
}

void Solver::End() {
    solveGroupCacheFriendlyFinish(_bodies, _numBodies, _info);
}

void Solver::Drop() {
    // What Bullet's own write-back leaves behind, and nothing else: each body is free for the next solve.
    for (int i = 0; i < m_tmpSolverBodyPool.size(); ++i) {
        // Bullet takes a companion id of zero or more as an index into its body pool, so a stale
        // one would point the next solve at the wrong entry. Entries for fixed objects have no
        // body. This must run before the pool is emptied.
        if (btRigidBody* body = m_tmpSolverBodyPool[i].m_originalBody) body->setCompanionId(-1);
    }
    for (btConstraintArray* pool : RowPools()) pool->resizeNoInitialize(0);
    m_tmpSolverBodyPool.resizeNoInitialize(0);
}

}  // namespace rf::physics

namespace rf {

float CombineValues(float a, Combine modeA, float b, Combine modeB) {
    // The mode declared later in `Combine` wins, whichever side it is on, so reordering the
    // enumerators would change how materials mix.
    switch (std::max(modeA, modeB)) {
        case Combine::Maximum: return std::max(a, b);
        case Combine::Multiply: return a * b;
        case Combine::Minimum: return std::min(a, b);
        case Combine::Average: break;
    }
    return (a + b) * 0.5f;
}

}  // namespace rf
