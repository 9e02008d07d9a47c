/*
 * Keeps two parallel lists, catalogue entries and their built objects, where one index names a
 * slot in both. Equipping builds a hidden object and appends to both; unequipping erases from
 * both, which renumbers the later slots. A change of active slot runs deactivation first and
 * activation second, and this pair keeps visibility, the recoil subscription, the tool controller
 * and the current index in step. The shared event helper looks slots up by index, so it has to run
 * while the index is still valid in both lists.
 */
#include "gameplay/tools/PlayerInventory.h"

#include "foundation/composition/LayerUtils.h"
#include "foundation/composition/SceneReferences.h"
#include "foundation/events/GameEvents.h"
#include "gameplay/catalogue/ItemDefinition.h"
#include "gameplay/tools/BaseTool.h"
#include "gameplay/tools/IPlayerTool.h"
#include "gameplay/tools/PlayerToolController.h"
#include "platform/core/Log.h"
#include "platform/injection/Container.h"
#include "platform/input/Input.h"

namespace rf {

void PlayerInventory::Inject(Container& container) {
    _eventBus = container.TryResolve<EventBus>();
    Construct(container.TryResolve<SceneReferences>());
}

void PlayerInventory::Construct(SceneReferences* references) {
    if (references) references->PlayerInventory = this;
}

// A hardware keyboard's digits pick slots 1 to 9, whatever the locks, in key order: the highest valid key wins.
void PlayerInventory::OnUpdate() {
    for (int digit = 0; digit < 9; ++digit) {
        if (Input::KeyDown(static_cast<Key>(static_cast<int>(Key::Digit1) + digit))) SelectSlot(digit);
    }
}

void PlayerInventory::EquipTool(const ItemPtr& item) {
    if (!item) return;
    SceneObject* const toolObject = BuildToolObject(*item);
    if (!toolObject) return;
    const int index = static_cast<int>(_slots.size());
    // Both lists grow before the event, because Emit reads them at the new index. Listeners hear
    // of the equipping first, then the old slot's deselection, then the new selection. Duplicates
    // are not checked, so equipping an entry twice gives two slots.
    _slots.push_back(item);
    _toolObjects.emplace_back(toolObject);
    Emit(GameEvents::OnToolEquipped, index, true);
    DeactivateCurrentSlot();
    ActivateSlot(index);
}

bool PlayerInventory::TrySelectExisting(const ItemDefinition* item) {
    if (!item) return false;
    // Compares addresses, so an equal entry held in another object does not match.
    const auto found = std::ranges::find(_slots, item, &ItemPtr::get);
    if (found == _slots.end()) return false;
    SelectSlot(static_cast<int>(found - _slots.begin()));
    return true;
}

void PlayerInventory::SelectTool(const SceneObject* toolObject) {
    if (const int index = IndexOf(toolObject); index >= 0) SelectSlot(index);
}

void PlayerInventory::SelectSlot(int index) {
    if (index < 0 || index >= static_cast<int>(_slots.size()) || index == _currentSlotIndex) return;
    DeactivateCurrentSlot();
    ActivateSlot(index);
}

void PlayerInventory::UnequipTool(const SceneObject* toolObject) {
    if (const int index = IndexOf(toolObject); index >= 0) UnequipTool(index);
}

void PlayerInventory::UnequipTool(int index) {
    if (index < 0 || index >= static_cast<int>(_slots.size())) return;
    // Copies, because the event at the end still needs both after the slot is erased.
    const ItemPtr item = _slots[index];
    const Ref<SceneObject> toolObject = _toolObjects[index];
    if (index == _currentSlotIndex) {
        // Must come before the erase: deactivation reads the slot at its old index.
        DeactivateCurrentSlot();
    } else if (index < _currentSlotIndex) {
        // The active tool stays the same but its number drops: with slot 2 active, removing slot 0
        // makes it slot 1. No selection event is sent for this.
        --_currentSlotIndex;
    }
    if (SceneObject* const object = toolObject) object->Destroy();
    _slots.erase(_slots.begin() + index);
    _toolObjects.erase(_toolObjects.begin() + index);
    const int count = static_cast<int>(_slots.size());
    // After the erase, index names the tool that followed the removed one. Removing the last of
    // three gives min(2, 1) = 1, the new last slot. When another tool is still active, nothing is
    // selected.
    if (count > 0 && _currentSlotIndex < 0) ActivateSlot(std::min(index, count - 1));
    if (const EventBus* const bus = _eventBus) {
        // Built by hand, since Emit would look up a slot that now holds another tool or none. The
        // index is the one from before the removal.
        bus->Emit(GameEvents::OnToolUnequipped, ToolEventData{item, toolObject, item->icon, index});
    }
}

SceneObject* PlayerInventory::BuildToolObject(const ItemDefinition& item) {
    // Checked on the template, so these failures return before any object is created.
    const BaseTool* const prototype = item.prefab ? item.prefab->Prototype().Get<BaseTool>() : nullptr;
    if (!prototype) {
        Log::Error("ItemDefinition '{}' has no prefab or BaseTool component", item.assetName);
        return nullptr;
    }
    const std::shared_ptr<const BaseToolDataSO>& data = prototype->baseToolData;
    // The data's own Prefab only has to be set; the copy below is made from the entry's prefab.
    if (!data || !data->Prefab) {
        Log::Error("BaseTool on '{}' has no ToolData or Prefab", item.prefab->Name());
        return nullptr;
    }
    // Instantiating injects the copy from the scene's container, as the tools' own fields need.
    const int viewmodelLayer = Layers::Find(VIEWMODEL_LAYER);
    SceneObject& toolObject = item.prefab->Instantiate({.parent = toolHolder}, [&](SceneObject& root) {
        root.SetLocalPose(Vec3(0.0f), Quat());
        // A negative number means the layer was not found, and the copy then keeps the layers it
        // came with.
        if (viewmodelLayer >= 0) LayerUtils::SetLayerRecursively(&root, viewmodelLayer);
    });
    if (!toolObject.Get<IPlayerTool>()) {
        Log::Error("Tool prefab '{}' has no IPlayerTool", data->assetName);
        // By now the copy exists under the holder, so refusing it means destroying it too.
        toolObject.Destroy();
        return nullptr;
    }
    // Stays hidden until ActivateSlot shows it.
    toolObject.SetActive(false);
    return &toolObject;
}

void PlayerInventory::ActivateSlot(int index) {
    SceneObject* const toolObject = _toolObjects[index];
    IPlayerTool* tool = nullptr;
    BaseTool* baseTool = nullptr;
    // An empty reference still makes the slot current; the controller then receives null and
    // drives nothing.
    if (toolObject) {
        toolObject->SetActive(true);
        tool = toolObject->Get<IPlayerTool>();
        baseTool = toolObject->Get<BaseTool>();
    }
    if (baseTool && playerCamera) baseTool->OnRecoil.Subscribe(this, &PlayerInventory::RelayRecoil);
    _currentBaseTool = baseTool;
    _currentSlotIndex = index;
    if (PlayerToolController* const controller = toolController) controller->SetTool(tool);
    // Sent last, so that listeners already find the new index and the controller's new tool in
    // place.
    Emit(GameEvents::OnToolSelected, index, true);
}

void PlayerInventory::DeactivateCurrentSlot() {
    if (_currentSlotIndex < 0) return;
    if (BaseTool* const baseTool = _currentBaseTool; baseTool && playerCamera) {
        // Pairs with the subscription in ActivateSlot; left in place, selecting the tool again
        // would subscribe the relay a second time.
        baseTool->OnRecoil.Unsubscribe(this, &PlayerInventory::RelayRecoil);
    }
    // Sent before the state is cleared: Emit needs the index, and listeners still find the slot
    // current and its object not yet hidden.
    Emit(GameEvents::OnToolDeselected, _currentSlotIndex, false);
    if (SceneObject* const toolObject = _toolObjects[_currentSlotIndex]) toolObject->SetActive(false);
    _currentBaseTool = nullptr;
    _currentSlotIndex = -1;
    if (PlayerToolController* const controller = toolController) controller->ClearTool();
}

// The camera's AddCameraRecoil, subscribed through this so that the slots need know nothing else of the player.
void PlayerInventory::RelayRecoil(const CameraRecoilSettings& settings) {
    if (ICameraRecoilReceiver* const camera = playerCamera) camera->AddCameraRecoil(settings);
}

int PlayerInventory::IndexOf(const SceneObject* toolObject) const {
    // Without this, null would match the first slot whose reference is empty.
    if (!toolObject) return -1;
    const auto found = std::ranges::find(_toolObjects, toolObject, &Ref<SceneObject>::Get);
    return found == _toolObjects.end() ? -1 : static_cast<int>(found - _toolObjects.begin());
}

void PlayerInventory::Emit(const std::string& eventName, int index, bool withIcon) const {
    const EventBus* const bus = _eventBus;
    if (!bus) return;
    // The index must be valid in both lists; it is not checked here.
    const ItemPtr& item = _slots[index];
    bus->Emit(eventName, ToolEventData{item, _toolObjects[index], withIcon ? item->icon : nullptr, index});
}

}  // namespace rf
