#include "content/StartingTool.h"

#include "gameplay/catalogue/ItemDefinition.h"
#include "gameplay/tools/PlayerInventory.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/tasks/Wait.h"

namespace rf {
namespace {

/// Waits out the first frame, then equips its entry.
class StartingTool final : public Component {
public:
    std::string key;

    void OnStart() override { StartCoroutine(EquipLater()); }

private:
    Task<> EquipLater() {
        co_await Wait::NextFrame();
        PlayerInventory* const inventory = SceneObject::FindAny<PlayerInventory>();
        // The one entry, not the whole catalogue: the catalogue holds it under the same name, so the slot's entry
        // is the catalogue's own.
        const std::string name = "catalogue/items/" + key;
        const auto item = Assets::Exists(name + ".json") ? Assets::Load<ItemDefinition>(name) : nullptr;
        if (!inventory || !item || item->key != key) {
            Log::Error("[StartingTool] No player inventory or no catalogue entry '{}'", key);
            co_return;
        }
        inventory->EquipTool(item);
    }
};

}  // namespace

void EquipWhenReady(SceneObject& root, std::string key) {
    root.AddWith<StartingTool>([&](StartingTool& tool) { tool.key = std::move(key); });
}

}  // namespace rf
