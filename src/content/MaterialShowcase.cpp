/*
 * Builds a scene that shows the renderer's materials side by side: eight voxel walls in a row, two
 * brick pieces in front of them, particles, bullet holes, a trail and a beam.
 * BuildMaterialShowcase lays everything out once, and small components then run it: one restarts
 * the dissolve, one moves the trail, one shoots the holes at start, one reads the keys. Some of
 * them meet through object names, "Main Camera" and "Sparks", so the camera must exist before the
 * decals are set up. The walls and the shots share one spacing constant, which keeps the holes on
 * their walls.
 */
#include "content/MaterialShowcase.h"

#include <fmt/format.h>

#include <array>

#include "content/DaySky.h"
#include "content/SceneGraphics.h"
#include "content/ShowcaseModels.h"
#include "platform/audio/AudioListener.h"
#include "platform/canvas/Canvas.h"
#include "platform/console/CommandConsole.h"
#include "platform/core/Application.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "services/console/ConsoleWindow.h"
#include "world/BulletDecalManager.h"
#include "world/sky/AtmosphereRenderFeature.h"
#include "world/sky/CloudStates.h"
#include "world/sky/SkyDayNightDriver.h"
#include "world/sky/SunAndSkyController.h"
#include "world/sky/TimeAndWeatherController.h"

namespace rf {
namespace {

/// Palette indexes 8·type to 8·type + 7 hold the shades of one material type.
constexpr std::array<std::array<uint32_t, 4>, 8> shades{{
    {0x9c9b96, 0x8f8e89, 0xa6a5a0, 0x858480},  // Default: concrete
    {0xa8733d, 0x94622f, 0xb88449, 0x6e4522},  // Wood: planks, and the dark gap between them
    {0x8fa3b8, 0x9db1c4, 0x7d91a6, 0x4a5866},  // Metal: painted steel panels, and rivets
    {0x9fd3ea, 0xb3e0f2, 0x8cc6df, 0x3a4350},  // Glass: panes, and the frame
    {0x8a8780, 0x7b7871, 0x99968e, 0x6d6a64},  // Stone
    {0x2d2d31, 0x38383d, 0x252528, 0x434349},  // Rubber
    {0xa9452e, 0x983c28, 0xb65235, 0xcfc6b4},  // Bricks, and the mortar
    {0xf3c531, 0xe5b320, 0xf8d45a, 0xd99e12},  // Plastic
}};

/// The shade of one voxel of a wall of this type: mortar, plank gaps, frames, rivets; a few shades, in patches
/// rather than voxel by voxel, so that merging still pays.
int WallShade(int type, const Int3& c, const Int3& size) {
    // Integer division makes patches three voxels wide and two high. Voxel (4, 5) gives 1 * 7 + 2
    // * 13 = 33, so shade 0; one patch to the right gives 40, so shade 1. Neighbouring patches
    // therefore differ both across and upwards.
    const int patch = (c.x / 3 * 7 + c.y / 2 * 13) % 3;
    switch (type) {
        // Planks three voxels wide with a one-voxel gap: on a wall ten wide, x = 3 and x = 7 are
        // gaps, and the planks between them take shades 0, 1 and 2.
        case 1: return c.x % 4 == 3 ? 3 : (c.x / 4) % 3;
        // A rivet sits where both coordinates are multiples of six; elsewhere the shade changes
        // every eight rows, so a wall 16 high shows two panels.
        case 2: return (c.x % 6 == 0 && c.y % 6 == 0) ? 3 : (c.y / 8) % 2;
        case 3:
            // The outermost voxels and one middle column form the frame, which is x = 0, 5 and 9
            // on a wall ten wide. The panes keep to shades 0 and 1.
            return (c.x == 0 || c.y == 0 || c.x == size.x - 1 || c.y == size.y - 1 || c.x == size.x / 2) ? 3
                                                                                                         : patch % 2;
        case 6: {
            const bool mortarRow = c.y % 2 == 1;
            // Every second course is shifted by two voxels, as in a brick bond: row 0 has its
            // joints at x = 0, 4 and 8, row 2 at x = 2 and 6. Odd rows are mortar all along.
            const bool mortarJoint = (c.x + (c.y / 2 % 2) * 2) % 4 == 0;
            return mortarRow || mortarJoint ? 3 : patch;
        }
        default: return patch;
    }
}

// Two parallel tables looked up with the same voxel value, one for the colour and one for the
// material type. Each type fills the first four of its eight places, so brick mortar, type 6 and
// shade 3, is entry 51; places that are not filled stay zero.
struct Palette {
    std::array<Color32, 256> colors{};
    std::array<uint8_t, 256> types{};

