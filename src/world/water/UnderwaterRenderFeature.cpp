/*
 * Draws the underwater effect over a camera's picture as a step of the render pipeline. Install
 * puts the feature into the pipeline's list, Create makes a material and a pass that shares it,
 * and Execute hands the camera's blended volume values to the pass and runs it. Without a shader
 * there is no material, and Execute returns at once. Dispose drops both, so drawing needs another
 * Create.
 */
#include "world/water/UnderwaterRenderFeature.h"

#include "platform/core/Assets.h"
#include "platform/render/Lighting.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

constexpr std::string_view shaderName = "Hidden/Rubblefield/UnderwaterEffect";

}  // namespace

UnderwaterRenderFeature& UnderwaterRenderFeature::Install() {
    if (auto* existing = dynamic_cast<UnderwaterRenderFeature*>(Lighting::FindFeature("UnderwaterRenderFeature")))
        return *existing;
    auto feature = std::make_shared<UnderwaterRenderFeature>();
    Lighting::Pipeline().features.push_back(feature);
    return *feature;
}

void UnderwaterRenderFeature::Create() {
    // Looked up quietly: a build without the shader simply has no underwater view.
    if (!settings.underwaterShader && Assets::Exists("shaders/" + std::string(shaderName) + ".shader"))
        settings.underwaterShader = Shader::Find(shaderName);
    if (settings.underwaterShader) m_Material = std::make_shared<Material>(settings.underwaterShader);
    // Made even when the material is null, so a pass that exists does not mean that the effect can
    // draw.
    m_Pass = std::make_unique<UnderwaterPass>(m_Material);
}

void UnderwaterRenderFeature::Execute(RenderContext& context) {
    if (!m_Material || !m_Pass) return;
    const Camera& camera = context.GetCamera();
    // Tested before VolumeStacks::Of, which evaluates the volumes anew for a camera without a
    // stored stack.
    if (camera.kind == CameraKind::Preview || camera.kind == CameraKind::Reflection) return;
    const UnderwaterVolume& stack = VolumeStacks::Of(camera);
    if (!stack.IsActive()) return;
    // One pass serves all cameras, so its values are copied again for each before it draws.
    m_Pass->Setup(stack);
    // Counted before the pass runs, so a pass that finds no colour target counts too.
    ++_enqueued;
    m_Pass->Execute(context);
}

void UnderwaterRenderFeature::Dispose() {
    m_Pass = nullptr;
    m_Material = nullptr;
}

void UnderwaterRenderFeature::UnderwaterPass::Setup(const UnderwaterVolume& volume) {
    m_TintColor = volume.tintColor.value;
    m_TintStrength = volume.tintStrength.value;
    m_DistortionAmount = volume.distortionAmount.value;
    m_DistortionSpeed = volume.distortionSpeed.value;
}

void UnderwaterRenderFeature::UnderwaterPass::WriteMaterial() {
    // These names have to match the properties that the shader declares.
    m_Material->SetColor("_UnderwaterTintColor", m_TintColor);
    m_Material->SetFloat("_UnderwaterTintStrength", m_TintStrength);
    m_Material->SetFloat("_UnderwaterDistortionAmount", m_DistortionAmount);
    m_Material->SetFloat("_UnderwaterDistortionSpeed", m_DistortionSpeed);
}

// The picture is drawn into a copy through the effect, then copied back, since a pass cannot read what it writes.
void UnderwaterRenderFeature::UnderwaterPass::Execute(RenderContext& context) {
    if (!m_Material) return;
    WriteMaterial();
    RenderTexture* const color = context.ColorTarget();
    if (!color) return;
    // Same size and format as the target, so the copy back maps pixel to pixel.
    const RenderTexturePtr temporary = context.Temporary("_Underwater_Temp", color->Size(), color->Format());
    temporary->filter = FilterMode::Bilinear;
    // Clamping keeps a read past the border from wrapping to the opposite side of the picture.
    temporary->wrap = WrapMode::Clamp;
    context.Blit(color, temporary.get(), m_Material.get(), k_ApplyPass);
    context.Blit(temporary.get(), color, m_Material.get(), k_CopyPass);
}

}  // namespace rf
