#include "platform/physics/internal/Solver.h"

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
        if (index < body.uniformParts) return body.material ? *body.material : fallback;
    }
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(*shape);
        shape = index >= 0 && index < compound.getNumChildShapes() ? compound.getChildShape(index) : nullptr;
    }
    const ColliderState* collider = StateOf(shape);
    return collider && collider->material ? *collider->material : fallback;
}

float DepenetrationLimit(const btCollisionObject& object) {
    return object.getUserIndex() == 1 ? static_cast<const BodyState*>(object.getUserPointer())->depenetration : 1e32f;
}

btVector3 PointVelocity(const btCollisionObject& object, const btVector3& point) {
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
            slip -= point.m_normalWorldOnB * slip.dot(point.m_normalWorldOnB);
            resting = slip.length2() < restingSpeed * restingSpeed;
        }
        point.m_combinedFriction = resting ? staticFriction : dynamicFriction;
        point.m_combinedRestitution = bounce;
        if (limit < 1e31f && erp > 0.0f) {
            point.m_distance1 = std::max(point.m_distance1, -limit * info.m_timeStep / erp);
        }
    }
}

btScalar Solver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                            int numManifolds, btTypedConstraint** constraints, int numConstraints,
                            const btContactSolverInfo& info, btIDebugDraw* debugDrawer, btDispatcher* dispatcher) {
    for (int i = 0; i < numManifolds; ++i) {
        if (i + prefetchAhead < numManifolds) Prefetch(*manifolds[i + prefetchAhead]);
        Refresh(*manifolds[i], info);
    }
    // Bullet gives a joint's extra passes to the joints alone; the contacts under a standing figure need them too,
    // or its feet creep over the floor by millimetres a second.
    btContactSolverInfo passes = info;
    for (int i = 0; i < numConstraints; ++i) {
        passes.m_numIterations = std::max(passes.m_numIterations, constraints[i]->getOverrideNumSolverIterations());
    }
    return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                           numConstraints, passes, debugDrawer, dispatcher);
}

}  // namespace rf::physics

namespace rf {

float CombineValues(float a, Combine modeA, float b, Combine modeB) {
    switch (std::max(modeA, modeB)) {
        case Combine::Maximum: return std::max(a, b);
        case Combine::Multiply: return a * b;
        case Combine::Minimum: return std::min(a, b);
        case Combine::Average: break;
    }
    return (a + b) * 0.5f;
}

}  // namespace rf