    Palette() {
        for (size_t type = 0; type < shades.size(); ++type) {
            for (size_t shade = 0; shade < 4; ++shade) {
                colors[type * 8 + shade] = Color32::From(Color::Hex(shades[type][shade]));
                types[type * 8 + shade] = uint8_t(type);
            }
        }
    }
};

// One quad 60 metres on a side at height 0. The texture coordinates are the positions in metres,
// and both triangles wind the same way, so that they face the same side.
MeshPtr Ground() {
    constexpr float half = 30.0f;
    std::vector<StandardVertex> vertices;
    for (const Vec3& corner :
         {Vec3(-half, 0, -half), Vec3(-half, 0, half), Vec3(half, 0, -half), Vec3(half, 0, half)}) {
        vertices.push_back({corner, axis::up, Vec2(corner.x, corner.z), Color32{255, 255, 255, 255}});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->Set(std::move(vertices), {0, 1, 2, 2, 1, 3});
    return mesh;
}

// Mesh and material are shared pointers, so several objects can be given the same ones. The object
// is returned for the caller to add a collider or a behaviour to it.
SceneObject& AddModel(std::string name, MeshPtr mesh, MaterialPtr material, const Vec3& position, float yaw) {
    SceneObject& object = SceneObject::Create(std::move(name));
    object.SetPose(position, Euler(0.0f, yaw, 0.0f));
    object.Add<MeshFilter>().mesh = std::move(mesh);
    object.Add<MeshRenderer>().SetMaterial(std::move(material));
    return object;
}

/// Keeps a piece dissolving, over and over, as a piece going back to its pool would once.
class FadeLoop : public Component {
public:
    float duration = 3.0f;

    void OnUpdate() override {
        // The first pass counts from time zero. If the scene opens later than `duration` on that
        // clock, the first update starts a new pass at once.
        if (Time::Now() - _start >= duration) _start = Time::Now();
        // The values go to this renderer through a property block and not into the material, which
        // the walls and the whole piece share. The owner must have a MeshRenderer, since the
        // result of Get is used unchecked.
        PropertyBlock block;
        block.SetFloat("_PoolFadeStartTime", _start);
        block.SetFloat("_PoolFadeDuration", duration);
        block.SetFloat("_PoolFadeSeed", 0.2734375f);
        Owner().Get<MeshRenderer>()->SetPropertyBlock(block);
    }

private:
    float _start = 0.0f;
};

/// Circles its object about where it started, for a trail to follow.
class Orbit : public Component {
public:
    // The centre is read once, so the object has to be put in its place before it starts.
    void OnStart() override { _centre = Owner().Position(); }
    void OnUpdate() override {
        // Two radians a second make a lap of about 3.1 seconds. The outer factor 0.6 is the radius
        // and also scales the height, so the object bobs by 0.6 * 0.2 = 0.12 metres, twice a lap.
        const float angle = Time::Now() * 2.0f;
        Owner().SetPosition(_centre + Vec3(std::cos(angle), std::sin(angle * 2.0f) * 0.2f, std::sin(angle)) * 0.6f);
    }

private:
    Vec3 _centre;
};

// Every call makes a material of its own, so setting the blend mode here does not reach the other
// particle materials.
MaterialPtr ParticleMaterial(std::string_view texture, BlendMode blend) {
    MaterialPtr material = Material::Create("Rubblefield/Particles");
    material->SetTexture("_MainTex", Assets::Load<Texture2D>(texture));
    material->state.blend = blend;
    return material;
}

// The name "Sparks" matters: ShowcaseControls finds the object by it when Space is pressed. The
// smoke is a child, so it shares the place and the tilt of the sparks.
void AddBurst(const Vec3& position) {
    SceneObject& sparks = SceneObject::Create("Sparks");
    sparks.SetPose(position, Euler(-70.0f, 0.0f, 0.0f));
    ParticleSystem& burst = sparks.Add<ParticleSystem>();
    burst.main = {.duration = 1.2f,
                  .loop = true,
                  .startLifetime = {0.5f, 1.1f},
                  .startSpeed = {2.0f, 5.5f},
                  .startSize = {0.08f, 0.16f},
                  .startColor = Color::Hex(0xffd27a),
                  .startColorAlternative = Color::Hex(0xff7a2a),
                  .gravityModifier = 1.0f,
                  .drag = 0.5f};
    // Nothing is emitted continuously; 140 sparks leave together at the start of each 1.2 second
    // loop.
    burst.emission = {.rateOverTime = 0.0f, .bursts = {{0.0f, 140}}};
    burst.shape = {.shape = EmitterShape::Cone, .radius = 0.05f, .angle = 40.0f};
    burst.useSizeOverLifetime = true;
    burst.sizeOverLifetime = Curve::Linear(0.0f, 1.0f, 1.0f, 0.2f);
    burst.SetMaterial(ParticleMaterial("spark", BlendMode::Additive));

    SceneObject& smoke = sparks.AddChild("Smoke");
    ParticleSystem& puff = smoke.Add<ParticleSystem>();
    // The slight negative gravity makes the smoke rise, and the stronger drag slows it sooner than
    // the sparks.
    puff.main = {.duration = 1.2f,
                 .loop = true,
                 .startLifetime = {1.0f, 1.6f},
                 .startSpeed = {0.5f, 1.5f},
                 .startSize = {0.4f, 0.8f},
                 .startColor = Color::Hex(0xbdb6aa, 0.9f),
                 .startColorAlternative = Color::Hex(0x8c857b, 0.7f),
                 .gravityModifier = -0.05f,
                 .drag = 1.0f};
    puff.emission = {.rateOverTime = 0.0f, .bursts = {{0.0f, 36}}};
    puff.shape = {.shape = EmitterShape::Sphere, .radius = 0.15f};
    puff.useColorOverLifetime = true;
    // The alpha runs down to zero over each puff's life, so that it thins out while it grows and
    // does not vanish at full size.
    puff.colorOverLifetime = {{{0.0f, colors::white}, {1.0f, colors::white.WithAlpha(0.0f)}}};
    puff.useSizeOverLifetime = true;
    puff.sizeOverLifetime = Curve::Linear(0.0f, 0.6f, 1.0f, 1.6f);
    puff.SetMaterial(ParticleMaterial("smoke", BlendMode::Alpha));
}

/// Shoots a few holes into the walls from where the visitor stands, through the decal manager, as a firearm would.
class ShowcaseShots : public Component {
public:
    // Runs once, from the place the camera has at start. The walls need their colliders by then,
    // or the rays find nothing and no hole is made; the two pieces in front have no collider and
    // let the rays through.
    void OnStart() override {
        const Vec3 eye = Owner().Position();
        for (const auto& [wall, offset] : holes) {
            // The offset is measured from the wall's foot, at the middle of its width. For wall 2
            // and (0, 1.05) the target is (-1.5 * 1.45, 1.05, 0) = (-2.175, 1.05, 0). That point
            // lies inside the wall, so the ray meets the front face first.
            const Vec3 target((float(wall) - 3.5f) * wallSpacing + offset.x, offset.y, 0.0f);
            if (const auto hit = Physics::Raycast({eye, Normalized(target - eye)}, 50.0f))
                BulletDecalManager::Spawn(*hit);
        }
    }

    // Distance between wall centres, also used by BuildMaterialShowcase to place them. Walls one
    // metre wide leave gaps of 0.45.
    static constexpr float wallSpacing = 1.45f;

private:
    /// The wall by material type, and a spot on it.
    static constexpr std::array<std::pair<int, Vec2>, 9> holes{{{0, {-0.2f, 1.1f}},
                                                                {1, {0.15f, 0.6f}},
                                                                {2, {0.0f, 1.05f}},
                                                                {2, {-0.25f, 0.5f}},
                                                                {3, {0.2f, 1.2f}},
                                                                {4, {-0.1f, 0.8f}},
                                                                {6, {0.2f, 0.7f}},
                                                                {6, {-0.15f, 1.25f}},
                                                                {7, {0.05f, 0.9f}}}};
};

// Call this after AddLightAndCamera: the camera is looked up by name and the result is used
// unchecked.
void AddBulletDecals() {
    SceneObject::Create("Bullet decals").AddWith<BulletDecalManager>([](BulletDecalManager& manager) {
        manager._decalPrefab = Template::Find("Decals/bullet_hole");
        manager._lifetime = 0.0f;
    });
    SceneObject::Find("Main Camera", Inactive::Include)->Add<ShowcaseShots>();
}

// The position is set before the Orbit starts, which takes it as its centre. At two radians a
// second a trail of 0.6 seconds covers 1.2 radians, about a fifth of a lap.
void AddTrailAndBeam() {
    SceneObject& mover = SceneObject::Create("Tracer");
    mover.SetPosition({3.6f, 2.2f, -1.5f});
    mover.Add<Orbit>();
    TrailRenderer& trail = mover.Add<TrailRenderer>();
    trail.time = 0.6f;
    trail.startWidth = 0.15f;
    trail.startColor = Color::Hex(0x7fe3ff);
    trail.SetMaterial(ParticleMaterial("spark", BlendMode::Additive));

    LineRenderer& beam = SceneObject::Create("Beam").Add<LineRenderer>();
    beam.SetPositions({{-5.5f, 0.3f, -2.0f}, {-4.5f, 1.2f, -2.5f}, {-3.3f, 1.6f, -2.0f}});
    beam.startWidth = 0.05f;
    beam.endWidth = 0.02f;
    beam.startColor = Color::Hex(0x66ff99);
    beam.endColor = Color::Hex(0x2266ff);
    beam.SetMaterial(ParticleMaterial("spark", BlendMode::Additive));
}

/// The weathers that C steps through, from the first: a few clouds, clear, closed overcast.
constexpr std::array<float, 3> weathers{3.0f, 0.0f, 10.0f};

/// Lets a visitor walk about: WASD or the arrows move, the mouse looks while the right button is held, Space sets
/// off another burst, 1, 2 and 3 show the day, the evening and the night, C changes the weather, Escape leaves.
class ShowcaseControls : public Component {
public:
    void OnUpdate() override {
        ChangeSky();
        SceneObject& eye = Owner();
        const Vec3 move(Input::Axis("Horizontal"), 0.0f, Input::Axis("Vertical"));
        // The move is turned by the whole view, pitch included, so walking on while looking up
        // climbs. Unscaled time keeps the visitor's speed the same when the game time is slowed or
        // stopped.
        eye.SetPosition(eye.Position() + eye.Rotation() * move * (3.0f * Time::UnscaledDelta()));
        // Set anew every frame from the button, so letting go of it frees the cursor.
        Input::SetCursorCaptured(Input::MouseHeld(MouseButton::Right));
        if (Input::IsCursorCaptured()) {
            _yaw += Input::Axis("Mouse X") * 2.0f;
            // A positive pitch looks down, hence the minus. The limit of 80 degrees keeps the view
            // from tipping over the vertical.
            _pitch = glm::clamp(_pitch - Input::Axis("Mouse Y") * 2.0f, -80.0f, 80.0f);
            eye.SetRotation(Euler(_pitch, _yaw, 0.0f));
        }
        if (Input::KeyDown(Key::Space)) {
            if (auto* sparks = SceneObject::Find("Sparks")) sparks->Get<ParticleSystem>()->Play();
            Log::Info("[MaterialShowcase] Another burst");
        }
        if (Input::KeyDown(Key::Escape)) Application::Quit();
    }

private:
    void ChangeSky() {
        TimeAndWeatherController* const time = TimeAndWeatherController::Instance();
        if (!time) return;
        // Takes the preset as a member pointer, so that the three keys go through the same two
        // calls in the same order.
        const auto show = [time](void (TimeAndWeatherController::*preset)()) {
            (time->*preset)();
            time->SetPositionQuick();
        };
        if (Input::KeyDown(Key::Digit1)) show(&TimeAndWeatherController::SetDay);
        if (Input::KeyDown(Key::Digit2)) show(&TimeAndWeatherController::SetEvening);
        if (Input::KeyDown(Key::Digit3)) show(&TimeAndWeatherController::SetNight);
        if (Input::KeyDown(Key::C) && time->Sun) {
            // Steps before it reads, and wraps at the end: from index 0 the first press gives 0
            // (clear), the next 10 (overcast), the third 3 again.
            _weather = (_weather + 1) % weathers.size();
            time->Sun->CloudSequenceSlider = weathers[_weather];
        }
    }

    size_t _weather = 0;
    // Must agree with the pitch AddLightAndCamera gives the camera, as must the yaw below.
    // Otherwise the view would jump when the right button is first held.
    float _pitch = 11.0f;
    float _yaw = 0.0f;
};

void AddLightAndCamera() {
    AddDaySky();

    SceneObject& eye = SceneObject::Create("Main Camera");
    eye.tag = "MainCamera";
    eye.SetPose({0.0f, 2.0f, -6.6f}, Euler(11.0f, 0.0f, 0.0f));
    Camera& camera = eye.Add<Camera>();
    eye.Add<AudioListener>();
    camera.farClip = 300.0f;
    eye.Add<ShowcaseControls>();
    AddSceneGraphics(camera);
}

}  // namespace

// The order counts: the camera comes first because the decals look it up, and the walls with their
// colliders come before the shots that are to hit them.
void BuildMaterialShowcase() {
    AddLightAndCamera();
    Shader::SetKeyword("_POOL_FADE_ON", true);

    MaterialPtr ground = Material::Create("Rubblefield/Lit");
    ground->SetColor("_Color", Color::Hex(0x7da35a));
    ground->SetFloat("_Smoothness", 0.1f);
    AddModel("Ground", Ground(), ground, {}, 0.0f);

    // Filled on the first call and kept, so building the scene again does not fill it again.
    static const Palette palette;
    MaterialPtr voxels = Material::Create("Rubblefield/VoxelLit");
    // In voxels of 0.1 metres this is 1.0 by 1.6 by 0.3 metres, the size given to the collider
    // below; change the two together.
    const Int3 size(10, 16, 3);
    for (int type = 0; type < 8; ++type) {
        MeshPtr wall = BuildVoxelModel(
            size, 0.1f, [&](const Int3& c) { return type * 8 + WallShade(type, c, size); }, palette.colors,
            palette.types);
        SceneObject& object = AddModel("Wall " + std::to_string(type), wall, voxels,
                                       {(float(type) - 3.5f) * ShowcaseShots::wallSpacing, 0.0f, 0.0f}, 0.0f);
        BoxCollider& collider = object.Add<BoxCollider>();
        collider.SetCenter({0.0f, 0.8f, 0.0f});
        collider.SetSize({1.0f, 1.6f, 0.3f});
    }
    // A cube of 0.6 metres in the first brick shade, entry 48. Both pieces use this one mesh, and
    // the fading one differs by its FadeLoop.
    MeshPtr chunk = BuildVoxelModel(
        {6, 6, 6}, 0.1f, [](const Int3&) { return 6 * 8; }, palette.colors, palette.types);
    AddModel("Fading piece", chunk, voxels, {1.2f, 0.0f, -2.2f}, 20.0f).Add<FadeLoop>();
    AddModel("Whole piece", chunk, voxels, {-1.2f, 0.0f, -2.2f}, -15.0f);

    AddBurst({0.0f, 0.05f, -1.6f});
    AddBulletDecals();
    AddTrailAndBeam();

    // The developer console over the picture, opened by the backquote key.
    SceneObject::Create("Console").Add<CommandConsole>();
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.Add<Canvas>();
    ConsoleWindow::Create(canvas);
}

}  // namespace rf
