#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "destruction/VoxelMaterialType.h"
#include "platform/core/Json.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace rf {

/// The material type id of each of a model's 256 palette indexes, with the palette that it was made for.
/// One per model, shared by all its instances.
struct VoxelMaterialProfile {
    static constexpr size_t paletteLength = 256;

    std::string assetName;
    std::vector<uint8_t> paletteIndexToMaterialTypeId = std::vector<uint8_t>(paletteLength, 0);
    std::vector<Color> compactPalette;
    int32_t paletteSize = 0;

    /// A table that is missing or not 256 long is first replaced by 256 zeros.
    std::span<const uint8_t> PaletteIndexToMaterialTypeId();
    std::span<const Color> CompactPalette() const { return compactPalette; }
    int32_t PaletteSize() const { return paletteSize; }

    void SetCompactPalette(std::span<const Color> palette, int32_t size);

    /// The table's id for a palette index.
    uint8_t MaterialTypeIdOf(uint8_t paletteIndex) const;

    /// Reads the baked form: the table as 256 numbers, the palette as colours. A table of another length is
    /// repaired, as when the asset is enabled.
    void Read(JsonObject& json);

private:
    void RepairTable();
};

/// Names the profile of the model on its object. Authoring data: nothing in the game reads it.
class VoxelMaterialProfileLink : public Component {
public:
    std::shared_ptr<const VoxelMaterialProfile> profile;

    const std::shared_ptr<const VoxelMaterialProfile>& Profile() const { return profile; }
    void SetProfile(std::shared_ptr<const VoxelMaterialProfile> p) { profile = std::move(p); }
};

/// Maps the material type ids of the objects below it to types of its own choosing.
class IVoxelMaterialProfileProvider {
public:
    virtual ~IVoxelMaterialProfileProvider() = default;

    /// `type` is Default unless the id is mapped.
    virtual bool TryMapMaterialType(uint8_t materialTypeId, VoxelMaterialType& type) const = 0;
};

/// A custom id-to-type table: all Default unless authored.
class VoxelMaterialProfileBehaviour : public Component, public IVoxelMaterialProfileProvider {
public:
    std::vector<VoxelMaterialType> idToType = std::vector<VoxelMaterialType>(256, VoxelMaterialType::Default);

    /// False, with Default, when the table is shorter than 256.
    bool TryMapMaterialType(uint8_t materialTypeId, VoxelMaterialType& type) const override;
};

}  // namespace rf
