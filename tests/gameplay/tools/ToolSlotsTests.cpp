/*
 * Checks how tools enter, leave and switch between inventory slots, how button input reaches the
 * active tool, and how using a tool kicks the camera and the viewmodel. The inventory builds an
 * object for a slot from its entry, announces changes as events, and the controller follows the
 * selected one. The tests read recorded events and calls through Take, which also empties the
 * record, so a Take with an unused result discards what the set-up caused. Input is posted first
 * and takes effect in the next world step.
 */
#include <gmock/gmock.h>

#include "gameplay/tools/ToolFixture.h"
#include "platform/input/Input.h"

namespace rf {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(ToolSlots, EquippingAnnouncesTheNewSlotAndSwitchesToIt) {
    ToolWorld tools;
    PlayerInventory& inventory = *tools.inventory;
    inventory.EquipTool(tools.MakeEntry("pistol"));
    // Nothing was active before the first tool, so no deselection is announced. The second tool
    // below adds one between its two events.
    EXPECT_THAT(tools.events->Take(), ElementsAre("Equipped 0 icon", "Selected 0 icon"));

    inventory.EquipTool(tools.MakeEntry("rifle"));
    EXPECT_THAT(tools.events->Take(), ElementsAre("Equipped 1 icon", "Deselected 0", "Selected 1 icon"));
    EXPECT_EQ(tools.events->objects[0], inventory.ToolObjects()[0]);

    // None of these may announce anything: 1 is already active, 2 is past the end and -1 is below
    // the start.
    inventory.SelectSlot(1);
    inventory.SelectSlot(2);
    inventory.SelectSlot(-1);
    EXPECT_THAT(tools.events->Take(), IsEmpty()) << "the active slot and slots that do not exist";

    ASSERT_EQ(inventory.Slots().size(), 2u);
    const SceneObject& rifle = *inventory.ToolObjects()[1];
    EXPECT_FALSE(inventory.ToolObjects()[0]->IsActiveSelf());
    EXPECT_TRUE(rifle.IsActive());
    EXPECT_EQ(rifle.Parent(), tools.holder.Get());
    EXPECT_EQ(rifle.LocalPosition(), Vec3(0.0f));
    // The layer is checked two levels down, since the viewmodel layer has to reach the nested
    // parts and not just the root of the copy.
    EXPECT_EQ(rifle.FindChild("Recoil/Kickback")->Layer(), ToolWorld::viewmodelLayer);
    EXPECT_EQ(tools.controller->CurrentTool(), rifle.Get<IPlayerTool>());
    EXPECT_EQ(tools.references->PlayerInventory.Get(), &inventory);
    EXPECT_EQ(Scenes::CurrentContainer().Resolve<PlayerInventory>(), &inventory) << "the scene's, by its installer";
    EXPECT_EQ(tools.references->PlayerToolController.Get(), tools.controller.Get());

