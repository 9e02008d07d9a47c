// What a tile's click does: an object starts its placement preview, a tool is equipped.
#include "foundation/composition/SceneReferences.h"
#include "gameplay/catalogue/SpawnManager.h"
#include "gameplay/tools/BaseTool.h"
#include "gameplay/tools/PlayerInventory.h"
#include "platform/core/Log.h"
#include "ui/catalogue/InventorySystem.h"
#include "ui/catalogue/InventoryUIController.h"

namespace rf {

void InventorySystem::OnItemClicked(const ItemPtr& item) {
    if (!item) return;
    switch (item->itemType) {
        case ItemType::Item:
            // A missing prefab leaves the window open, as nothing was started. Past this check the
            // window closes, even when no spawner was resolved.
            if (!item->prefab) {
                Log::Error("Item prefab is null");
                return;
            }
            if (SpawnManager* const spawner = _spawnManager) spawner->BeginPlacementPreview(item.get());
            CloseWindow();
            return;
        case ItemType::Tool: EquipTool(item); return;
    }
}

// The prefab's prototype is examined before anything is equipped. Each failed check logs its
// reason and returns with the window still open.
void InventorySystem::EquipTool(const ItemPtr& item) {
    if (!item->prefab) {
        Log::Error("Tool prefab is null");
        return;
    }
    const BaseTool* const tool = item->prefab->Prototype().Get<BaseTool>();
    if (!tool) {
        Log::Error("Tool doesn't have a BaseTool Component");
        return;
    }
    if (!tool->GetBaseToolData()) {
        Log::Error("Tool {} has no BaseToolDataSO assigned", item->prefab->Name());
        return;
    }
    const SceneReferences* const references = _sceneReferences;
    PlayerInventory* const inventory = references ? references->PlayerInventory.Get() : nullptr;
    // If duplicates are not allowed, selecting the one already carried completes the click and
    // nothing new is equipped. For an item that allows duplicates the test stops at its first
    // term, so TrySelectExisting is not called.
    if (!item->allowDuplicates && inventory && inventory->TrySelectExisting(item.get())) {
        CloseWindow();
        return;
    }
    if (inventory) inventory->EquipTool(item);
    CloseWindow();
    CountSpawnForAdverts();
}

// Goes through the controller rather than the window itself; without a controller nothing happens.
void InventorySystem::CloseWindow() const {
    if (InventoryUIController* const controller = _inventoryUIController) controller->CloseInventory();
}

}  // namespace rf
