#include "content/Harbour.h"

#include "Graphics/GraphicsManager.h"
#include "content/DaySky.h"
#include "content/EffectPools.h"
#include "content/GameScene.h"
#include "content/HarbourTerrain.h"
#include "content/KerfPool.h"
#include "content/PlayerTemplate.h"
#include "content/SceneGraphics.h"
#include "content/SceneServices.h"
#include "foundation/composition/SceneReferences.h"
#include "gameplay/scene/DeadZoneTrigger.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Template.h"
#include "world/grass/GrassManager.h"
#include "world/grass/GrassZone.h"
#include "world/sky/TimeAndWeatherController.h"
#include "world/water/LocalVolumeUpdater.h"
#include "world/water/UnderwaterRenderFeature.h"
#include "world/water/WaterPlane.h"

namespace rf {
namespace {

constexpr int heightResolution = 257;
constexpr int paintResolution = 256;

/// Sets the night once the time of day has started, so that its own start does not put the day back.
class NightAtStart final : public Component {
public:
    void OnUpdate() override {
        if (TimeAndWeatherController* time = TimeAndWeatherController::Instance()) {
            time->SetNight();
            time->SetPositionQuick();
        }
        SetEnabled(false);
    }
};

void AddTerrain() {
    SceneObject& ground = SceneObject::Create("Terrain");
    ground.SetPosition(harbour::terrainCorner);
    const std::shared_ptr<TerrainData> heights = harbour::MakeHeights(heightResolution);
    ground.Add<TerrainCollider>().SetData(heights);
    Terrain& terrain = ground.Add<Terrain>();
    terrain.SetData(heights);
    const auto layer = [](std::string_view texture, float tile) {
        return TerrainLayer{colors::white, Texture2D::LoadAsset(texture), tile};
    };
    terrain.SetLayers({layer("ground_grass", 5.0f), layer("ground_sand", 4.0f), layer("ground_road", 3.0f),
                       layer("ground_earth", 4.0f)});
    terrain.SetAlphamaps(harbour::MakePaint(*heights, paintResolution));
    GrassTerrainZone& meadow = ground.Add<GrassTerrainZone>();
    meadow.grassLayerIndex = harbour::Grass;
    meadow.layerThreshold = 0.55f;
}

void AddWater() {
    SceneObject& sea = SceneObject::Create("Water");
    sea.SetPosition({110.0f, harbour::waterLevel, 0.0f});
    sea.Add<MeshFilter>();
    MaterialPtr water = Material::Create("Rubblefield/Water");
    water->SetFloat("_WaveHeight", 0.12f);
    MeshRenderer& renderer = sea.Add<MeshRenderer>();
    renderer.SetMaterial(water);
    renderer.shadowCasting = ShadowCasting::Off;
    WaterPlane& plane = sea.Add<WaterPlane>();
    plane._width = 440.0f;
    plane._length = 440.0f;
    // The High grid: its cells of 5.5 m keep the shortest swell, of 13 m, from folding into a coarser one.
    plane.PresetHigh();
}

/// The bay below its surface: a local volume whose blend is short, so that the view changes as the eye goes under.
void AddUnderwater() {
    UnderwaterRenderFeature::Install();
    SceneObject& below = SceneObject::Create("Underwater");
    const Vec3 size(440.0f, 40.0f, 440.0f);
    below.SetPosition({110.0f, harbour::waterLevel - size.y * 0.5f - 0.05f, 0.0f});
    Volume& volume = below.Add<Volume>();
    volume.isGlobal = false;
    volume.size = size;
    volume.blendDistance = 0.3f;
    volume.priority = 10.0f;
    volume.sharedProfile = std::make_shared<VolumeProfile>();
    UnderwaterVolume& look = volume.sharedProfile->Add<UnderwaterVolume>();
    look.tintColor.Override(Color::Hex(0x3aa6b8));
    look.tintStrength.Override(0.65f);
    look.distortionAmount.Override(0.008f);
    look.distortionSpeed.Override(1.0f);
    // No collider: a trigger there would stop every shot and ray at the surface.
    below.Add<LocalVolumeUpdater>();
}

/// A building template that another part of the game registers; its plot stays empty until it does.
void Place(std::string_view templateName, const Vec3& position, float yaw) {
    const TemplatePtr found = Template::Find(templateName);
    if (!found) {
        Log::Warning("[Harbour] No template '{}'; its place stays empty.", templateName);
        return;
    }
    found->Instantiate({.position = position, .rotation = Euler(0.0f, yaw, 0.0f)});
}

void AddTown() {
    for (const harbour::HousePlot& plot : harbour::houses)
        Place(plot.templateName, {plot.centre.x, harbour::townLevel, plot.centre.y}, plot.yaw);
    Place("pier", harbour::pierRoot, 0.0f);
    Place("car", {harbour::roadX + 1.8f, harbour::townLevel + 0.6f, 6.0f}, 0.0f);
    // Cargo by the pier and a barrier where the road ends: things to knock over on the way to the water.
    const struct {
        std::string_view prop;
        Vec3 at;
        float yaw;
    } props[] = {{"crate", {1.4f, 0.35f, 2.3f}, 10.0f},
                 {"crate", {1.4f, 1.05f, 2.3f}, 35.0f},
                 {"crate", {2.3f, 0.35f, 2.5f}, -8.0f},
                 {"barrel", {2.2f, 0.5f, -2.3f}, 0.0f},
                 {"barrel", {3.0f, 0.5f, -2.1f}, 0.0f},
                 {"tyres", {-18.5f, 0.35f, 11.0f}, 0.0f},
                 {"barrier", {harbour::roadX - 1.5f, 0.45f, 47.0f}, 0.0f},
                 {"barrier", {harbour::roadX + 1.5f, 0.45f, 47.0f}, 0.0f}};
    for (const auto& [prop, at, yaw] : props) Place(prop, at + Vec3(0.0f, harbour::townLevel, 0.0f), yaw);

    SceneObject& deadZone = SceneObject::Create("DeadZone");
    deadZone.SetPosition({0.0f, -40.0f, 0.0f});
    BoxCollider& box = deadZone.Add<BoxCollider>();
    box.SetSize({600.0f, 10.0f, 600.0f});
    box.SetTrigger(true);
    deadZone.Add<DeadZoneTrigger>();
}

Camera& AddPlayer(SceneReferences& references) {
    SceneObject& eye = SceneObject::Create("Main Camera");
    eye.tag = "MainCamera";
    Camera& camera = eye.Add<Camera>();
    // The ears go with the view, so that a sound is heard from where the player stands.
    eye.Add<AudioListener>();
    references.MainCamera = &camera;
    SceneObject& player = SceneObject::Create("Player");
    BuildPlayer(player);
    player.SetPose(harbour::startPosition, Euler(0.0f, harbour::startYaw, 0.0f));
    references.MainCameraView = &PlayerViewOf(player);
    return camera;
}

}  // namespace

void BuildHarbour() {
    SceneReferences& references = BuildSceneServices();
    AddDaySky();
    // The grid covers the whole map, off the round numbers, so that no plane where two pieces meet is a cell boundary.
    references.KerfManager =
        &AddKerfEngine({harbour::terrainCorner + harbour::terrainSize * 0.5f + Vec3(0.137f, 4.071f, 0.173f),
                        harbour::terrainSize + Vec3(4.0f, 12.0f, 4.0f), 8});
    AddEffectPools();
    // Before the graphics settings, which turn it up or down as soon as they start.
    GrassManager& grass = AddGrass();
    AddTerrain();
    AddWater();
    AddUnderwater();
    AddTown();
    Camera& camera = AddPlayer(references);
    grass._graphicsManager = AddSceneGraphics(camera, &grass);
    BuildGameInterface(references);
}

void BuildHarbourNight() {
    BuildHarbour();
    SceneObject::Create("Night").Add<NightAtStart>();
}

}  // namespace rf
