/*
 * Puts together the yard in which the player and the physics tools are tried. Fixed things are
 * boxes with a collider, and loose ones also get a body and a PhysicalBehaviour. The services come
 * first because they yield the references, which must hold the player's view before the interface
 * is built from them.
 */
#include "content/Playground.h"

#include "content/GameScene.h"
#include "content/PlainShapes.h"
#include "content/PlayerTemplate.h"
#include "content/SceneGraphics.h"
#include "content/SceneServices.h"
#include "content/StartingTool.h"
#include "destruction/PhysicalProps.h"
#include "foundation/composition/SceneReferences.h"
#include "gameplay/scene/DeadZoneTrigger.h"
#include "gameplay/scene/KinematicRotator.h"
#include "platform/physics/Collider.h"

namespace rf {
namespace {

// Without a colour the box gets no renderer and stays an invisible collider, as the dead zone
// does.
BoxCollider& AddBox(const std::string& name, const Vec3& center, const Vec3& size, const Quat& rotation = {},
                    std::optional<Color> colour = std::nullopt) {
    SceneObject& object = SceneObject::Create(name);
    object.SetPose(center, rotation);
    BoxCollider& box = object.Add<BoxCollider>();
    box.SetSize(size);
    if (colour) AddBoxRenderer(object, size, *colour);
    return box;
}

void BuildGround() {
    AddBox("Floor", {0.0f, -0.5f, 10.0f}, {40.0f, 1.0f, 60.0f}, {}, Color::Hex(0x9aa59a));
    // Sunk into the floor at its low end, so that one walks onto it without a step.
    const float length = playground::rampLength;
    const float angle = playground::rampDegrees;
    const Vec3 lowEnd = playground::rampLowEnd;
    const Vec3 along = Euler(-angle, 0.0f, 0.0f) * axis::forward;
    // Half a length up the slope from the low end, then half the thickness, 0.1, down along the
    // slope's own normal, so that the top face passes through the low end. With 8 metres at 20
    // degrees the top reaches a height of about 2.7.
    AddBox("Ramp", lowEnd + along * (length * 0.5f) - Euler(-angle, 0.0f, 0.0f) * axis::up * 0.1f, {3.0f, 0.2f, length},
           Euler(-angle, 0.0f, 0.0f), Color::Hex(0xc8b48c));
}

/// A loose box of `mass` that the physics tools can take, weld and build on.
void AddLooseBox(const std::string& name, const Vec3& center, float size, float mass, const Color& colour) {
    BoxCollider& box = AddBox(name, center, Vec3(size), {}, colour);
    box.Owner().Add<Rigidbody>().SetMass(mass);
    box.Owner().Add<PhysicalBehaviour>();
}

// Each loose box is centred at half its size, for example 0.3 for 0.6, so it starts resting on the
// floor.
void BuildProps() {
    AddLooseBox("Crate", {0.0f, 0.3f, 2.5f}, 0.6f, 6.0f, Color::Hex(0xa3713f));
    AddLooseBox("Crate2", {-1.2f, 0.3f, 4.0f}, 0.6f, 6.0f, Color::Hex(0x8f6236));
    AddLooseBox("LightBox", {-2.4f, 0.15f, 4.0f}, 0.3f, 1.0f, Color::Hex(0xd9c54a));
    AddLooseBox("HeavyBox", {-3.8f, 0.4f, 4.0f}, 0.8f, 100.0f, Color::Hex(0x5a6b7d));

    BoxCollider& platform =
        AddBox("TurningPlatform", {-5.0f, 0.05f, 8.0f}, {3.0f, 0.1f, 3.0f}, {}, Color::Hex(0x6f8fb0));
    platform.Owner().Add<KinematicRotator>().rb = &platform.Owner().Add<Rigidbody>();

    // Spans heights -30 to -20 and reaches well past the floor on all sides, to catch what falls
    // over an edge.
    BoxCollider& deadZone = AddBox("DeadZone", {0.0f, -25.0f, 10.0f}, {120.0f, 10.0f, 120.0f});
    deadZone.SetTrigger(true);
    deadZone.Owner().Add<DeadZoneTrigger>();
}

}  // namespace

void BuildPlayground() {
    SceneReferences& references = BuildSceneServices();
    AddSceneGraphics(AddCameraAndSun());
    BuildGround();
    BuildProps();
    SceneObject& player = SceneObject::Create("Player");
    BuildPlayer(player);
    references.MainCameraView = &PlayerViewOf(player);
    BuildGameInterface(references);
    // The player starts with the physics tools in slots 1 and 2; the catalogue has the rest.
    EquipWhenReady(references.Owner(), "physgun");
    EquipWhenReady(references.Owner(), "toolgun");
}

}  // namespace rf
