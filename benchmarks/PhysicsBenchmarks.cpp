#include <btBulletDynamicsCommon.h>

#include "Samples.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

constexpr int compounds = 150;
constexpr int cubes = 80;
constexpr int parked = 10000;
constexpr int steps = 500;
constexpr float piece = 0.3f;
constexpr float cube = 0.4f;

/// Where the heap's bodies start: a loose column over the middle of the floor.
Vec3 StartOf(int index) {
    return {float(index % 6) * 0.9f - 2.25f, 1.0f + float(index / 36) * 0.9f, float(index / 6 % 6) * 0.9f - 2.25f};
}

/// Four boxes of a body, in an L.
constexpr Vec3 pieces[4] = {{0, 0, 0}, {piece, 0, 0}, {0, piece, 0}, {0, 0, piece}};

/// Positions summed in millimetres: the same heap gives the same figure.
double StateOf(const std::vector<Vec3>& positions) {
    double sum = 0.0;
    for (const Vec3& p : positions) sum += std::round(double(p.x + 2.0f * p.y + 3.0f * p.z) * 1000.0);
    return sum;
}

void Pile(benchmark::State& state) {
    TestWorld world;
    world.frameTime = TestWorld::Seconds(0.02);
    SceneObject::Create("Floor").Add<BoxCollider>().SetSize({40, 1, 40});
    SceneObject::Find("Floor")->SetPosition({0, -0.5f, 0});
    SceneObject& pool = SceneObject::Create("Pool");
    pool.SetPosition(Vec3(-10000.0f));
    for (int i = 0; i < parked; ++i) pool.AddChild("Parked").Add<BoxCollider>().SetSize(Vec3(0.1f));
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < compounds + cubes; ++i) {
        SceneObject& object = SceneObject::Create("Body");
        object.SetPosition(StartOf(i));
        if (i < compounds) {
            for (const Vec3& offset : pieces) object.AddChild("Piece", offset).Add<BoxCollider>().SetSize(Vec3(piece));
        } else {
            object.Add<BoxCollider>().SetSize(Vec3(cube));
        }
        bodies.push_back(&object.Add<Rigidbody>());
        bodies.back()->SetMass(i < compounds ? 4.0f : 1.0f);
    }
    Samples samples;
    for (auto _ : state) samples.Measure([&] { world.Step(); });
    samples.Report(state);
    std::vector<Vec3> positions;
    for (const Rigidbody* body : bodies) positions.push_back(body->Position());
    state.counters["state"] = StateOf(positions);
    state.counters["asleep"] = double(std::ranges::count_if(bodies, &Rigidbody::IsSleeping));
}

/// The same heap, straight on Bullet, as the measure of what our layer costs.
void PileBare(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics(&dispatcher, &broadphase, &solver, &configuration);
    dynamics.setGravity({0, -9.81f, 0});
    btBoxShape floorShape({20, 0.5f, 20});
    btCollisionObject floor;
    floor.setCollisionShape(&floorShape);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}));
    floor.setFriction(std::sqrt(0.6f));
    dynamics.addCollisionObject(&floor);
    btBoxShape pieceShape(btVector3(piece, piece, piece) * 0.5f), cubeShape(btVector3(cube, cube, cube) * 0.5f);
    pieceShape.setMargin(0.004f);
    cubeShape.setMargin(0.004f);
    std::vector<std::unique_ptr<btCompoundShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < compounds + cubes; ++i) {
        btCollisionShape* shape = &cubeShape;
        btTransform principal = btTransform::getIdentity();
        btVector3 inertia;
        float mass = 1.0f;
        if (i < compounds) {
            // The mass spread over the pieces and turned to its principal axes, as our layer does it.
            auto& compound = *shapes.emplace_back(std::make_unique<btCompoundShape>());
            for (const Vec3& offset : pieces) {
                compound.addChildShape(btTransform(btQuaternion::getIdentity(), {offset.x, offset.y, offset.z}),
                                       &pieceShape);
            }
            mass = 4.0f;
            const btScalar shares[4] = {1, 1, 1, 1};
            compound.calculatePrincipalAxisTransform(shares, principal, inertia);
            for (int child = 0; child < 4; ++child) {
                compound.updateChildTransform(child, principal.inverse() * compound.getChildTransform(child));
            }
            shape = &compound;
        } else {
            shape->calculateLocalInertia(mass, inertia);
        }
        const Vec3 start = StartOf(i);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), {start.x, start.y, start.z}) * principal;
        info.m_angularDamping = 0.05f;
        info.m_friction = std::sqrt(0.6f);  // Bullet multiplies the two; ours average to 0.6
        dynamics.addRigidBody(bodies.emplace_back(std::make_unique<btRigidBody>(info)).get());
    }
    Samples samples;
    for (auto _ : state) samples.Measure([&] { dynamics.stepSimulation(0.02f, 0); });
    samples.Report(state);
    std::vector<Vec3> positions;
    for (const auto& body : bodies) {
        const btVector3& p = body->getWorldTransform().getOrigin();
        positions.emplace_back(p.x(), p.y(), p.z());
    }
    state.counters["state"] = StateOf(positions);
    state.counters["asleep"] = double(
        std::ranges::count_if(bodies, [](const auto& body) { return body->getActivationState() == ISLAND_SLEEPING; }));
    for (const auto& body : bodies) dynamics.removeRigidBody(body.get());
    dynamics.removeCollisionObject(&floor);
}

const auto* const pile = Case("Physics/Pile", Pile, steps);
const auto* const pileBare = Case("Physics/PileBare", PileBare, steps);

}  // namespace
}  // namespace rf
