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
    dynamics.addCollisionObject(&floor);
    btBoxShape pieceShape(btVector3(piece, piece, piece) * 0.5f), cubeShape(btVector3(cube, cube, cube) * 0.5f);
    pieceShape.setMargin(0.004f);
    cubeShape.setMargin(0.004f);
    std::vector<std::unique_ptr<btCompoundShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < compounds + cubes; ++i) {
        btCollisionShape* shape = &cubeShape;
        btVector3 center(0, 0, 0);
        float mass = 1.0f;
        if (i < compounds) {
            auto& compound = *shapes.emplace_back(std::make_unique<btCompoundShape>());
            for (const Vec3& offset : pieces) center += btVector3(offset.x, offset.y, offset.z) * 0.25f;
            for (const Vec3& offset : pieces) {
                compound.addChildShape(
                    btTransform(btQuaternion::getIdentity(), btVector3(offset.x, offset.y, offset.z) - center),
                    &pieceShape);
            }
            shape = &compound;
            mass = 4.0f;
        }
        btVector3 inertia;
        shape->calculateLocalInertia(mass, inertia);
        const Vec3 start = StartOf(i);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(start.x, start.y, start.z) + center);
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
    for (const auto& body : bodies) dynamics.removeRigidBody(body.get());
    dynamics.removeCollisionObject(&floor);
}

const auto* const pile = Case("Physics/Pile", Pile, steps);
const auto* const pileBare = Case("Physics/PileBare", PileBare, steps);

}  // namespace
}  // namespace rf
