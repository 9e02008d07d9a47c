#include "content/MainMenu.h"

#include <array>

#include "content/DaySky.h"
#include "content/SceneGraphics.h"
#include "content/ShowcaseModels.h"
#include "content/VoxelModels.h"
#include "foundation/settings/AudioSettingsApplier.h"
#include "platform/audio/AudioListener.h"
#include "platform/canvas/Canvas.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/Template.h"
#include "services/adverts/AdvertisementManager.h"
#include "services/adverts/GDPRManager.h"
#include "ui/menu/MainMenuLayout.h"
#include "ui/transition/UITransitionLayout.h"
#include "ui/windows/ConfirmationPopupLayout.h"
#include "ui/windows/UIWindowRegistry.h"

namespace rf {
namespace {

/// The map that stands in for one that is not part of this build.
constexpr std::string_view standIn = "Playground";

/// The map's own scene, or the stand-in while that is missing; its picture is the scene's own when one was taken.
MapChoice Map(std::string title, std::string blurb, const std::string& scene) {
    const std::string loaded = Scenes::Exists(scene) ? scene : std::string(standIn);
    if (loaded != scene) Log::Info("[MainMenu] {} is not in this build; its card opens {}.", scene, loaded);
    const std::string picture = Assets::Exists("textures/maps/" + scene + ".png") ? "maps/" + scene : "maps/" + loaded;
    return {std::move(title), std::move(blurb), loaded, Assets::Exists("textures/" + picture + ".png") ? picture : ""};
}

/// A baked model standing on the ground at `feet`.
void Prop(std::string_view model, const Vec3& feet, float yaw) {
    const VoxelModel& baked = LoadVoxelModel(model);
    SceneObject& object = SceneObject::Create(std::string(model));
    object.SetPose(feet + Vec3(0.0f, baked.size.y * 0.5f, 0.0f), Euler(0.0f, yaw, 0.0f));
    AddVoxelRenderer(object, baked);
}

/// A corner of a yard: walls of four materials, crates and barrels, the car.
void BuildView() {
    AddDaySky();
    // A lawn in two-metre squares out to the haze, with the yard's paving under the props.
    static constexpr std::array<Color32, 4> palette{Color32{112, 150, 82, 255}, Color32{101, 139, 74, 255},
                                                    Color32{168, 170, 164, 255}, Color32{150, 152, 147, 255}};
    static constexpr std::array<uint8_t, 4> types{};
    SceneObject& ground = SceneObject::Create("Ground");
    ground.SetPosition({0.0f, -2.0f, 30.0f});
    const MeshPtr lawn = BuildVoxelModel(
        {60, 1, 60}, 2.0f,
        [](const Int3& c) {
            const bool paved = c.x >= 26 && c.x <= 33 && c.z >= 14 && c.z <= 21;
            return (paved ? 2 : 0) + (c.x + c.z) % 2;
        },
        palette, types);
    ground.Add<MeshFilter>().mesh = lawn;
    ground.Add<MeshRenderer>().SetMaterial(VoxelLitMaterial());
    // The car is a body on wheels, and the ground must hold it up.
    BoxCollider& floor = ground.Add<BoxCollider>();
    floor.SetCenter(lawn->LocalBounds().Center());
    floor.SetSize(lawn->LocalBounds().max - lawn->LocalBounds().min);
    constexpr std::array walls{"yard/wall_bricks", "yard/wall_wood", "yard/wall_glass", "yard/wall_metal"};
    for (size_t i = 0; i < walls.size(); ++i) Prop(walls[i], {-3.9f + 2.6f * static_cast<float>(i), 0.0f, 9.0f}, 0);
    Prop("props/crate", {-1.2f, 0.0f, 5.2f}, 10.0f);
    Prop("props/crate", {-0.5f, 0.0f, 5.5f}, -8.0f);
    Prop("props/crate", {-0.9f, 0.6f, 5.35f}, 25.0f);
    Prop("props/barrel", {1.4f, 0.0f, 6.1f}, 0.0f);
    Prop("props/barrel", {2.0f, 0.0f, 5.7f}, 0.0f);
    Prop("props/tyres", {3.4f, 0.0f, 4.6f}, 0.0f);
    if (const TemplatePtr car = Template::Find("car")) car->Instantiate({.position = Vec3(4.6f, 0.6f, 8.0f)});
}

/// The menu looks past the column at the yard; the map select looks a little higher, over it.
MenuCameras BuildCameras() {
    SceneObject& eye = SceneObject::Create("Main Camera");
    eye.tag = "MainCamera";
    Camera& camera = eye.Add<Camera>();
    eye.Add<AudioListener>();
    camera.farClip = 600.0f;
    // The settings window of the menu shows its choices on the view behind it.
    AddSceneGraphics(camera);
    const auto view = [](const char* name, const Vec3& position, const Vec3& angles) -> SceneObject& {
        SceneObject& object = SceneObject::Create(name);
        object.SetPose(position, Euler(angles));
        object.AddWith<VirtualCamera>([](VirtualCamera& camera) { camera.lens = {.fieldOfView = 55.0f}; });
        return object;
    };
    return {&view("MenuView", {-3.0f, 2.0f, -3.5f}, {9.0f, -6.0f, 0.0f}),
            &view("MapSelectView", {0.0f, 4.5f, -3.0f}, {22.0f, 0.0f, 0.0f})};
}

}  // namespace

void BuildMainMenu() {
    BuildView();
    const MenuCameras cameras = BuildCameras();
    const std::array maps{Map("Yard", "A walled range with a wall of each material", "Yard"),
                          Map("Harbour", "Houses, a pier and the sea", "Harbour"),
                          Map("Harbour at Night", "The same shore under the moon", "HarbourNight")};
    const std::array<NewsItem, 3> news{
        NewsItem{"Everything breaks",
                 "Every wall, crate and house is made of voxels. Shoot, cut or blow a hole "
                 "and the rest falls the way it should."},
        NewsItem{"The catalogue",
                 "Open ITEMS to pick weapons, tools and props. A prop floats where it will land "
                 "until you place it."},
        NewsItem{"Hold to put away", "Hold a tool's button in the bar at the bottom to put that tool away."}};
    const auto links = Assets::Find<MenuLinks>("MenuLinks");
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.Add<Canvas>();
    BuildMainMenu(canvas, maps, news, links ? *links : MenuLinks{}, cameras);
    // The settings window asks before it applies, resets or drops changes; without the question it would do none.
    BuildConfirmationPopup(canvas);
    BuildTransition();
    SceneObject::Create("[UIWindowRegistry]").Add<UIWindowRegistry>();
    // The volumes that the menu's settings window changes are heard at once.
    SceneObject::Create("Sound Settings").Add<AudioSettingsApplier>();
    // Consent is asked for once, at the start; the advert manager lives on from here through every map.
    SceneObject& online = SceneObject::Create("[Online]");
    online.Add<GDPRManager>();
    online.Add<AdvertisementManager>();
}

}  // namespace rf
