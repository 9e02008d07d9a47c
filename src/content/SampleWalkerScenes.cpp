// The walker and free-camera samples: how to move through a scene of voxel objects, fire destruction requests from
// buttons, and look at the engine's indexes while it cuts.
#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfCaller.h"
#include "Kerf/runtime/KerfSpatialGrid.h"
#include "Kerf/samples/DestructionEventSamples.h"
#include "Kerf/samples/KerfFreeCam.h"
#include "Kerf/samples/SampleSceneScripts.h"
#include "Kerf/samples/SampleWalker.h"
#include "content/SampleStage.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"

namespace rf {
namespace {

/// The walker: its body turns, its head pitches, a lean object rolls, and the camera bobs under that.
void AddWalker(const Vec3& position) {
    SceneObject& body = SceneObject::Create("Walker");
    body.SetPosition(position);
    CharacterController& capsule = body.Add<CharacterController>();
    capsule.height = 1.8f;
    capsule.radius = 0.35f;
    SceneObject& head = body.AddChild("Head", {0.0f, 0.7f, 0.0f});
    SceneObject& lean = head.AddChild("Lean");
    SceneObject& eye = lean.AddChild("Camera");
    eye.tag = "MainCamera";
    eye.Add<Camera>().farClip = 200.0f;
    eye.Add<AudioListener>();
    CameraBob& bob = eye.Add<CameraBob>();
    SceneObject& held = SampleStage::AddCube("Held block", {}, {0.03f, 0.04f, 0.14f}, Color::Hex(0x3b4252));
    held.SetParent(&eye, Keep::LocalPose);
    held.SetLocalPosition({0.16f, -0.15f, 0.42f});
    body.AddWith<Kerf::PlayerMovement>([&](Kerf::PlayerMovement& walker) {
        walker.cameraTransform = &head;
        walker.camLeanObj = &lean;
        walker.camBob = &bob;
        walker.weapon = &held;
    });
}

/// A button that fires `callers` one after another, half a second apart.
void AddRunButton(const Vec3& position, const std::string& text, const std::vector<KerfCaller*>& callers) {
    SceneObject& sign = SampleStage::AddSign("Run button", position, text);
    RunButton& button = sign.Add<RunButton>();
    button.text = sign.Get<TextMesh>();
    for (KerfCaller* caller : callers)
        button.toBeRanCallers.push_back({caller, button.toBeRanCallers.empty() ? 0.0f : 0.5f});
}

void AddSpinner(const Vec3& position, const Vec3& axis, const Color& color) {
    SampleStage::AddCube("Post", position - Vec3(0.0f, 0.6f, 0.0f), {0.15f, 1.2f, 0.15f}, Color::Hex(0x4c566a));
    SceneObject& cube = SampleStage::AddCube("Spinner", position + Vec3(0.0f, 0.3f, 0.0f), Vec3(0.4f), color);
    cube.Add<Spinner>().rotationAxis = axis;
}

void AddSampleTools() {
    SceneObject& tools = SceneObject::Create("Sample tools");
    tools.Add<DebugTools>();
    tools.Add<SceneReload>();
    // The sign that says the sample is running: its mesh shows only in play. It is wide enough for its line of
    // 0.2 m letters, which runs 4.7 m.
    const Vec3 plaqueSize{5.2f, 0.4f, 0.05f};
    SceneObject& plaque = SampleStage::AddCube("Play mode", {0.0f, 3.4f, 0.2f}, plaqueSize, Color::Hex(0x5e81ac));
    plaque.Get<MeshRenderer>()->SetEnabled(false);
    plaque.Add<PlayModeWarning>();
    SceneObject& label = plaque.AddChild("Label", {0.0f, 0.0f, -0.6f});
    label.SetLocalScale(1.0f / plaqueSize);
    TextMesh& text = label.Add<TextMesh>();
    text.SetCharacterSize(0.2f);
    text.SetText("Kerf samples: WASD, Shift, Space; T slow, G pause, R reload");
}

void BuildSampleWalker() {
    SampleStage::Build();
    // Each wall logs its hits, so that a run shows what its buttons did.
    SampleStage::AddWall("Left wall", {-3.0f, 0.0f, 0.0f}, {30, 24, 4}).Owner().Add<OnHitExample>();
    SampleStage::AddWall("Right wall", {3.0f, 0.0f, 0.0f}, {30, 24, 4}).Owner().Add<OnHitExample>();
    KerfCaller& left = SampleStage::AddCaller("Left caller", {-3.0f, 1.6f, -0.2f}, 0.6f);
    KerfCaller& right = SampleStage::AddCaller("Right caller", {2.6f, 1.7f, -0.2f}, 0.6f);
    KerfCaller& low = SampleStage::AddCaller("Low caller", {3.5f, 1.0f, -0.2f}, 0.5f);
    AddRunButton({-1.1f, 0.8f, -5.0f}, "Cut left", {&left});
    AddRunButton({1.1f, 0.8f, -5.0f}, "Cut right twice", {&right, &low});
    AddSpinner({-4.2f, 1.2f, -3.0f}, axis::up, Color::Hex(0xebcb8b));
    AddSpinner({4.2f, 1.2f, -3.0f}, Vec3(1.0f, 1.0f, 0.0f), Color::Hex(0xa3be8c));
    AddSampleTools();
    AddWalker({0.0f, 1.0f, -8.5f});
}

void BuildSampleFreeCam() {
    SampleStage::Build();
    BoxObj& indexed = SampleStage::AddWall("Indexed wall", {-2.5f, 0.0f, 0.0f}, {30, 24, 4});
    indexed.canShowGizmos = true;
    indexed.Owner().Add<OnHitExample>();
    BoxObj& gridded = SampleStage::AddWall("Gridded wall", {2.5f, 0.0f, 0.0f}, {30, 24, 4});
    gridded.canShowGizmos = true;
    gridded.showGridCells = true;
    gridded.canShowPartitions = true;
    if (KerfSpatialGrid* const grid = SceneObject::FindAny<KerfSpatialGrid>()) grid->canShowGizmos = true;
    KerfCaller& first = SampleStage::AddCaller("First cut", {-2.5f, 1.2f, -0.2f}, 0.7f);
    KerfCaller& second = SampleStage::AddCaller("Second cut", {2.5f, 1.4f, -0.2f}, 0.7f);
    SceneObject::Create("Run caller").Add<RunCaller>().callerArr = {{&first, 1.0f}, {&second, 1.0f}};
    SceneObject& eye = SceneObject::Create("Free camera");
    eye.tag = "MainCamera";
    eye.SetPose({0.0f, 2.2f, -6.5f}, Euler(8.0f, 0.0f, 0.0f));
    eye.Add<Camera>().farClip = 200.0f;
    eye.Add<AudioListener>();
    eye.Add<KerfFreeCam>();
    eye.Add<DebugTools>();
}

}  // namespace

void RegisterWalkerSamples() {
    Scenes::Register("SampleWalker", BuildSampleWalker);
    Scenes::Register("SampleFreeCam", BuildSampleFreeCam);
}

}  // namespace rf
