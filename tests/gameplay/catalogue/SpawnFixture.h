#pragma once

#include "Kerf/runtime/BoxObj.h"
#include "gameplay/catalogue/ItemDatabase.h"
#include "gameplay/catalogue/SpawnManager.h"
#include "gameplay/tools/ToolFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "services/adverts/AdvertisementManager.h"

namespace rf {

/// Writes down "OnPlacementPreviewChanged" and "OnItemSpawned".
class SpawnEventLog final : public Component {
public:
    void Inject(Container& container) override {
        EventBus& bus = *container.Resolve<EventBus>();
        bus.Subscribe(GameEvents::OnPlacementPreviewChanged, this,
                      [this](const EventPayload& payload) { previews.push_back(*PayloadAs<bool>(payload)); });
        bus.Subscribe(GameEvents::OnItemSpawned, this,
                      [this](const EventPayload& payload) { spawned.push_back(*PayloadAs<std::string>(payload)); });
    }
    std::vector<bool> previews;
    std::vector<std::string> spawned;
};

/// Counts the callbacks that a template's behaviour gets, so that a ghost can be seen to stay inert.
class CallbackCounter final : public Component {
public:
    static inline int created = 0;
    static inline int updates = 0;
    void OnCreated() override { ++created; }
    void OnUpdate() override { ++updates; }
};

/// A scene with a spawner, a view at 1.6 m looking along +z, the player's tool controller with a recording tool,
/// the touch input and an advert manager whose counter the spawns raise.
class SpawnWorld {
public:
    SpawnWorld() {
        Scenes::SetProject([](SceneObject& root) { root.Add<BusInstaller>(); });
        world.LoadScene([this] { Build(); });
        world.Step();
        CallbackCounter::created = CallbackCounter::updates = 0;
    }

    /// A crate: a body over a voxel object, and a mesh to show.
    static TemplatePtr Crate() {
        return Template::Make("crate", [](SceneObject& root) {
            root.Add<Rigidbody>().SetMass(5.0f);
            root.Add<CallbackCounter>();
            SceneObject& box = root.AddChild("Box");
            // Started by hand, so that a test says when its colliders are ready.
            box.AddWith<BoxObj>([](BoxObj& voxels) { voxels.cusInitAlready = true; });
            box.Add<MeshFilter>();
            box.Add<MeshRenderer>();
            box.Add<BoxCollider>().SetSize(Vec3(0.5f));
        });
    }

    std::shared_ptr<ItemDefinition> Entry(const std::string& key, TemplatePtr prefab = Crate()) {
        auto entry = std::make_shared<ItemDefinition>();
        entry->assetName = entry->key = key;
        entry->displayName = key + " name";
        entry->prefab = std::move(prefab);
        return entry;
    }

    /// Presses the touch fire button before the next frame.
    void PressFire() {
        input->OnFireDown();
        input->OnFireUp();
    }

    Vec3 ViewPoint(float distance) const { return view->Position() + view->Forward() * distance; }

    TestWorld world;
    Ref<SpawnManager> spawner;
    Ref<SceneReferences> references;
    Ref<MobileInputProvider> input;
    Ref<InputService> inputService;
    Ref<PlayerToolController> tools;
    Ref<RecordingTool> tool;
    Ref<SceneObject> view;
    Ref<SpawnEventLog> events;
    Ref<AdvertisementManager> adverts;

private:
    void Build() {
        SceneObject& root = SceneObject::Create("Scene");
        SceneContextInstaller& installer = root.Add<SceneContextInstaller>();
        installer.sceneReferences = references = &root.Add<SceneReferences>();
        installer.inputService = inputService = &root.Add<InputService>();
        inputService->mobileInputProvider = input = &root.Add<MobileInputProvider>();
        installer.gameState = &root.Add<GameState>();
        installer.spawnManager = spawner = &root.Add<SpawnManager>();
        events = &root.Add<SpawnEventLog>();
        adverts = &SceneObject::Create("Adverts").Add<AdvertisementManager>();
        view = &SceneObject::Create("View");
        view->SetPosition({0.0f, 1.6f, 0.0f});
        references->MainCameraView = view;
        SceneObject& player = SceneObject::Create("Player");
        tools = &player.Add<PlayerToolController>();
        tool = &player.Add<RecordingTool>();
        tools->SetTool(tool);
        SceneObject& floor = SceneObject::Create("Floor");
        floor.SetPosition({0.0f, -0.5f, 0.0f});
        floor.Add<BoxCollider>().SetSize({20.0f, 1.0f, 20.0f});
    }
};

}  // namespace rf
