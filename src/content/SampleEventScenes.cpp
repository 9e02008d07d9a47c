// The gravity-gun and event samples: how a thrown body carries a destruction request, how to listen to what a
// destruction does, and how to add voxel objects to a structure while the game runs.
#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfCaller.h"
#include "Kerf/samples/DestructionEventSamples.h"
#include "Kerf/samples/GravityGun.h"
#include "Kerf/samples/KerfBuildingExample.h"
#include "Kerf/samples/KerfFreeCam.h"
#include "Kerf/samples/SampleSceneScripts.h"
#include "content/SampleStage.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"

namespace rf {
namespace {

// The returned eye lets each sample add its own tools to the camera.
SceneObject& AddCamera(const Vec3& position, const Quat& rotation) {
    SceneObject& eye = SceneObject::Create("Main camera");
    eye.tag = "MainCamera";
    eye.SetPose(position, rotation);
    eye.Add<Camera>().farClip = 200.0f;
    eye.Add<AudioListener>();
    return eye;
}

/// A crate that cuts what it is thrown at, once a throw.
void AddThrowable(const Vec3& position, const Color& color) {
    SceneObject& crate = SampleStage::AddCube("Throwable", position, Vec3(0.5f), color);
    crate.Add<BoxCollider>();
    Rigidbody& body = crate.Add<Rigidbody>();
    body.SetMass(20.0f);
    // A thrown crate is fast and the wall thin; continuous detection keeps it from passing through
    // between two steps.
    body.SetDetection(CollisionDetection::Continuous);
    // The caller is added before the KerfRb, which keeps a pointer to it. Both sit on the crate,
    // so the request travels with the throw.
    KerfCaller& caller = crate.AddWith<KerfCaller>([](KerfCaller& c) {
        c.radius = 0.7f;
        c.strength = 0.8f;
        c.spawnForce = 3.0f;
    });
    crate.AddWith<KerfRb>([&](KerfRb& armed) { armed.caller = &caller; });
}

// The gun works with objects hung under the camera, so they are made first and then handed to it
// as pointers.
void BuildSampleGravityGun() {
    SampleStage::Build();
    SampleStage::AddWall("Target wall", {0.0f, 0.0f, 2.0f}, {40, 26, 4}).Owner().Add<OnHitExample>();
    for (int i = 0; i < 3; ++i) {
        // Crates stand at x = -1, 0 and 1, the middle one in another colour. Half a crate is 0.25,
        // so a centre at 0.26 leaves a centimetre below it.
        AddThrowable({-1.0f + float(i), 0.26f, -1.5f}, Color::Hex(i == 1 ? 0xd08770 : 0x8fbcbb));
    }
    SceneObject& eye = AddCamera({0.0f, 1.2f, -4.5f}, Euler(2.0f, 0.0f, 0.0f));
    // A child of the camera, 2.5 metres ahead, so the point moves and turns with the view.
    SceneObject& hold = eye.AddChild("Hold point", {0.0f, 0.0f, 2.5f});
    SceneObject& spinner = SampleStage::AddCube("Spinner", {}, {0.03f, 0.03f, 0.01f}, Color::Hex(0x88c0d0));
    // Parented before its local position is set, so that the offset counts from the camera. The
    // spinner is also the beam's origin.
    spinner.SetParent(&eye, Keep::LocalPose);
    spinner.SetLocalPosition({0.12f, -0.1f, 0.4f});
    LineRenderer& beam = eye.Add<LineRenderer>();
    MaterialPtr glow = Material::Create("Rubblefield/Unlit");
    glow->SetColor("_Color", Color::Hex(0x7fd8ff));
    beam.SetMaterial(glow);
    beam.startWidth = beam.endWidth = 0.04f;
    // Disabled at the start, so that no beam shows before the gun is used.
    beam.SetEnabled(false);
    eye.AddWith<GravityGun>([&](GravityGun& gun) {
        gun.holdPoint = &hold;
        gun.spinner = &spinner;
        gun.beamOrigin = &spinner;
        gun.beam = &beam;
    });
    eye.Add<DebugTools>();
}

// Two walls, each with its own caller just in front. On the left, listeners sit on both the wall
// and the caller; on the right, on the caller alone. The split shows that the same kind of event
// work can be attached at either end.
void BuildSampleEvents() {
    SampleStage::Build();
    BoxObj& watched = SampleStage::AddWall("Watched wall", {-2.5f, 0.0f, 0.0f}, {30, 24, 4});
    watched.Owner().Add<OnHitExample>();
    watched.Owner().Add<OnFragmentsExample>();
    SampleStage::AddWall("Tinted wall", {2.5f, 0.0f, 0.0f}, {30, 24, 4});
    KerfCaller& logged = SampleStage::AddCaller("Logged caller", {-2.5f, 1.2f, -0.2f}, 0.8f);
    logged.Owner().Add<FullCallerFragmentEventExample>();
    logged.Owner().Add<OnFindHitBoxesExample>();
    KerfCaller& tinting = SampleStage::AddCaller("Tinting caller", {2.5f, 1.0f, -0.2f}, 0.8f);
    tinting.Owner().Add<OnFragmentsCreatedExample>();
    // Both callers are entries of one RunCaller, which keeps pointers to them, so they are made
    // before it.
    SceneObject::Create("Run caller").Add<RunCaller>().callerArr = {{&logged, 1.0f}, {&tinting, 1.0f}};

    // Two bricks added on a click: one on the watched wall's top, one alone in the air, which falls by itself.
    const auto addBuild = [](const std::string& name, const Vec3& position) {
        SceneObject& place = SceneObject::Create(name);
        place.SetPosition(position);
        place.SetLocalScale({0.6f, 0.3f, 0.4f});
        KerfBuildingExample& example = place.Add<KerfBuildingExample>();
        example.prefab = "SampleBrick";
        return &example;
    };
    SceneObject& sign = SampleStage::AddSign("Build button", {0.0f, 0.6f, -3.0f}, "Add bricks");
    RunButton& button = sign.Add<RunButton>();
    // The button needs the sign's own text, so it takes the TextMesh from the object it sits on.
    button.text = sign.Get<TextMesh>();
    button.toBeRanBuild = {{addBuild("Brick on the wall", {-2.5f, 2.55f, 0.0f}), 0.0f},
                           {addBuild("Brick in the air", {0.0f, 3.0f, 0.0f}), 0.5f}};
    AddCamera({0.0f, 2.0f, -7.0f}, Euler(8.0f, 0.0f, 0.0f)).Add<DebugTools>();
}

}  // namespace

void RegisterEventSamples() {
    // Hands over the build function itself, to be found by this name; nothing is built here.
    Scenes::Register("SampleGravityGun", BuildSampleGravityGun);
    Scenes::Register("SampleEvents", BuildSampleEvents);
}

void RegisterSamples() {
    // The brick template goes first, since SampleEvents asks for its brick by the name
    // "SampleBrick".
    SampleStage::RegisterBrickTemplate();
    RegisterWalkerSamples();
    RegisterEventSamples();
}

}  // namespace rf
