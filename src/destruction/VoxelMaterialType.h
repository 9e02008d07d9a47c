#pragma once

#include <array>
#include <cstdint>

namespace rf {

/// What a voxel is made of. Every per-type table has one entry for each, indexed by this value.
enum class VoxelMaterialType : uint8_t { Default, Wood, Metal, Glass, Stone, Rubber, Bricks, Plastic };

constexpr auto EnumNames(VoxelMaterialType) {
    return std::array{"Default", "Wood", "Metal", "Glass", "Stone", "Rubber", "Bricks", "Plastic"};
}

inline constexpr int voxelMaterialTypeCount = 8;

/// The table slot of a type value: a value that no table holds (8 or more) reads as Default.
constexpr int MaterialSlot(VoxelMaterialType type) {
    const auto value = static_cast<int>(type);
    return value < voxelMaterialTypeCount ? value : 0;
}

/// Marks a field of material types that the authoring tools show as toggle buttons.
struct VoxelMaterialToggleButtonsAttribute {};

}  // namespace rf
