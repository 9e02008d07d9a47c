/*
 * Builds a small scene in code for tests of the player's tool slots, with components that write
 * down what reaches them. ToolWorld sets the project bindings, loads a scene whose installer is
 * wired to the references, input and game state, and then steps one frame. Tools come from
 * catalogue entries that the inventory equips, and their calls, slot events and camera kicks end
 * up in separate lists. A test acts, steps the world and takes what was recorded.
 */
#pragma once

#include <fmt/core.h>

#include "foundation/composition/SceneContextInstaller.h"
#include "foundation/composition/SceneReferences.h"
#include "foundation/events/GameEvents.h"
#include "foundation/input/InputService.h"
#include "foundation/input/MobileInputProvider.h"
#include "foundation/state/GameState.h"
#include "gameplay/catalogue/ItemDefinition.h"
#include "gameplay/tools/BaseTool.h"
#include "gameplay/tools/IPlayerTool.h"
#include "gameplay/tools/PlayerInventory.h"
#include "gameplay/tools/PlayerToolController.h"
#include "gameplay/tools/ToolRecoilHandler.h"
#include "platform/canvas/CanvasTexture.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scenes.h"
#include "support/TestWorld.h"

namespace rf {

/// A tool that writes down each call that it gets, and reports a use on every PrimaryDown.
class RecordingTool final : public Component, public IPlayerTool {
public:
    void PrimaryDown() override { Record("PrimaryDown"); }
    void PrimaryHeld() override { Record("PrimaryHeld"); }
    void PrimaryUp() override { Record("PrimaryUp"); }
    void SecondaryDown() override { Record("SecondaryDown"); }
    void SecondaryHeld() override { Record("SecondaryHeld"); }
    void SecondaryUp() override { Record("SecondaryUp"); }
    void Tick() override { Record("Tick"); }

    // Hands over the calls and leaves the list empty, so each check sees just what came since the
    // one before.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;

private:
    void Record(std::string call) { calls.push_back(std::move(call)); }
};

/// Stands in for the player's camera.
class RecoilCamera final : public Component, public ICameraRecoilReceiver {
public:
    // RecoilX is enough to tell whose kick this was, because MakeEntry gives each entry of a world
    // a different value.
    void AddCameraRecoil(const CameraRecoilSettings& settings) override { kicks.push_back(settings.RecoilX); }
    std::vector<float> kicks;
};

/// Reads the fire press after the tool controller has had its turn.
class LaterFireReader final : public Component {
public:
    Ref<InputService> input;
    bool sawPress = false;
    // Overwritten at each update, so it speaks for the latest frame alone. It shows whether a
    // press is still there once the controller has read it.
    void OnUpdate() override { sawPress = input->Player().IsFireDown(); }
};

/// Writes down the four tool events as "Equipped 0 icon", "Deselected 1" and so on.
class ToolEventLog final : public Component {
public:
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    // The bus comes from the container, so it must be bound before this component is injected.
    void Inject(Container& container) override {
        EventBus& bus = *container.Resolve<EventBus>();
        for (const auto& [name, event] : {std::pair{"Equipped", &GameEvents::OnToolEquipped},
                                          {"Unequipped", &GameEvents::OnToolUnequipped},
                                          {"Selected", &GameEvents::OnToolSelected},
                                          {"Deselected", &GameEvents::OnToolDeselected}}) {
            // The callback outlives the loop, so it keeps its own copy of the name.
            bus.Subscribe(*event, this, [this, name = std::string(name)](const EventPayload& payload) {
                const ToolEventData& data = *PayloadAs<ToolEventData>(payload);
                lines.push_back(fmt::format("{} {}{}", name, data.slotIndex, data.icon ? " icon" : ""));
                objects.push_back(data.obj);
            });
        }
    }

    std::vector<std::string> lines;
    // One entry for each event, in order of arrival. Take leaves this list alone, so after a Take
    // its indices no longer match those of `lines`.
    std::vector<Ref<SceneObject>> objects;
};

/// Binds the one project service that the slots need.
class BusInstaller final : public Installer {
public:
    // A single bus is shared by all who resolve it, so events raised by the inventory reach the
    // log.
    void InstallBindings(Container& container) override { container.BindSingle<EventBus>(); }
};

/// A scene with the player's inventory, tool controller and mobile input, and tools made in code.
class ToolWorld {
public:
    ToolWorld() {
        // The layer table is reached by static calls and may already hold the name from an earlier
        // world in the same process, so the layer is defined only when the lookup gives a negative
        // index.
        if (Layers::Find("Viewmodel") < 0) Layers::Define(viewmodelLayer, "Viewmodel");
        // This must come before the scene is loaded, so that the bus is bound when the scene's
        // components ask for it.
        Scenes::SetProject([](SceneObject& root) { root.Add<BusInstaller>(); });
        world.LoadScene([this] { Build(); });
        world.Step();
    }