    // The entry is matched to the slot that was built from it. An entry never equipped gives false
    // and leaves the selection alone, so the events below hold just the two real switches.
    EXPECT_TRUE(inventory.TrySelectExisting(tools.entries[0].get()));
    EXPECT_FALSE(inventory.TrySelectExisting(tools.MakeEntry("hammer").get()));
    inventory.SelectTool(inventory.ToolObjects()[1]);
    EXPECT_THAT(tools.events->Take(),
                ElementsAre("Deselected 1", "Selected 0 icon", "Deselected 0", "Selected 1 icon"));
}

// Removal closes the gap, so later tools move down one slot. With three slots and 2 active,
// removing 0 leaves index 1 active, still holding the same tool, and no selection is announced.
// When the active tool itself goes, the one that moves into its place is selected, or the new last
// one if none does.
TEST(ToolSlots, RemovingASlotKeepsOrPassesOnTheActiveTool) {
    struct Case {
        const char* name;
        int slots, active, removed;
        std::vector<std::string> events;
        int activeAfter;
        int activeToolWas;  ///< The slot, before the removal, whose tool is active after it; -1 for none.
    };
    const Case cases[] = {
        {"below the active slot", 3, 2, 0, {"Unequipped 0 icon"}, 1, 2},
        {"the active last slot", 3, 2, 2, {"Deselected 2", "Selected 1 icon", "Unequipped 2 icon"}, 1, 1},
        {"the active middle slot", 3, 1, 1, {"Deselected 1", "Selected 1 icon", "Unequipped 1 icon"}, 1, 2},
        {"above the active slot", 3, 0, 2, {"Unequipped 2 icon"}, 0, 0},
        {"the only slot", 1, 0, 0, {"Deselected 0", "Unequipped 0 icon"}, -1, -1},
        {"a slot that does not exist", 2, 1, 2, {}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolWorld tools;
        PlayerInventory& inventory = *tools.inventory;
        tools.EquipTools(c.slots);
        // Sets the case's starting slot; the events this causes are then thrown away, so the
        // comparison sees the removal alone.
        inventory.SelectSlot(c.active);
        tools.events->Take();
        // The list is copied because the removal shifts the inventory's own, and the expected tool
        // is named by its old slot.
        const std::vector<Ref<SceneObject>> before(inventory.ToolObjects().begin(), inventory.ToolObjects().end());

        inventory.UnequipTool(c.removed);
        EXPECT_EQ(tools.events->Take(), c.events);
        EXPECT_EQ(inventory.CurrentSlotIndex(), c.activeAfter);
        const IPlayerTool* expected = c.activeToolWas >= 0 ? before[c.activeToolWas]->Get<IPlayerTool>() : nullptr;
        EXPECT_EQ(tools.controller->CurrentTool(), expected);
        // The removed object leaves the holder's children by the next step, so they are counted
        // after it.
        tools.world.Step();
        // Used as 0 or 1 in the subtraction: three slots less a removed one give 2, while removing
        // slot 2 of two takes away nothing.
        const bool removed = c.removed < c.slots;
        EXPECT_EQ(inventory.Slots().size(), static_cast<size_t>(c.slots - removed));
        EXPECT_EQ(tools.holder->Children().size(), inventory.Slots().size()) << "the removed object is destroyed";
    }
}

TEST(ToolSlots, AToolThatCannotBeBuiltAddsNoSlot) {
    struct Case {
        const char* name;
        // Damages a valid entry before it is equipped. Left null, it instead makes the loop ask
        // for an entry whose template has no IPlayerTool.
        std::function<void(ToolWorld&, ItemDefinition&)> spoil;
        std::string message;
    };
    const Case cases[] = {
        {"no template", [](ToolWorld&, ItemDefinition& entry) { entry.prefab = nullptr; },
         "ItemDefinition 'broken' has no prefab or BaseTool component"},
        {"no BaseTool",
         [](ToolWorld&, ItemDefinition& entry) { entry.prefab = Template::Make("bare", [](SceneObject&) {}); },
         "ItemDefinition 'broken' has no prefab or BaseTool component"},
        {"no data's template",
         [](ToolWorld& tools, ItemDefinition&) {
             // The tool holds its data as const, so the test casts that away to clear the
             // template. The entry in question is the last one made.
             std::const_pointer_cast<BaseToolDataSO>(
                 tools.entries.back()->prefab->Prototype().Get<BaseTool>()->baseToolData)
                 ->Prefab = nullptr;
         },
         "BaseTool on 'broken' has no ToolData or Prefab"},
        {"no IPlayerTool", nullptr, "Tool prefab 'brokenData' has no IPlayerTool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolWorld tools;
        const auto entry = tools.MakeEntry("broken", c.spoil != nullptr);
        if (c.spoil) c.spoil(tools, *entry);
        tools.inventory->EquipTool(entry);
        // A null entry must also add no slot and raise no event; the checks below cover both
        // calls.
        tools.inventory->EquipTool(nullptr);
        EXPECT_EQ(tools.world.log.Take(c.message), 1);
        EXPECT_TRUE(tools.inventory->Slots().empty());
        EXPECT_THAT(tools.events->Take(), IsEmpty());
        tools.world.Step();
        // The IPlayerTool case can be found out after a copy was made under the holder, so a
        // failed equip must clean up after itself.
        EXPECT_TRUE(tools.holder->Children().empty()) << "the copy without a tool is destroyed";
    }
}

TEST(ToolSlots, DigitKeysSelectSlotsThatExist) {
    ToolWorld tools;
    tools.EquipTools(2);
    // Digit keys count from 1 and slots from 0, so this asks for slot 2, which does not exist with
    // two tools, and slot 1 stays active.
    Input::Post(KeyEvent{Key::Digit3, true});
    tools.world.Step();
    EXPECT_EQ(tools.inventory->CurrentSlotIndex(), 1);
    EXPECT_THAT(tools.events->Take(), IsEmpty());
    Input::Post(KeyEvent{Key::Digit3, false});
    Input::Post(KeyEvent{Key::Digit1, true});
    LockToken window = tools.state->LockUI();
    tools.world.Step();
    EXPECT_EQ(tools.inventory->CurrentSlotIndex(), 0) << "the keys ignore the locks";
    tools.state->UnlockUI(window);
}

// Within a frame the primary button is handled before the secondary, a press before its hold, and
// the tick comes last. A release frame gets the up call without a held call.
TEST(ToolDriving, FireAndGrabDriveTheToolInOrderThenTick) {
    ToolWorld tools;
    tools.EquipTools(1);
    RecordingTool& tool = tools.Tool(0);
    // Drops the calls recorded while the tool was equipped.
    tool.Take();
    tools.input->OnFireDown();
    tools.world.Step();
    EXPECT_THAT(tool.Take(), ElementsAre("PrimaryDown", "PrimaryHeld", "Tick"));
    // A press is used up by whoever takes it, so a reader that runs after the controller does not
    // see it.
    EXPECT_FALSE(tools.laterReader->sawPress) << "the controller took the press";
    tools.input->OnGrabDown();
    tools.world.Step();
    EXPECT_THAT(tool.Take(), ElementsAre("PrimaryHeld", "SecondaryDown", "SecondaryHeld", "Tick"));
    tools.input->OnFireUp();
    tools.input->OnGrabUp();
    tools.world.Step();
    EXPECT_THAT(tool.Take(), ElementsAre("PrimaryUp", "SecondaryUp", "Tick"));
    tools.world.Step();
    EXPECT_THAT(tool.Take(), ElementsAre("Tick"));
}

// A tap must not be lost when press and release fall between two frames. The press and one held
// frame are delivered first, and the release waits for the following step.
TEST(ToolDriving, ButtonsTappedWithinOneFrameAreHeldForItAndLetGoInTheNext) {
    ToolWorld tools;
    tools.EquipTools(1);
    RecordingTool& tool = tools.Tool(0);
    tool.Take();
    tools.input->OnFireDown();
    tools.input->OnFireUp();
    tools.input->OnGrabDown();
    tools.input->OnGrabUp();
    tools.world.Step();
    EXPECT_THAT(tool.Take(), ElementsAre("PrimaryDown", "PrimaryHeld", "SecondaryDown", "SecondaryHeld", "Tick"));
    tools.world.Step();
    EXPECT_THAT(tool.Take(), ElementsAre("PrimaryUp", "SecondaryUp", "Tick"));
}

TEST(ToolDriving, AReleaseDuringABlockArrivesAsOneUpAfterIt) {
    ToolWorld tools;
    tools.EquipTools(1);
    RecordingTool& tool = tools.Tool(0);
    tools.input->OnFireDown();
    tools.world.Step();
    tool.Take();

    // Locking game input stops the button calls but not the tick, unlike SetToolBlocked below,
    // which stops both.
    LockToken window = tools.state->LockGameInput();
    tools.input->OnFireUp();
    tools.world.Step(3);
    EXPECT_THAT(tool.Take(), ElementsAre("Tick", "Tick", "Tick"));
    tools.state->UnlockGameInput(window);
    tools.world.Step(2);
    // The release happened during the lock, yet the tool still gets its up call, once, in the
    // first free frame. Without it the tool would go on as if the button were held.
    EXPECT_THAT(tool.Take(), ElementsAre("PrimaryUp", "Tick", "Tick"));
}

TEST(ToolDriving, BlockedToolsGetNothingAndLeaveThePress) {
    ToolWorld tools;
    tools.EquipTools(1);
    RecordingTool& tool = tools.Tool(0);
    tool.Take();
    tools.controller->SetToolBlocked(true);
    tools.input->OnFireDown();
    tools.world.Step();
    EXPECT_THAT(tool.Take(), IsEmpty());
    // A blocked controller does not take the press, so the later reader can have it.
    EXPECT_TRUE(tools.laterReader->sawPress);
    tools.controller->SetToolBlocked(false);
    tools.world.Step();
    // The button is still down when the block ends, so the tool sees it held, but the press itself
    // has passed and no down call follows.
    EXPECT_THAT(tool.Take(), ElementsAre("PrimaryHeld", "Tick"));
}

TEST(ToolRecoil, OnlyTheActiveToolKicksTheCameraAndItsViewmodelRecovers) {
    ToolWorld tools;
    tools.EquipTools(2);
    const auto baseTool = [&](int slot) { return tools.inventory->ToolObjects()[slot]->Get<BaseTool>(); };
    baseTool(0)->NotifyUsed();
    baseTool(1)->NotifyUsed();
    // Equipping leaves the last tool active, so the use of slot 0 adds no kick and the list has
    // one entry.
    EXPECT_THAT(tools.camera->kicks, ElementsAre(1.0f)) << "the second tool's data, which is slot 1's";

    SceneObject& recoil = *tools.inventory->ToolObjects()[1]->FindChild("Recoil");
    SceneObject& kickback = *recoil.FindChild("Kickback");
    const ToolRecoilHandler& handler = *kickback.Get<ToolRecoilHandler>();
    EXPECT_GT(handler.RecoilRotation().y, 0.0f);
    EXPECT_FLOAT_EQ(handler.CurrentKickback(), 0.08f);
    tools.world.Step();
    // The kickback part rests at z = 0.3, so a smaller value means that it moved towards the
    // player.
    EXPECT_LT(kickback.LocalPosition().z, 0.3f) << "pushed back";
    EXPECT_GT(Angle(recoil.LocalRotation(), Quat()), 0.3f);
    EXPECT_GT(Dot(recoil.LocalRotation() * axis::forward, axis::up), 0.0f) << "muzzle up";
    tools.world.Run(1s);
    EXPECT_NEAR(kickback.LocalPosition().z, 0.3f, 1e-3f);
    EXPECT_LT(Angle(recoil.LocalRotation(), Quat()), 0.05f);
}

TEST(ToolRecoil, EachModeKicksWithinItsCaps) {
    ToolWorld tools;
    tools.EquipTools(1);
    BaseTool& tool = *tools.inventory->ToolObjects()[0]->Get<BaseTool>();
    // The tool sees its data as const; the cast lets the test change the recoil settings between
    // uses.
    auto& data = const_cast<BaseToolDataSO&>(*tool.baseToolData);
    const ToolRecoilHandler& handler = *tool.recoilHandler;
    // No step runs between the uses, so nothing recovers and the kicks add up: five of at most 2
    // give 10.
    for (int use = 0; use < 5; ++use) tool.NotifyUsed();
    EXPECT_FLOAT_EQ(handler.RecoilRotation().y, 10.0f) << "each kick is capped at 2, not the sum";
    EXPECT_LE(std::abs(handler.RecoilRotation().x), 10.0f);
    EXPECT_FLOAT_EQ(handler.CurrentKickback(), 0.1f);

    data.ToolRecoilSettings.RecoilMode = ERecoilMode::Continuous;
    data.ToolRecoilSettings.MaxRecoilY = 3.0f;
    tool.NotifyUsed();
    // In this mode the cap holds for the total, so one more use brings the 10 gathered above down
    // to 3.
    EXPECT_FLOAT_EQ(handler.RecoilRotation().y, 3.0f);
    EXPECT_LE(std::abs(handler.RecoilRotation().x), 2.0f);
    // Without a handler there is nothing to kick, and the call reports this by returning false.
    tool.recoilHandler = nullptr;
    EXPECT_FALSE(tool.TryApplyRecoil());
}

}  // namespace
}  // namespace rf
