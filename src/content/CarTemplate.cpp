#include "content/CarTemplate.h"

#include <fmt/core.h>

#include "content/GameLayers.h"
#include "content/VoxelModels.h"
#include "destruction/DestructibleObject.h"
#include "gameplay/vehicles/VehicleAudio.h"
#include "gameplay/vehicles/VehicleCameraSetup.h"
#include "gameplay/vehicles/VehicleController.h"
#include "gameplay/vehicles/VehicleInteractable.h"
#include "platform/core/Assets.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/OrbitalFollow.h"

namespace rf {
namespace {

constexpr float mass = 800.0f;
constexpr float wheelRadius = 0.35f;
constexpr float suspensionTravel = 0.2f;
constexpr float spring = 35000.0f;
/// About 3 m/s of the car's own mass: a kerb or a scrape cuts nothing, a drive into a wall does.
constexpr float wallBreakingImpulse = 2500.0f;

/// The baked assembly's wheel centres: 0.775 m out from the middle, 1.3 m ahead of and behind it.
constexpr float track = 0.775f, axle = 1.3f;

/// The wheel ray starts this high, so that the tyre touches the ground at rest: half the travel out, less the
/// springs' sag under a quarter of the car.
constexpr float wheelTop = wheelRadius + suspensionTravel * 0.5f - mass * 0.25f * 9.81f / spring;

/// The model, drawn on an object of its own and centred on it.
SceneObject& AddModel(SceneObject& parent, const char* name, const char* model, const Vec3& position) {
    SceneObject& object = parent.AddChild(name, position);
    object.SetLayer(layer::vehicle);
    AddVoxelRenderer(object, LoadVoxelModel(model));
    return object;
}

BoxCollider& AddBox(SceneObject& parent, const char* name, const Vec3& position, const Vec3& size) {
    SceneObject& object = parent.AddChild(name, position);
    object.SetLayer(layer::vehicle);
    BoxCollider& box = object.Add<BoxCollider>();
    box.SetSize(size);
    return box;
}

/// A body of two boxes: the sills and bonnet across the wheel arches, and the narrower cabin on them.
void AddBody(SceneObject& root) {
    const VoxelModel& body = LoadVoxelModel("car/body");
    const float floor = 0.15f, sill = 0.65f;
    SceneObject& model = AddModel(root, "Body", "car/body", {0.0f, floor + body.size.y * 0.5f, 0.0f});
    AddBox(model, "Lower", {0.0f, floor + sill * 0.5f - model.LocalPosition().y, 0.0f},
           {body.size.x, sill, body.size.z});
    const float cabin = body.size.y - sill;
    AddBox(model, "Cabin", {0.0f, floor + sill + cabin * 0.5f - model.LocalPosition().y, 0.0f},
           {body.size.x - 0.2f, cabin, 1.5f});
}

VehicleController::Wheel AddWheel(SceneObject& root, const char* name, bool front, bool left) {
    const Vec3 centre(left ? -track : track, wheelRadius, front ? axle : -axle);
    SceneObject& holder = root.AddChild(fmt::format("{}_collider", name), {centre.x, wheelTop, centre.z});
    WheelCollider& wheel = holder.Add<WheelCollider>();
    wheel.radius = wheelRadius;
    wheel.suspensionDistance = suspensionTravel;
    wheel.suspensionSpring = {spring, 3400.0f, 0.5f};
    // Parked: the brakes hold the car where it stands until it is driven.
    wheel.brakeTorque = 1300.0f;
    SceneObject& model = AddModel(root, name, left ? "car/wheel_left" : "car/wheel_right", centre);
    return {&wheel, &model, front, !front};
}

SceneObject& AddCamera(SceneObject& root) {
    SceneObject& camera = root.AddChild("VehicleCamera", {0.0f, 3.0f, -6.0f});
    camera.SetActive(false);
    OrbitalFollow& orbit = camera.Add<OrbitalFollow>();
    orbit.target = &root;
    orbit.targetOffset = {0.0f, 1.1f, 0.0f};
    orbit.radius = 6.5f;
    orbit.verticalAxis = {12.0f, -5.0f, 55.0f, false};
    camera.Add<InputAxisController>();
    camera.Add<VehicleCameraSetup>();
    // The view while driving: the player's own camera goes out with the player, and without this one the picture
    // would stay where the player got in.
    camera.AddWith<VirtualCamera>([](VirtualCamera& lens) {
        lens.priority = 10;
        lens.lens = {.fieldOfView = 70.0f, .nearClip = 0.1f, .farClip = 1000.0f};
    });
    return camera;
}

void AddAudio(SceneObject& root) {
    root.AddWith<VehicleAudio>([](VehicleAudio& audio) {
        audio._mixerGroup = MixerGroup::Sfx;
        audio._engineClip = Assets::Load<AudioClip>("sounds/vehicle_engine");
        audio._startClip = Assets::Load<AudioClip>("sounds/vehicle_start");
        audio._stopClip = Assets::Load<AudioClip>("sounds/vehicle_stop");
    });
}

}  // namespace

void BuildCar(SceneObject& root) {
    root.SetLayer(layer::vehicle);
    root.Add<Rigidbody>().SetMass(mass);
    AddBody(root);
    VehicleController& controller = root.Add<VehicleController>();
    controller.SetEnabled(false);
    // What the rear tyres can put down: a wheel driven harder than its grip spins up without limit, and the spin
    // it stores carries the car far past its top speed once the motor stops.
    controller.motorTorque = 750.0f;
    controller.wheels = {
        AddWheel(root, "wheel_front_left", true, true), AddWheel(root, "wheel_front_right", true, false),
        AddWheel(root, "wheel_rear_left", false, true), AddWheel(root, "wheel_rear_right", false, false)};
    AddAudio(root);
    VehicleInteractable& interactable = root.Add<VehicleInteractable>();
    interactable.vehicle = &controller;
    interactable.vehicleCamera = &AddCamera(root);
    interactable.exitPoint = &root.AddChild("ExitPoint", {-track - 0.9f, 0.9f, 0.3f});
    // Buildings have no contact relay, so the car carries one, bound by hand to its own DestructibleObject: it has
    // no voxels of its own, and its hard contacts cut the walls that it is driven into.
    DestructibleObject& destructible =
        root.AddWith<DestructibleObject>([](DestructibleObject& object) { object._toughness = wallBreakingImpulse; });
    root.Add<DestructibleCollisionRelay>().Bind(&destructible);
}

}  // namespace rf
