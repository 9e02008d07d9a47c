#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "destruction/VoxelMaterialType.h"
#include "platform/core/Json.h"

namespace rf {

/// How each voxel material shades: its metalness and smoothness, which the voxel shaders read by the type id of
/// each vertex from four global vectors, "_VoxelMetA" and "_VoxelMetB" (types 0 to 3 and 4 to 7) and "_VoxelSmA"
/// and "_VoxelSmB".
struct VoxelMaterialSettingsSO {
    static constexpr int ArraySize = voxelMaterialTypeCount;

    struct Entry {
        VoxelMaterialType type = VoxelMaterialType::Default;
        float metallic = 0;
        float smoothness = 0;

        void Read(JsonObject& json);
    };

    std::string assetName;
    std::vector<Entry> entries = DefaultEntries();

    /// Uploads the built-in values with the entries over them; later entries of a type win.
    void ApplyToShader() const;

    /// Puts the built-in entries back and uploads them.
    void ResetToDefaults();

    /// Uploads the built-in values alone.
    static void UploadDefaults();

    /// Writes the built-in values into two tables of at least 8; does nothing to a shorter one.
    static void FillHardcodedDefaults(std::span<float> met, std::span<float> sm);

    static std::vector<Entry> DefaultEntries();

    /// Reads "<name>.json" and, as an asset does when it is enabled, uploads it.
    static std::shared_ptr<VoxelMaterialSettingsSO> LoadAsset(std::string_view name);

    void Read(JsonObject& json);
};

}  // namespace rf
