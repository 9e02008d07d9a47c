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
};

/// On a floor of triangles, towers of four boxes far enough apart to be islands of their own, every fourth of the first
/// two rows with its top box jointed to the one below, and kinematic planks that each lie on two towers and drag them
/// along.
Outcome Towers(int minimumBatch, bool serial) {
    PhysicsWorld world;
    Jobs::SetWorkerCount(4);
    DynamicsWorld::bulletSolve = serial;
    DynamicsWorld::spreadWork = 0;
    Dispatcher::spreadPairs = serial ? std::numeric_limits<int>::max() : 1;
    auto& dynamics = static_cast<DynamicsWorld&>(physics::World::Get().Dynamics());
    const auto& dispatcher = static_cast<const Dispatcher&>(*dynamics.getDispatcher());
    dynamics.getSolverInfo().m_minimumSolverBatchSize = minimumBatch;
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
            if (level == height - 1 && tower % 4 == 1 && tower < 2 * columns) {
                auto& joint = box.Owner().Add<ConfigurableJoint>();
                joint.connectedBody = below;
                joint.anchor = {0, -0.3f, 0};
                joint.xMotion = joint.yMotion = joint.zMotion = JointMotion::Locked;
            }
            below = &box;
        }
    }
    // Each plank spans the neighbouring towers of one row, two rows far apart in the walk.
    std::vector<std::pair<Rigidbody*, Vec3>> planks;
    for (const int row : {rows / 2, rows - 1}) {
        const Vec3 at{2.2f * 2.5f - 8.0f, 0.6f * float(height) + 0.05f, 2.2f * float(row) - 10.0f};
        Rigidbody& plank = world.AddBody(at, {2.6f, 0.1f, 0.4f});
        plank.SetKinematic(true);
        planks.emplace_back(&plank, at);
    }
    Outcome run;
    for (int step = 1; step <= 60; ++step) {
        for (const auto& [plank, at] : planks) plank->MovePosition(at + Vec3(0, 0, 0.004f * float(step)));
        world.Steps(1);
        if (dynamics.LastChains() > 1) ++run.spreadSteps;
        if (dynamics.LastChains() > 1 && dynamics.LastChains() < dynamics.LastBatches()) ++run.joinedSteps;
        if (dispatcher.LastSpread() > 0) ++run.pairSteps;
    }
    run.states = BodyStates();
    return run;
}

TEST(Solve, BatchesAndPairsSpreadOverTheWorkersGiveBulletsSerialResultToTheBit) {
    // One batch for each island, so that the planks join batches; and Bullet's own packing of islands into batches.
    for (const int minimumBatch : {1, 128}) {
        SCOPED_TRACE(testing::Message() << "minimum batch " << minimumBatch);
        const Outcome reference = Towers(minimumBatch, true);
        const Outcome spread = Towers(minimumBatch, false);
        EXPECT_EQ(reference.spreadSteps + reference.pairSteps, 0);
        EXPECT_GT(spread.spreadSteps, 30);
        EXPECT_GT(spread.pairSteps, 30);
        if (minimumBatch == 1) {
            EXPECT_GT(spread.joinedSteps, 30);
        }
        ASSERT_EQ(spread.states.size(), reference.states.size());
        EXPECT_EQ(std::memcmp(spread.states.data(), reference.states.data(), spread.states.size() * sizeof(float)), 0);
    }
}

}  // namespace
}  // namespace rf
