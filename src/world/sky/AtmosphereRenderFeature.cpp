#include "world/sky/AtmosphereRenderFeature.h"

#include "platform/render/Lighting.h"
#include "world/sky/SkyTable.h"

namespace rf {
namespace {

/// The height of the viewer's voxels of aerial perspective, which the table's shader takes as it stands.
const Vec4 aerialPerspectiveVoxelSize{32.0f, 32.0f, 32.0f, 0.0f};

/// A handle shares the texture that it wraps: nothing is copied.
void Wrap(TexturePtr& handle, const TexturePtr& authored) {
    if (!authored) return;
    if (handle != authored) handle = authored;
}

/// By day, with no stars shown, the sky's night terms add exactly nothing: its program leaves them out. The night
/// falls in the sky's shader once the sun is 0.03 below the horizon.
void LeaveOutTheNightByDay() {
    Material* const sky = Lighting::Scene().skybox.get();
    if (!sky) return;
    const bool day = Shader::Globals().GetFloat("_SunElevSin") + 0.03f >= 0.0f;
    sky->SetKeyword("_NO_NIGHT_SKY", day && sky->GetFloat("_Exposure") == 0.0f);
}

}  // namespace

AtmosphereRenderFeature& AtmosphereRenderFeature::Install() {
    auto& features = Lighting::Pipeline().features;
    for (const auto& feature : features) {
        if (auto* existing = dynamic_cast<AtmosphereRenderFeature*>(feature.get())) return *existing;
    }
    auto feature = std::make_shared<AtmosphereRenderFeature>();
    feature->skyViewLutMaterial = Material::Create("Hidden/Rubblefield/SkyViewLut");
    if (const auto table = SkyTable::Find("sky/transmittance")) feature->m_transmittanceLut = table->Texture();
    if (const auto table = SkyTable::Find("sky/multiscattering")) feature->m_multiScatteringLut = table->Texture();
    features.insert(features.begin(), feature);
    return *feature;
}

void AtmosphereRenderFeature::Create() {
    m_ScriptablePass.skyViewLutMaterial = skyViewLutMaterial;
    m_ScriptablePass.m_transmittanceLut = m_transmittanceLut;
    m_ScriptablePass.m_multiScatteringLut = m_multiScatteringLut;
}

void AtmosphereRenderFeature::Execute(RenderContext& context) {
    // The authored fields may change while the game runs; the pass follows them.
    m_ScriptablePass.skyViewLutMaterial = skyViewLutMaterial;
    m_ScriptablePass.m_transmittanceLut = m_transmittanceLut;
    m_ScriptablePass.m_multiScatteringLut = m_multiScatteringLut;
    m_ScriptablePass.RefreshHandles();
    m_ScriptablePass.Execute(context);
    LeaveOutTheNightByDay();
}

void AtmosphereRenderFeature::Dispose() {
    m_ScriptablePass.Dispose();
}

void AtmosphereRenderFeature::CustomRenderPass::RefreshHandles() {
    Wrap(m_TransmittanceRTHandle, m_transmittanceLut);
    Wrap(m_MultiScatteringRTHandle, m_multiScatteringLut);
    if (m_SkyViewLutHandle) return;
    m_drawnFrom.reset();
    m_SkyViewLutHandle = std::make_shared<RenderTexture>(Int2(lutWidth, lutHeight), TextureFormat::Rgba8);
    m_SkyViewLutHandle->name = "_skyViewLut_Persistent";
    m_SkyViewLutHandle->filter = FilterMode::Bilinear;
    m_SkyViewLutHandle->wrap = WrapMode::Clamp;
}

void AtmosphereRenderFeature::CustomRenderPass::Execute(RenderContext& context) {
    if (!m_SkyViewLutHandle) return;
    if (m_TransmittanceRTHandle) Shader::SetGlobalTexture("_transmittanceLut", m_TransmittanceRTHandle);
    if (m_MultiScatteringRTHandle) Shader::SetGlobalTexture("_multiScatteringLut", m_MultiScatteringRTHandle);
    Shader::SetGlobalVector("_AerialPerspectiveVoxelSize", aerialPerspectiveVoxelSize);
    // The table looks from a fixed height, so only the sun and the tables it is made of change it.
    const ShaderProperties& globals = Shader::Globals();
    const Inputs inputs{globals.GetVector("_SunDirAstr"), globals.GetVector("rf_SunDirection"),
                        m_TransmittanceRTHandle.get(), m_MultiScatteringRTHandle.get(), skyViewLutMaterial.get()};
    if (skyViewLutMaterial && m_drawnFrom != inputs) {
        context.SetTarget(m_SkyViewLutHandle.get());
        context.DrawFullScreen(*skyViewLutMaterial);
        m_drawnFrom = inputs;
    }
    Shader::SetGlobalTexture("_skyViewLut", m_SkyViewLutHandle);
}

void AtmosphereRenderFeature::CustomRenderPass::Dispose() {
    m_TransmittanceRTHandle = nullptr;
    m_MultiScatteringRTHandle = nullptr;
    m_SkyViewLutHandle = nullptr;
    m_drawnFrom.reset();
}

}  // namespace rf
