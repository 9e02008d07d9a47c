#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Graphics/GraphicsPresetSO.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace rf {

class Camera;
class IGrassSettings;
class RenderFeature;
class VirtualCamera;
class Volume;
struct PipelineSettings;
struct SettingsData;
struct VoxelMaterialSettingsSO;

/// The one scene component that turns graphics choices into engine state: an authored preset sets the pipeline,
/// shader keywords and globals, the post-processing volume, the view distance and the anti-aliasing; the user's
/// settings apply their preset first and then override it with their own choices. It has no per-frame work.
class GraphicsManager : public Component {
public:
    std::shared_ptr<GraphicsSettingsSO> _settingsOverride;       ///< The preset list.
    Ref<Volume> _postProcessVolume;                              ///< Its shared profile's effects are switched.
    std::shared_ptr<VoxelMaterialSettingsSO> _materialSettings;  ///< Uploaded on the first frame; may be empty.
    Ref<Camera> _camera;  ///< Anti-aliasing; the far plane where the scene has no virtual cameras.
    std::string _editorPresetName;

    /// The last preset applied; empty until the first.
    std::shared_ptr<GraphicsPresetSO> CurrentPreset;
    /// Raised by every ApplyPreset, also of the same preset again.
    Event<const GraphicsPresetSO&> OnPresetChanged;

    static constexpr std::array s_FpsLimits{30, 60, 120, -1};  ///< -1: a target of 300.
    static constexpr std::array s_RenderScales{0.5f, 0.8f, 1.0f};
    static constexpr std::array s_ShadowResolutions{512, 1024, 2048};
    static constexpr std::array s_LodBias{0.4f, 0.6f, 0.8f, 1.0f, 1.5f};
    static constexpr std::array s_MipmapLimits{2, 1, 1, 0, 0};

    const GraphicsSettingsSO* Settings() const { return _settingsOverride.get(); }

    /// The user's settings: their preset first, then their own choices over it. `grassManager` may be null.
    void ApplyUserSettings(const SettingsData& data, IGrassSettings* grassManager);

    void ApplyPreset(const std::shared_ptr<GraphicsPresetSO>& preset);
    void ApplyPresetByIndex(int index);
    /// The first preset of that name.
    void ApplyPresetByName(const std::string& presetName);
    void ApplyDefaultPreset();
    /// By `_editorPresetName`, for tools.
    void EditorApplyPresetByName();

    /// Copies the graphics choices of the preset at `index` into `data`, applying nothing. False, and nothing
    /// written, without a list, for an index outside it or for an empty entry.
    bool TryApplyPresetToSettingsData(int index, SettingsData& data) const;
    /// The same for any preset list: what a settings window without a manager uses.
    static bool TryApplyPresetToSettingsData(const GraphicsSettingsSO* settings, int index, SettingsData& data);

    /// The index of the nearest render scale; a tie goes to the lower index.
    static int NearestRenderScaleIndex(float scale);

    /// The names of the presets that are set and named, in list order.
    std::vector<std::string> GetPresetNames() const;

    /// Every virtual camera of the loaded scenes, inactive ones too; searched once, until the next scene load.
    std::vector<VirtualCamera*> VCams();

    /// Fills the presets of the list from the level tables (for tools).
    void AutoConfigureAllPresets();
    static void ApplyQualityDefaults(GraphicsPresetSO& preset, VoxelQualityLevel level);

    // For tools; the game does not call these.
    static void ApplyFrameRate(const GraphicsPresetSO& preset);
    static int GetNativeRefreshRate();
    static void SetKeyword(const std::string& keyword, bool enabled);

    /// Sets the active flag of every pipeline feature of that class name.
    static void ToggleRendererFeature(std::string_view typeName, bool enabled);

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void ApplyPipeline(const GraphicsPresetSO& preset);
    static void ApplyKeywords(const GraphicsPresetSO& preset);
    void ApplyPostProcessing(const GraphicsPresetSO& preset);
    void ApplyUserPostProcessing(const SettingsData& data);
    void ApplyRenderDistance(float distance);
    void ApplyCamera(int aaMode);
    static void ApplyQualityScalers(const GraphicsPresetSO& preset);
    static void ApplyUserShadows(PipelineSettings& pipeline, const SettingsData& data);
    void RefreshVolume();
    void OnSceneLoaded(const std::string& scene);

    /// Empty until searched; the handles read null once their cameras are destroyed.
    std::optional<std::vector<Ref<VirtualCamera>>> _vcamCache;
};

/// The entry of a table at `index`, clamped into it.
template <class Table>
auto ClampedEntry(const Table& table, int index) {
    return table[size_t(std::clamp(index, 0, int(table.size()) - 1))];
}

}  // namespace rf
