#include "content/Playground.h"

#include "content/PlayerTemplate.h"
#include "content/SceneServices.h"
#include "foundation/composition/SceneReferences.h"
#include "gameplay/scene/DeadZoneTrigger.h"
#include "gameplay/scene/KinematicRotator.h"
#include "platform/physics/Collider.h"

namespace rf {
namespace {

BoxCollider& AddBox(const std::string& name, const Vec3& center, const Vec3& size, const Quat& rotation = {}) {
    SceneObject& object = SceneObject::Create(name);
    object.SetPose(center, rotation);
    BoxCollider& box = object.Add<BoxCollider>();
    box.SetSize(size);
    return box;
}

void BuildGround() {
    AddBox("Floor", {0.0f, -0.5f, 10.0f}, {40.0f, 1.0f, 60.0f});
    // Sunk into the floor at its low end, so that one walks onto it without a step.
    const float length = playground::rampLength;
    const float angle = playground::rampDegrees;
    const Vec3 lowEnd = playground::rampLowEnd;
    const Vec3 along = Euler(-angle, 0.0f, 0.0f) * axis::forward;
    AddBox("Ramp", lowEnd + along * (length * 0.5f) - Euler(-angle, 0.0f, 0.0f) * axis::up * 0.1f, {3.0f, 0.2f, length},
           Euler(-angle, 0.0f, 0.0f));
}

void BuildProps() {
    BoxCollider& crate = AddBox("Crate", {0.0f, 0.3f, 2.5f}, Vec3(0.6f));
    Rigidbody& body = crate.Owner().Add<Rigidbody>();
    body.SetMass(6.0f);

    BoxCollider& platform = AddBox("TurningPlatform", {-5.0f, 0.05f, 8.0f}, {3.0f, 0.1f, 3.0f});
    platform.Owner().Add<KinematicRotator>().rb = &platform.Owner().Add<Rigidbody>();

    BoxCollider& deadZone = AddBox("DeadZone", {0.0f, -25.0f, 10.0f}, {120.0f, 10.0f, 120.0f});
    deadZone.SetTrigger(true);
    deadZone.Owner().Add<DeadZoneTrigger>();
}

}  // namespace

void BuildPlayground() {
    SceneReferences& references = BuildSceneServices();
    BuildGround();
    BuildProps();
    SceneObject& player = SceneObject::Create("Player");
    BuildPlayer(player);
    references.MainCameraView = &PlayerViewOf(player);
}

}  // namespace rf
