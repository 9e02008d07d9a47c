#pragma once

#include <memory>
#include <span>
#include <vector>

#include "gameplay/tools/CameraRecoilSettings.h"
#include "platform/scene/SceneObject.h"

namespace rf {

class BaseTool;
class EventBus;
class ItemDefinition;
class PlayerToolController;
class SceneReferences;

/// The player's equipped tools, in numbered slots in the order they were equipped; one or none is active. Builds
/// each tool's object from its catalogue entry under the tool holder, shows only the active one, and announces every
/// change on the event bus. Starts empty in every scene.
class PlayerInventory : public Component {
public:
    using ItemPtr = std::shared_ptr<const ItemDefinition>;

    static constexpr std::string_view VIEWMODEL_LAYER = "Viewmodel";

    /// The player's camera, which takes the active tool's recoil; may be empty.
    Ref<ICameraRecoilReceiver> playerCamera;
    Ref<PlayerToolController> toolController;
    Ref<SceneObject> toolHolder;  ///< The parent of every tool object.

    /// Adds a slot for the entry and makes it active. Nothing when the tool cannot be built.
    void EquipTool(const ItemPtr& item);

    /// Selects the first slot that holds the entry; false when none does.
    bool TrySelectExisting(const ItemDefinition* item);
    void SelectTool(const SceneObject* toolObject);

    /// Nothing for an index outside the slots or for the active slot.
    void SelectSlot(int index);

    void UnequipTool(const SceneObject* toolObject);
    void UnequipTool(int index);

    std::span<const ItemPtr> Slots() const { return _slots; }
    /// The tool object of each slot, index for index with Slots.
    std::span<const Ref<SceneObject>> ToolObjects() const { return _toolObjects; }
    /// -1 when no tool is active.
    int CurrentSlotIndex() const { return _currentSlotIndex; }

    /// Makes itself known to the scene's references.
    void Construct(SceneReferences* references);

    void Inject(Container& container) override;
    void OnUpdate() override;

private:
    /// The tool's object, inactive under the holder, or null with the reason logged.
    SceneObject* BuildToolObject(const ItemDefinition& item);
    void ActivateSlot(int index);
    void DeactivateCurrentSlot();
    int IndexOf(const SceneObject* toolObject) const;
    void Emit(const std::string& eventName, int index, bool withIcon) const;
    void RelayRecoil(const CameraRecoilSettings& settings);

    std::vector<ItemPtr> _slots;
    std::vector<Ref<SceneObject>> _toolObjects;
    int _currentSlotIndex = -1;
    Ref<BaseTool> _currentBaseTool;
    Ref<EventBus> _eventBus;
};

}  // namespace rf