    /// A catalogue entry whose template carries a BaseTool over `data` and, unless `withTool` is false, a tool.
    std::shared_ptr<ItemDefinition> MakeEntry(const std::string& key, bool withTool = true) {
        auto data = std::make_shared<BaseToolDataSO>();
        data->assetName = key + "Data";
        // The entry joins the list only at the end of this method, so the first gets 0, the second
        // 1 and so on. A recorded kick of 1 therefore points to the second entry made.
        data->CameraRecoilSettings.RecoilX = static_cast<float>(entries.size());
        auto entry = std::make_shared<ItemDefinition>();
        entry->assetName = key;
        entry->key = key;
        entry->itemType = ItemType::Tool;
        entry->icon = std::make_shared<Sprite>();
        // The builder may run after this method has returned, so it captures the data and the flag
        // by value, and the shared pointer keeps the data alive.
        entry->prefab = Template::Make(key, [data, withTool](SceneObject& root) {
            SceneObject& recoil = root.AddChild("Recoil");
            // Kickback hangs under Recoil, so it follows the recoil's rotation and adds its own
            // movement. Its offset is not zero, which makes a return to the rest position differ
            // from a return to the origin.
            SceneObject& kickback = recoil.AddChild("Kickback", {0.1f, -0.1f, 0.3f});
            ToolRecoilHandler& handler = kickback.AddWith<ToolRecoilHandler>([&](ToolRecoilHandler& h) {
                h.recoilHolder = &recoil;
                h.kickbackHolder = &kickback;
            });
            root.AddWith<BaseTool>([&](BaseTool& tool) {
                tool.baseToolData = data;
                tool.recoilHandler = &handler;
            });
            if (withTool) root.Add<RecordingTool>();
        });
        // Must be set, though the entry's own template is what is built; it also keeps data and template apart.
        data->Prefab = Template::Make(key + "Model", [](SceneObject&) {});
        entries.push_back(entry);
        return entry;
    }

    /// Equips `count` fresh tools and forgets their events.
    void EquipTools(int count) {
        // The numbering starts at 0 in each call, so a second call makes new entries under the
        // same keys, tool0, tool1 and so on.
        for (int i = 0; i < count; ++i) inventory->EquipTool(MakeEntry(fmt::format("tool{}", i)));
        events->Take();
    }

    // The slot must hold an object made with `withTool` true, since both the object and its
    // RecordingTool are dereferenced.
    RecordingTool& Tool(int slot) const { return *inventory->ToolObjects()[slot]->Get<RecordingTool>(); }

    static constexpr int viewmodelLayer = 9;

    TestWorld world;
    // The references from here to `holder` are filled by Build while the constructor loads the
    // scene, and they point to objects of that scene.
    Ref<PlayerInventory> inventory;
    Ref<PlayerToolController> controller;
    Ref<SceneReferences> references;
    Ref<MobileInputProvider> input;
    Ref<InputService> inputService;
    Ref<GameState> state;
    Ref<ToolEventLog> events;
    Ref<RecoilCamera> camera;
    Ref<LaterFireReader> laterReader;
    Ref<SceneObject> holder;
    // Keeps the entries within a test's reach, and its size numbers the next entry's recoil.
    std::vector<std::shared_ptr<ItemDefinition>> entries;

private:
    void Build() {
        SceneObject& root = SceneObject::Create("Scene");
        SceneContextInstaller& installer = root.Add<SceneContextInstaller>();
        // Each of these chained assignments gives the installer and the fixture the same
        // component, so a test changes the very object that the scene uses.
        installer.sceneReferences = references = &root.Add<SceneReferences>();
        installer.inputService = inputService = &root.Add<InputService>();
        inputService->mobileInputProvider = input = &root.Add<MobileInputProvider>();
        installer.gameState = state = &root.Add<GameState>();
        events = &root.Add<ToolEventLog>();

        SceneObject& player = SceneObject::Create("Player");
        camera = &player.Add<RecoilCamera>();
        holder = &player.AddChild("ToolHolder", {0.3f, -0.2f, 0.5f});
        controller = &player.Add<PlayerToolController>();
        // The camera, controller and holder must exist by now, because the callback copies them
        // into the inventory's fields.
        inventory = &player.AddWith<PlayerInventory>([this](PlayerInventory& slots) {
            slots.playerCamera = camera.Get();
            slots.toolController = controller;
            slots.toolHolder = holder;
        });
        // Added after the controller on the same object, so that its update comes later. Moved up,
        // it could read the press before the controller does.
        laterReader =
            &player.AddWith<LaterFireReader>([this](LaterFireReader& reader) { reader.input = inputService; });
    }
};

}  // namespace rf
