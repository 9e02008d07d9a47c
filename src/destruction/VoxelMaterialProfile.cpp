/*
 * Keeps a model's table from palette index to material type id at 256 entries, and looks up types
 * in a separately authored table.
 */
#include "destruction/VoxelMaterialProfile.h"

namespace rf {

std::span<const uint8_t> VoxelMaterialProfile::PaletteIndexToMaterialTypeId() {
    RepairTable();
    return paletteIndexToMaterialTypeId;
}

// A table of the wrong length is discarded whole, not padded: 100 entries become 256 zeros.
void VoxelMaterialProfile::RepairTable() {
    if (paletteIndexToMaterialTypeId.size() != paletteLength) paletteIndexToMaterialTypeId.assign(paletteLength, 0);
}

void VoxelMaterialProfile::SetCompactPalette(std::span<const Color> palette, int32_t size) {
    paletteSize = size;
    compactPalette.assign(palette.begin(), palette.end());
}

// Being const, this cannot repair the table, so an index past a short one gives 0.
uint8_t VoxelMaterialProfile::MaterialTypeIdOf(uint8_t paletteIndex) const {
    return paletteIndex < paletteIndexToMaterialTypeId.size() ? paletteIndexToMaterialTypeId[paletteIndex] : 0;
}

void VoxelMaterialProfile::Read(JsonObject& json) {
    json.Field("paletteIndexToMaterialTypeId", paletteIndexToMaterialTypeId);
    json.Field("compactPalette", compactPalette);
    json.Field("paletteSize", paletteSize);
    RepairTable();
}

bool VoxelMaterialProfileBehaviour::TryMapMaterialType(uint8_t materialTypeId, VoxelMaterialType& type) const {
    type = VoxelMaterialType::Default;
    // With 256 entries, every value of an 8-bit id is a valid index.
    if (idToType.size() < 256) return false;
    type = idToType[materialTypeId];
    return true;
}

}  // namespace rf
