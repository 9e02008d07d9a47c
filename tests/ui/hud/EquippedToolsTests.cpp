/*
 * Tests that the tools bar mirrors the inventory: a button for each equipped tool, in slot order,
 * with the active slot highlighted. ToolBar owns the tool world and the bar, while Buttons and Lit
 * read the result back from the scene. Input is simulated by raising the buttons' events directly,
 * so no pointer or hold time is involved. The effect then travels through the inventory and back
 * to the colours.
 */
#include <gmock/gmock.h>

#include "gameplay/tools/ToolFixture.h"
#include "ui/hud/EquippedToolsUI.h"
#include "ui/hud/HudLayout.h"
#include "ui/widgets/UIHoldButton.h"

namespace rf {
namespace {

/// The tools bar over the player's slots.
struct ToolBar {
    ToolBar() {
        SceneObject& object = SceneObject::Create("Bar");
        bar = &object.AddWith<EquippedToolsUI>([&](EquippedToolsUI& b) {
            // The bar's own object is also the container for its buttons, which is why Buttons can
            // walk the owner's children.
            b.toolsContent = &object;
            b.equippedToolTemplate = EquippedToolButtonTemplate();
        });
        // Lets the bar start before a test equips anything.
        scene.world.Step();
    }

    std::vector<EquippedToolView*> Buttons() const {
        std::vector<EquippedToolView*> views;
        for (SceneObject* child : bar->Owner().Children()) {
            // A removed button can still be among the children while it is dying, and would
            // otherwise be counted.
            if (!child->IsDying()) views.push_back(child->Get<EquippedToolView>());
        }
        return views;
    }

    /// Which buttons show the active colour, as "01" for the second of two.
    std::string Lit() const {
        std::string lit;
        for (const EquippedToolView* view : Buttons())
            lit += view->activeIndicator->Colour() == view->activeColor ? '1' : '0';
        return lit;
    }

    // Members are built before the constructor's body runs, so the world already exists when the
    // bar's object is created.
    ToolWorld scene;
    Ref<EquippedToolsUI> bar;
};

TEST(EquippedTools, AButtonForEachToolInEquipOrderWithTheNewestActive) {
    ToolBar tools;
    tools.scene.EquipTools(3);
    const auto buttons = tools.Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->ToolObject(), tools.scene.inventory->ToolObjects()[i]);
    // Equipping selects, so after three tools the last slot is lit.
    EXPECT_EQ(tools.Lit(), "001");
    // The entries carry an icon, which the button shows in place of the template's.
    EXPECT_EQ(buttons[0]->image->GetSprite().texture, tools.scene.entries[0]->icon->texture);
    tools.scene.inventory->SelectSlot(0);
    EXPECT_EQ(tools.Lit(), "100");
}

TEST(EquippedTools, AFullHoldPutsTheToolAwayAndItsNeighbourLightsUp) {
    ToolBar tools;
    tools.scene.EquipTools(2);
    tools.Buttons()[1]->uiHoldButton->OnHoldComplete.Raise();
    // The step lets the removal settle before the buttons are counted.
    tools.scene.world.Step();
    EXPECT_EQ(tools.Buttons().size(), 1u);
    EXPECT_EQ(tools.Lit(), "1");
    tools.Buttons()[0]->uiHoldButton->OnHoldComplete.Raise();
    tools.scene.world.Step();
    EXPECT_TRUE(tools.Buttons().empty());
    // With no tool left, the inventory reports -1 for no slot.
    EXPECT_EQ(tools.scene.inventory->CurrentSlotIndex(), -1);
}

TEST(EquippedTools, ATapSelectsItsTool) {
    ToolBar tools;
    tools.scene.EquipTools(2);
    tools.Buttons()[0]->button->OnClick.Raise();
    EXPECT_EQ(tools.scene.inventory->CurrentSlotIndex(), 0);
    // The highlight follows within the same call, with no step in between.
    EXPECT_EQ(tools.Lit(), "10");
}

}  // namespace
}  // namespace rf
