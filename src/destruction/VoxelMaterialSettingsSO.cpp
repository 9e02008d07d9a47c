/*
 * Merges authored metalness and smoothness over built-in values and sends them to the shaders as
 * global vectors. Loading and resetting both end in an upload, but editing the entries directly
 * does not reach the shaders until ApplyToShader is called. The globals are shared, so the latest
 * upload replaces all eight slots of the one before.
 */
#include "destruction/VoxelMaterialSettingsSO.h"

#include <array>

#include "platform/core/Assets.h"
#include "platform/render/Shader.h"

namespace rf {
namespace {

constexpr size_t size = VoxelMaterialSettingsSO::ArraySize;
// Indexed by the type's value: slot 2 is Metal, the only one with a metalness above zero.
constexpr std::array<float, size> defaultMetallic{0, 0, 0.9f, 0, 0, 0, 0, 0};
constexpr std::array<float, size> defaultSmoothness{0.3f, 0.2f, 0.7f, 0.95f, 0.15f, 0.05f, 0.1f, 0.3f};

void Upload(const std::array<float, size>& met, const std::array<float, size>& sm) {
    Shader::SetGlobalVector("_VoxelMetA", {met[0], met[1], met[2], met[3]});
    Shader::SetGlobalVector("_VoxelMetB", {met[4], met[5], met[6], met[7]});
    Shader::SetGlobalVector("_VoxelSmA", {sm[0], sm[1], sm[2], sm[3]});
    Shader::SetGlobalVector("_VoxelSmB", {sm[4], sm[5], sm[6], sm[7]});
}

}  // namespace

void VoxelMaterialSettingsSO::Entry::Read(JsonObject& json) {
    json.Required("type", type);
    json.Field("metallic", metallic);
    json.Field("smoothness", smoothness);
}

std::vector<VoxelMaterialSettingsSO::Entry> VoxelMaterialSettingsSO::DefaultEntries() {
    std::vector<Entry> defaults;
    for (size_t i = 0; i < size; ++i) {
        defaults.push_back({static_cast<VoxelMaterialType>(i), defaultMetallic[i], defaultSmoothness[i]});
    }
    return defaults;
}

void VoxelMaterialSettingsSO::FillHardcodedDefaults(std::span<float> met, std::span<float> sm) {
    // Both lengths are checked before either copy, so one short table leaves both untouched.
    if (met.size() < size || sm.size() < size) return;
    std::ranges::copy(defaultMetallic, met.begin());
    std::ranges::copy(defaultSmoothness, sm.begin());
}

void VoxelMaterialSettingsSO::ApplyToShader() const {
    std::array<float, size> met{}, sm{};
    // Starting from the defaults keeps types without an entry at their built-in look. An entry for
    // Metal with metallic 0.5 replaces the 0.9 in slot 2, the third component of "_VoxelMetA".
    FillHardcodedDefaults(met, sm);
    for (const Entry& entry : entries) {
        const auto slot = static_cast<size_t>(entry.type);
        // The type is stored in a byte and may exceed the last slot.
        if (slot >= size) continue;
        met[slot] = entry.metallic;
        sm[slot] = entry.smoothness;
    }
    Upload(met, sm);
}

void VoxelMaterialSettingsSO::ResetToDefaults() {
    entries = DefaultEntries();
    ApplyToShader();
}

void VoxelMaterialSettingsSO::UploadDefaults() {
    Upload(defaultMetallic, defaultSmoothness);
}

std::shared_ptr<VoxelMaterialSettingsSO> VoxelMaterialSettingsSO::LoadAsset(std::string_view name) {
    auto settings = Assets::ReadRecord<VoxelMaterialSettingsSO>(name);
    settings->ApplyToShader();
    return settings;
}

void VoxelMaterialSettingsSO::Read(JsonObject& json) {
    json.Field("entries", entries);
}

}  // namespace rf
