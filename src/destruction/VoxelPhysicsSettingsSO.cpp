/*
 * Turns JSON into a list of material entries and pushes that list into the shared lookup table.
 * LoadAsset reads the record and applies it before handing it back, so loading an asset replaces
 * whatever the table held.
 */
#include "destruction/VoxelPhysicsSettingsSO.h"

#include "destruction/VoxelPhysicsLookup.h"
#include "platform/core/Assets.h"

namespace rf {

void VoxelPhysicsSettingsSO::Entry::Read(JsonObject& json) {
    json.Required("type", type);
    json.Field("strength", strength);
    json.Field("density", density);
    json.Field("bounciness", bounciness);
    json.Field("friction", friction);
    json.Field("flammable", flammable);
    json.Field("impactVfxId", impactVfxId);
    json.Field("impactSoundIds", impactSoundIds);
}

std::vector<VoxelPhysicsSettingsSO::Entry> VoxelPhysicsSettingsSO::DefaultEntries() {
    std::vector<Entry> defaults(voxelMaterialTypeCount);
    // A new Entry has type Default, so without this step all of them would land in the same slot
    // of the lookup.
    for (int i = 0; i < voxelMaterialTypeCount; ++i) defaults[i].type = static_cast<VoxelMaterialType>(i);
    return defaults;
}

void VoxelPhysicsSettingsSO::Apply() const {
    VoxelPhysicsLookup::Initialize(this);
}

std::shared_ptr<VoxelPhysicsSettingsSO> VoxelPhysicsSettingsSO::LoadAsset(std::string_view name) {
    auto settings = Assets::ReadRecord<VoxelPhysicsSettingsSO>(name);
    settings->Apply();
    return settings;
}

void VoxelPhysicsSettingsSO::Read(JsonObject& json) {
    json.Field("entries", entries);
}

}  // namespace rf
