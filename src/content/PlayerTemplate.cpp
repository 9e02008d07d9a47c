#include "content/PlayerTemplate.h"

#include "content/GameLayers.h"
#include "gameplay/player/PlayerBreath.h"
#include "gameplay/player/PlayerCamera.h"
#include "gameplay/player/PlayerGrab.h"
#include "gameplay/player/PlayerMovement.h"
#include "gameplay/player/PlayerRoot.h"
#include "gameplay/player/PlayerSettings.h"
#include "gameplay/player/PlayerSway.h"
#include "gameplay/tools/PlayerInventory.h"
#include "gameplay/tools/PlayerToolController.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

namespace rf {
namespace {

constexpr float height = 1.8f;
constexpr float radius = 0.35f;
constexpr float eyeHeight = 1.6f;

/// Holder, breath, recoil, view and tool holder, each moved by one component.
PlayerCamera& BuildView(SceneObject& root) {
    SceneObject& holder = root.AddChild("CameraHolder", {0.0f, eyeHeight, 0.0f});
    SceneObject& breath = holder.AddChild("Breath");
    SceneObject& recoil = breath.AddChild("Recoil");
    SceneObject& view = recoil.AddChild("View");
    SceneObject& tools = view.AddChild("ToolHolder", {0.22f, -0.2f, 0.45f});
    breath.Add<PlayerBreath>().breathHolder = &breath;
    CameraRecoilHandler& kick = recoil.Add<CameraRecoilHandler>();
    kick.recoilTransform = &recoil;
    // The main camera follows this pose; near enough for the tool in hand.
    view.AddWith<VirtualCamera>([](VirtualCamera& camera) {
        camera.priority = 10;
        camera.lens = {.fieldOfView = 70.0f, .nearClip = 0.05f, .farClip = 1000.0f};
    });
    tools.Add<PlayerSway>().swayHolder = &tools;
    PlayerCamera& camera = holder.Add<PlayerCamera>();
    camera.cameraHandler = &holder;
    camera.cameraRecoilHandler = &kick;
    return camera;
}

}  // namespace

void BuildPlayer(SceneObject& root) {
    root.tag = "Player";
    root.SetLayer(layer::player);
    Rigidbody& body = root.Add<Rigidbody>();
    body.SetMass(75.0f);
    // The movement turns the body itself and no contact may: standing still, the capsule grips, and a figure
    // pressed against it would spin it, and the view with it, on and on with no damping to stop it.
    body.SetConstraints(Freeze::Rotation);
    body.SetAngularDamping(0.0f);

    CapsuleCollider& capsule = root.Add<CapsuleCollider>();
    capsule.SetRadius(radius);
    capsule.SetHeight(height);
    capsule.SetCenter({0.0f, height * 0.5f, 0.0f});
    // Walking sets the velocity itself; friction would only fight it. Standing still swaps in a grip.
    capsule.SetMaterial(PhysicMaterial::Make("Player_Move", 0.0f, 0.0f, Combine::Multiply));

    PlayerSettings& settings = root.Add<PlayerSettings>();
    PlayerCamera& camera = BuildView(root);
    PlayerMovement& movement = root.Add<PlayerMovement>();
    movement.settings = &settings;
    movement.playerCameraComponent = &camera;
    movement.groundMask = ~LayerMask::Of({layer::player});
    root.Add<PlayerGrab>().grabbableLayers = ~LayerMask::Of({layer::player});
    root.Add<PlayerRoot>().playerCamera = &camera;

    PlayerToolController& tools = root.Add<PlayerToolController>();
    root.AddWith<PlayerInventory>([&](PlayerInventory& inventory) {
        inventory.playerCamera = &camera;
        inventory.toolController = &tools;
        inventory.toolHolder = PlayerViewOf(root).FindChild("ToolHolder");
    });
}

SceneObject& PlayerViewOf(SceneObject& player) {
    return *player.FindChild("CameraHolder/Breath/Recoil/View");
}

}  // namespace rf
