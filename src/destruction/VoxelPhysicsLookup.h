#pragma once

#include <span>
#include <string>
#include <string_view>

#include "destruction/VoxelMaterialProfile.h"
#include "destruction/VoxelMaterialType.h"

namespace rf {

struct VoxelPhysicsSettingsSO;

/// The physical table of the voxel materials, one entry per type, filled before the first scene loads. A type value
/// of 8 or more reads Default's entry. Main thread only.
class VoxelPhysicsLookup {
public:
    static constexpr int Size = voxelMaterialTypeCount;
    /// Game time within which a type's impact sound is asked for only once.
    static constexpr float ImpactSoundCooldown = 0.05f;

    static float GetStrength(VoxelMaterialType type);
    static float GetDensity(VoxelMaterialType type);
    static float GetBounciness(VoxelMaterialType type);
    static float GetFriction(VoxelMaterialType type);
    static bool GetFlammable(VoxelMaterialType type);
    /// Empty when the type has no effect of its own.
    static const std::string& GetImpactVfxId(VoxelMaterialType type);

    /// The type's sound keys; empty when the same type was asked for less than ImpactSoundCooldown ago. Only an
    /// answer with keys starts the cooldown. Valid until the table is filled again.
    static std::span<const std::string> GetImpactSoundIds(VoxelMaterialType type);

    static bool IsInitialized();

    /// Clears the table and copies in the entries of `settings` (none when null); later entries of a type win.
    static void Initialize(const VoxelPhysicsSettingsSO* settings);

    /// An empty table, unless one was filled already.
    static void EnsureDefaults();

    /// The strength of each palette index's type through the profile.
    static std::vector<float> CreateStrengthByPaletteIndex(VoxelMaterialProfile& profile);

    /// The start hook: fills the table from the resource "VoxelPhysicsSettings".
    static void AutoInitialize();

    /// Fills the table from the named asset; warns and leaves it empty when there is none. False when missing.
    static bool InitializeFromResource(std::string_view name);
};

}  // namespace rf
