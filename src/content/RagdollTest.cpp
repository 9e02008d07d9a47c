/*
 * Sets up a lawn with one ragdoll to steer, three standing figures and an orbiting camera. The
 * figures come from templates found by name, which must be registered before the scene is built.
 * The ragdoll is made before the cameras, which aim at it, and its input listener comes last
 * because it needs both the ragdoll's controller and the camera rig.
 */
#include "content/RagdollTest.h"

#include "content/Figures.h"
#include "content/PlainShapes.h"
#include "gameplay/characters/RagdollController.h"
#include "gameplay/characters/harness/CameraController.h"
#include "gameplay/characters/harness/InputManager.h"
#include "gameplay/characters/harness/RagdollInputListener.h"
#include "platform/audio/AudioListener.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"

namespace rf {
namespace {

// Half the side of the lawn; the quad and the floor's collider both use it, so they end at the
// same edge.
constexpr float groundHalf = 30.0f;

/// A lawn whose top is y = 0.
void AddGround() {
    SceneObject& ground = SceneObject::Create("Ground");
    std::vector<StandardVertex> vertices;
    for (const Vec3& corner : {Vec3(-groundHalf, 0, -groundHalf), Vec3(-groundHalf, 0, groundHalf),
                               Vec3(groundHalf, 0, -groundHalf), Vec3(groundHalf, 0, groundHalf)}) {
        vertices.push_back({corner, axis::up, Vec2(corner.x, corner.z), Color32{255, 255, 255, 255}});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->Set(std::move(vertices), {0, 1, 2, 2, 1, 3});
    MaterialPtr lawn = Material::Create("Rubblefield/Lit");
    lawn->SetColor("_Color", Color::Hex(0x7da35a));
    lawn->SetFloat("_Smoothness", 0.1f);
    ground.Add<MeshFilter>().mesh = std::move(mesh);
    ground.Add<MeshRenderer>().SetMaterial(std::move(lawn));

    // One metre thick and centred half a metre down, which puts its top level with the lawn.
    SceneObject& floor = ground.AddChild("Floor", {0.0f, -0.5f, 0.0f});
    floor.Add<BoxCollider>().SetSize({groundHalf * 2.0f, 1.0f, groundHalf * 2.0f});
}

// `feet` is the point on the ground; the root is placed `figures::rootHeight` above it.
SceneObject& AddFigure(std::string_view name, const Vec3& feet, float yaw) {
    return Template::Find(name)->Instantiate({nullptr, feet + Vec3(0.0f, figures::rootHeight, 0.0f), Euler(0, yaw, 0)});
}

/// The main camera, and the harness's "Camera" that drives it, orbiting `target` from behind.
SceneObject& AddCameras(SceneObject& target) {
    SceneObject& main = SceneObject::Create("Main Camera");
    main.tag = "MainCamera";
    main.Add<Camera>().farClip = 300.0f;
    main.Add<AudioListener>();

    SceneObject& rig = SceneObject::Create("Camera");
    // The ragdoll faces +z, so an offset of -7 along z starts the rig behind it.
    rig.SetPosition(target.Position() + Vec3(0.0f, 2.0f, -7.0f));
    // The rig carries a virtual camera, while the real Camera and the listener sit on "Main
    // Camera".
    rig.AddWith<VirtualCamera>([](VirtualCamera& camera) { camera.lens = {.fieldOfView = 60.0f, .farClip = 300.0f}; });
    rig.AddWith<CameraController>([&](CameraController& controller) {
        controller.PlayerRoot = target;
        controller.camera = rig;
        // Near enough to see the figure's steps; the harness's own default is a distant overview.
        controller.distance = 5.5f;
    });
    return rig;
}

}  // namespace

void BuildRagdollTest() {
    SceneObject::Create("InputManager").Add<InputManager>();
    AddGround();
    AddMorningSun();
    SceneObject& ragdoll = AddFigure("ragdoll", {}, 0.0f);
    // One stands in the ragdoll's way, to be walked into; the others watch.
    AddFigure("npc", {0.0f, 0.0f, 2.2f}, 180.0f);
    // The outer two are turned 30 degrees either way from facing straight back, so that both look
    // inwards.
    AddFigure("npc", {-2.5f, 0.0f, 1.5f}, 150.0f);
    AddFigure("npc", {2.5f, 0.0f, 1.5f}, 210.0f);
    SceneObject& view = AddCameras(ragdoll);
    ragdoll.AddWith<RagdollInputListener>([&](RagdollInputListener& listener) {
        listener.ragdoll = ragdoll.Get<RagdollController>();
        listener.view = view;
    });
}

}  // namespace rf
