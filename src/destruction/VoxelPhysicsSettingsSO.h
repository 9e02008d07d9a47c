#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "destruction/VoxelMaterialType.h"
#include "platform/core/Json.h"

namespace rf {

/// The authored physical table of the voxel materials, loaded as "VoxelPhysicsSettings".
struct VoxelPhysicsSettingsSO {
    struct Entry {
        VoxelMaterialType type = VoxelMaterialType::Default;
        float strength = 0;
        float density = 1;
        float bounciness = 0;
        float friction = 0.5f;
        bool flammable = false;
        std::string impactVfxId;  ///< Empty: the caller's own effect.
        std::vector<std::string> impactSoundIds;

        void Read(JsonObject& json);
    };

    std::string assetName;
    std::vector<Entry> entries = DefaultEntries();

    /// One entry for each type, in type order.
    static std::vector<Entry> DefaultEntries();

    /// Fills the lookup with this table.
    void Apply() const;

    /// Reads "<name>.json" and, as an asset does when it is enabled, fills the lookup with it.
    static std::shared_ptr<VoxelPhysicsSettingsSO> LoadAsset(std::string_view name);

    void Read(JsonObject& json);
};

}  // namespace rf
