/*
 * Keeps the physical values of the voxel materials in one shared table of parallel arrays, which
 * the getters index through MaterialSlot. Values are written only in Initialize; loading by name,
 * the start hook and the fallback to an empty table all end there. The one other state that
 * changes is the time of the last impact sound per type, which GetImpactSoundIds both checks and
 * updates.
 */
#include "destruction/VoxelPhysicsLookup.h"

#include <array>
#include <limits>
#include <vector>

#include "destruction/VoxelPhysicsSettingsSO.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Static.h"
#include "platform/core/Time.h"

namespace rf {
namespace {

constexpr size_t size = VoxelPhysicsLookup::Size;

struct Table {
    std::array<float, size> _strength{};
    std::array<float, size> _density{};
    std::array<float, size> _bounciness{};
    std::array<float, size> _friction{};
    std::array<bool, size> _flammable{};
    std::array<std::string, size> _impactVfxId;
    std::array<std::vector<std::string>, size> _impactSoundIds;
    /// A type that was never asked for has no cooldown to wait out, whenever the game's clock starts.
    std::array<float, size> _lastImpactSoundTime = Never();
    bool _initialized = false;

    // Minus infinity makes the first difference in GetImpactSoundIds plus infinity, which is never
    // below the cooldown. A start value of 0 would silence a type asked for at clock time 0.03,
    // since 0.03 is less than 0.05.
    static std::array<float, size> Never() {
        std::array<float, size> times;
        times.fill(-std::numeric_limits<float>::infinity());
        return times;
    }
};
Static<Table> table;

}  // namespace

float VoxelPhysicsLookup::GetStrength(VoxelMaterialType type) {
    return table->_strength[MaterialSlot(type)];
}

float VoxelPhysicsLookup::GetDensity(VoxelMaterialType type) {
    return table->_density[MaterialSlot(type)];
}

float VoxelPhysicsLookup::GetBounciness(VoxelMaterialType type) {
    return table->_bounciness[MaterialSlot(type)];
}

float VoxelPhysicsLookup::GetFriction(VoxelMaterialType type) {
    return table->_friction[MaterialSlot(type)];
}

bool VoxelPhysicsLookup::GetFlammable(VoxelMaterialType type) {
    return table->_flammable[MaterialSlot(type)];
}

// The reference points into the table, so a later Initialize changes the text behind it.
const std::string& VoxelPhysicsLookup::GetImpactVfxId(VoxelMaterialType type) {
    return table->_impactVfxId[MaterialSlot(type)];
}

std::span<const std::string> VoxelPhysicsLookup::GetImpactSoundIds(VoxelMaterialType type) {
    const int slot = MaterialSlot(type);
    const float now = Time::Now();
    // A refused call leaves the stored time alone, so steady asking cannot prolong the silence:
    // after an answer at 10.00, a call at 10.03 gets nothing and one at 10.06 is answered again.
    if (now - table->_lastImpactSoundTime[slot] < ImpactSoundCooldown) return {};
    table->_lastImpactSoundTime[slot] = now;
    return table->_impactSoundIds[slot];
}

bool VoxelPhysicsLookup::IsInitialized() {
    return table->_initialized;
}

void VoxelPhysicsLookup::Initialize(const VoxelPhysicsSettingsSO* settings) {
    Table& t = table;
    // Clearing first keeps values of an earlier fill from surviving in types that have no entry
    // now. Such types read 0 throughout, not the defaults of Entry, whose density is 1 and
    // friction 0.5. The sound times are left as they are, so a running cooldown outlasts a refill.
    t._strength.fill(0);
    t._density.fill(0);
    t._bounciness.fill(0);
    t._friction.fill(0);
    t._flammable.fill(false);
    t._impactVfxId.fill({});
    t._impactSoundIds.fill({});
    if (!settings) {
        // An empty table counts as filled too, so EnsureDefaults will not run this again.
        t._initialized = true;
        return;
    }
    for (const VoxelPhysicsSettingsSO::Entry& entry : settings->entries) {
        const auto slot = static_cast<size_t>(entry.type);
        // An entry with a type outside the table is dropped here; sending it through MaterialSlot,
        // as the getters do, would overwrite the entry of Default.
        if (slot >= size) continue;
        t._strength[slot] = entry.strength;
        t._density[slot] = entry.density;
        t._bounciness[slot] = entry.bounciness;
        t._friction[slot] = entry.friction;
        t._flammable[slot] = entry.flammable;
        t._impactVfxId[slot] = entry.impactVfxId;
        t._impactSoundIds[slot] = entry.impactSoundIds;
    }
    t._initialized = true;
}

void VoxelPhysicsLookup::EnsureDefaults() {
    if (!IsInitialized()) Initialize(nullptr);
}

// The result is a copy, so a later fill of the table does not reach it. If palette index 5 maps to
// type id 2, element 5 holds the strength of type 2.
std::vector<float> VoxelPhysicsLookup::CreateStrengthByPaletteIndex(VoxelMaterialProfile& profile) {
    EnsureDefaults();
    const std::span<const uint8_t> ids = profile.PaletteIndexToMaterialTypeId();
    std::vector<float> strengths(VoxelMaterialProfile::paletteLength);
    for (size_t i = 0; i < strengths.size(); ++i) strengths[i] = GetStrength(static_cast<VoxelMaterialType>(ids[i]));
    return strengths;
}

void VoxelPhysicsLookup::AutoInitialize() {
    InitializeFromResource("VoxelPhysicsSettings");
}

bool VoxelPhysicsLookup::InitializeFromResource(std::string_view name) {
    const std::shared_ptr<VoxelPhysicsSettingsSO> settings = Assets::Find<VoxelPhysicsSettingsSO>(name);
    if (!settings) {
        Log::Warning("[VoxelPhysicsLookup] {} not found in Resources.", name);
        Initialize(nullptr);
        return false;
    }
    // Initialize copies every value, so the table does not depend on the asset once this returns.
    Initialize(settings.get());
    return true;
}

}  // namespace rf
