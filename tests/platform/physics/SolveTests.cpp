#include <cstring>
#include <limits>

#include "PhysicsWorld.h"
#include "platform/physics/Joint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/internal/Dispatcher.h"
#include "platform/physics/internal/DynamicsWorld.h"
#include "platform/physics/internal/World.h"
#include "platform/tasks/Jobs.h"

namespace rf {
namespace {

using physics::Dispatcher;
using physics::DynamicsWorld;

/// Every moving body's pose and velocities, as bits.
std::vector<float> BodyStates() {
    std::vector<float> states;
    const auto& objects = physics::World::Get().Dynamics().getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btRigidBody* body = btRigidBody::upcast(objects[i]);
        if (!body || body->isStaticObject()) continue;
        const btTransform& pose = body->getWorldTransform();
        for (const btVector3& v : {pose.getOrigin(), pose.getBasis()[0], pose.getBasis()[1], pose.getBasis()[2],
                                   body->getLinearVelocity(), body->getAngularVelocity()}) {
            states.insert(states.end(), {v.x(), v.y(), v.z()});
        }
    }
    return states;
}

struct Outcome {
    std::vector<float> states;
    int spreadSteps = 0;  ///< Steps whose batches went to the workers.
    int joinedSteps = 0;  ///< Of those, the steps in which a kinematic plank joined two batches into one chain.
    int pairSteps = 0;    ///< Steps whose pairs of a box and the floor's mesh went to the workers.
    int shareSteps = 0;   ///< Steps whose costliest batch was solved in shares of its islands.
    int caughtUp = 0;     ///< Passes run for shares that had stopped before their batch would.
};

/// How the towers are solved.
struct Solving {
    int minimumBatch = 128;
    float threshold = 0.0f;  ///< Bullet's: a pass whose largest squared residual is no more than this is the last.
    bool redo = false;       ///< The shares are dropped and their batches solved whole.
};

/// On a floor of triangles, towers of four boxes far enough apart to be islands of their own, every fourth of the first
/// two rows with its top box jointed to the one below (the second of these also with the one below that, by joints of
/// fewer passes), and kinematic planks that each lie on two towers and drag them along.
Outcome Towers(const Solving& solving, bool serial) {
    PhysicsWorld world;
    Jobs::SetWorkerCount(4);
    DynamicsWorld::bulletSolve = serial;
    DynamicsWorld::redoShares = solving.redo;
    // Even on a loaded machine, where the pool may see a worker put aside.
    DynamicsWorld::shareWhileAside = true;
    DynamicsWorld::spreadWork = 0;
    Dispatcher::spreadPairs = serial ? std::numeric_limits<int>::max() : 1;
    auto& dynamics = static_cast<DynamicsWorld&>(physics::World::Get().Dynamics());
    const auto& dispatcher = static_cast<const Dispatcher&>(*dynamics.getDispatcher());
    dynamics.getSolverInfo().m_minimumSolverBatchSize = solving.minimumBatch;
    dynamics.getSolverInfo().m_leastSquaresResidualThreshold = solving.threshold;
    SceneObject& floor = SceneObject::Create("Floor");
    floor.SetPosition({0, -0.5f, 0});
    floor.Add<MeshCollider>().SetMesh(BoxMesh({20, 0.5f, 20}));
    world.Steps(2);  // the mesh is cooked on a worker
    constexpr int rows = 10, columns = 8, height = 4;
    for (int tower = 0; tower < rows * columns; ++tower) {
        const float x = 2.2f * float(tower % columns) - 8.0f, z = 2.2f * float(tower / columns) - 10.0f;
        Rigidbody* below = nullptr;
        for (int level = 0; level < height; ++level) {
            Rigidbody& box = world.AddBody({x + 0.04f * float(level % 2), 0.3f + 0.6f * float(level), z}, Vec3(0.6f));
            const bool jointed = tower % 4 == 1 && tower < 2 * columns;
            if (jointed && level == height - 2 && tower % 8 == 5) {
                auto& joint = box.Owner().Add<ConfigurableJoint>();
                joint.connectedBody = below;
                joint.anchor = {0, -0.3f, 0};
                joint.xMotion = joint.yMotion = joint.zMotion = JointMotion::Locked;
            }
            if (jointed && level == height - 1) {
                auto& joint = box.Owner().Add<ConfigurableJoint>();
                joint.connectedBody = below;
                joint.anchor = {0, -0.3f, 0};
                joint.xMotion = joint.yMotion = joint.zMotion = JointMotion::Locked;
            }
            below = &box;
        }
    }
    // Each short plank spans the neighbouring towers of one row, two rows far apart in the walk; a long one lies along
    // the second column of the first four rows, on towers far apart in the batch that is solved in shares.
    std::vector<std::pair<Rigidbody*, Vec3>> planks;
    const auto addPlank = [&](const Vec3& at, const Vec3& size) {
        Rigidbody& plank = world.AddBody(at, size);
        plank.SetKinematic(true);
        planks.emplace_back(&plank, at);
    };
    for (const int row : {rows / 2, rows - 1}) {
        addPlank({2.2f * 3.5f - 8.0f, 0.6f * float(height) + 0.05f, 2.2f * float(row) - 10.0f}, {2.6f, 0.1f, 0.4f});
    }
    addPlank({2.2f - 8.0f, 0.6f * float(height) + 0.05f, 2.2f * 1.5f - 10.0f}, {0.4f, 0.1f, 2.2f * 3.0f + 0.4f});
    Outcome run;
    for (int step = 1; step <= 60; ++step) {
        for (const auto& [plank, at] : planks) plank->MovePosition(at + Vec3(0, 0, 0.004f * float(step)));
        world.Steps(1);
        // The joints on the third boxes: their rows drop out of a batch that goes on for the other joints' passes.
        for (int i = 0; i < dynamics.getNumConstraints(); ++i) {
            btTypedConstraint* constraint = dynamics.getConstraint(i);
            if (constraint->getRigidBodyA().getCenterOfMassPosition().y() < 0.6f * float(height - 1)) {
                constraint->setOverrideNumSolverIterations(20);
            }
        }
        if (dynamics.LastShares() > 1) ++run.shareSteps;
        run.caughtUp += dynamics.LastCaughtUp();
        if (dynamics.LastChains() > 1) ++run.spreadSteps;
        if (dynamics.LastChains() > 1 && dynamics.LastChains() < dynamics.LastBatches()) ++run.joinedSteps;
        if (dispatcher.LastSpread() > 0) ++run.pairSteps;
    }
    run.states = BodyStates();
    return run;
}

TEST(Solve, BatchesAndPairsSpreadOverTheWorkersGiveBulletsSerialResultToTheBit) {
    // One batch for each island, so that the planks join batches; Bullet's own packing of islands into batches, whose
    // costliest is solved in shares; the same with an early stop that the shares reach at different passes; and with
    // every share dropped after it ran.
    for (const Solving solving :
         {Solving{.minimumBatch = 1}, Solving{}, Solving{.threshold = 1e-9f}, Solving{.redo = true}}) {
        SCOPED_TRACE(testing::Message() << "minimum batch " << solving.minimumBatch << ", threshold "
                                        << solving.threshold << (solving.redo ? ", redone" : ""));
        const Outcome reference = Towers(solving, true);
        const Outcome spread = Towers(solving, false);
        EXPECT_EQ(reference.spreadSteps + reference.pairSteps + reference.shareSteps, 0);
        EXPECT_GT(spread.spreadSteps, 30);
        EXPECT_GT(spread.pairSteps, 30);
        if (solving.minimumBatch == 1) {
            EXPECT_GT(spread.joinedSteps, 30);
        } else {
            EXPECT_GT(spread.shareSteps, 30);
        }
        if (solving.threshold > 0.0f) {
            EXPECT_GT(spread.caughtUp, 0);
        }
        ASSERT_EQ(spread.states.size(), reference.states.size());
        EXPECT_EQ(std::memcmp(spread.states.data(), reference.states.data(), spread.states.size() * sizeof(float)), 0);
    }
}

}  // namespace
}  // namespace rf
