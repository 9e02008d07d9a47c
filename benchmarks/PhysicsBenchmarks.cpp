#include <btBulletDynamicsCommon.h>

#include "Samples.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/Geometry.h"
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

/// The same heap, straight on Bullet, as the measure of what our layer costs. Bullet is handed the very world that
/// our layer makes, to the last bit: mass frames, damping, margins, combined friction, which boxes' bounds are
/// refreshed, and the step at which the floor joins. A heap is chaotic: the smallest difference anywhere gives another
/// heap after a few seconds, with other bodies asleep. Alike, the two give the same `state` and `asleep`.
void PileBare(benchmark::State& state) {
    // Bullet multiplies the two frictions; ours average them, here 0.6 and 0.6.
    const auto multiply =
        std::exchange(gCalculateCombinedFrictionCallback, [](const btCollisionObject* a, const btCollisionObject* b) {
            return (a->getFriction() + b->getFriction()) * 0.5f;
        });
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics(&dispatcher, &broadphase, &solver, &configuration);
    dynamics.setGravity({0, -9.81f, 0});
    dynamics.setForceUpdateAllAabbs(false);
    btBoxShape floorShape({20, 0.5f, 20});
    floorShape.setMargin(physics::shapeMargin);
    btCollisionObject floor;
    floor.setCollisionShape(&floorShape);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}));
    floor.setFriction(0.6f);
    btBoxShape pieceShape(btVector3(piece, piece, piece) * 0.5f), cubeShape(btVector3(cube, cube, cube) * 0.5f);
    pieceShape.setMargin(physics::shapeMargin);
    cubeShape.setMargin(physics::shapeMargin);
    const physics::MassShare pieceShare = physics::MakeBox({}, glm::dvec3(piece) * 0.5)->Mass();
    const physics::MassShare cubeShare = physics::MakeBox({}, glm::dvec3(cube) * 0.5)->Mass();
    std::vector<std::unique_ptr<btCompoundShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<physics::Pose> principals;
    for (int i = 0; i < compounds + cubes; ++i) {
        // The centre of mass and principal axes as our layer works them out, in double before Bullet's floats.
        std::vector<physics::MassPart> parts;
        if (i < compounds) {
            for (const Vec3& offset : pieces) parts.push_back({pieceShare, {glm::dvec3(offset), {1, 0, 0, 0}}});
        } else {
            parts.push_back({cubeShare, {}});
        }
        const float mass = i < compounds ? 4.0f : 1.0f;
        const physics::MassFrame spread = physics::SpreadMass(parts, mass, std::nullopt);
        const physics::Pose& principal = principals.emplace_back(physics::Pose{spread.center, spread.axes});
        btCollisionShape* shape = &cubeShape;
        if (i < compounds) {
            auto& compound = *shapes.emplace_back(std::make_unique<btCompoundShape>());
            for (const physics::MassPart& part : parts) {
                compound.addChildShape((principal.Inverse() * part.relative * physics::Pose{}).ToBullet(), &pieceShape);
            }
            shape = &compound;
        }
        const glm::dvec3 least(double(mass) * 1e-6);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape,
                                                      physics::ToBullet(glm::max(glm::abs(spread.moments), least)));
        info.m_startWorldTransform = (physics::Pose{glm::dvec3(StartOf(i)), {1, 0, 0, 0}} * principal).ToBullet();
        info.m_angularDamping = physics::BulletDamping(0.05f);
        info.m_friction = 0.6f;
        dynamics.addRigidBody(bodies.emplace_back(std::make_unique<btRigidBody>(info)).get());
    }
    // Our layer lets a static collider into Bullet's world once a body comes within reach of it (the broadphase
    // bounds padded by a twentieth of a second of travel). When the floor joins decides the order of the pairs, and
    // with it the order in which the solver meets the contacts.
    bool floorIn = false;
    const auto nearFloor = [&] {
        return std::ranges::any_of(bodies, [](const auto& body) {
            btVector3 low, high;
            body->getAabb(low, high);
            return low.y() - (body->getLinearVelocity().length() * 0.05f + 0.05f) <= 0.0f;
        });
    };
    Samples samples;
    for (auto _ : state) {
        samples.Measure([&] {
            if (!floorIn && nearFloor()) {
                dynamics.addCollisionObject(&floor);
                floorIn = true;
            }
            dynamics.stepSimulation(0.02f, 0);
        });
    }
    samples.Report(state);
    std::vector<Vec3> positions;
    for (size_t i = 0; i < bodies.size(); ++i) {
        // The bodies' objects, as in the other heap, not their centres of mass.
        const physics::Pose object = physics::Pose::From(bodies[i]->getWorldTransform()) * principals[i].Inverse();
        positions.emplace_back(Vec3(object.position));
    }
    state.counters["state"] = StateOf(positions);
    state.counters["asleep"] = double(
        std::ranges::count_if(bodies, [](const auto& body) { return body->getActivationState() == ISLAND_SLEEPING; }));
    for (const auto& body : bodies) dynamics.removeRigidBody(body.get());
    if (floorIn) dynamics.removeCollisionObject(&floor);
    gCalculateCombinedFrictionCallback = multiply;
}

const auto* const pile = Case("Physics/Pile", Pile, steps);
const auto* const pileBare = Case("Physics/PileBare", PileBare, steps);

}  // namespace
}  // namespace rf
