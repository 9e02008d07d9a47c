/*
 * Draws all the grass with one indirect instanced call per frame. Start-up makes the mesh and a
 * private material, picks compute or vertex culling, takes the quality preset and then builds the
 * buffers. Each frame publishes the frustum planes and camera position, lets the compute kernel
 * gather the visible blades if it is in use, and draws with the count held in the argument buffer.
 * Presets may arrive before start-up: their values are recorded, and the buffers wait until the
 * manager is ready.
 */
#include "world/grass/GrassManager.h"

#include <fmt/format.h>

#include "Graphics/GraphicsManager.h"
#include "Graphics/GraphicsPresetSO.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/math/Scalar.h"
#include "platform/render/Camera.h"
#include "platform/render/Video.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

const std::array<std::string, 6> planeNames{"_GrassFrustumPlane0", "_GrassFrustumPlane1", "_GrassFrustumPlane2",
                                            "_GrassFrustumPlane3", "_GrassFrustumPlane4", "_GrassFrustumPlane5"};

/// Thousands separated by commas, as the count is logged.
std::string Grouped(int count) {
    const std::string digits = std::to_string(count);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: 1234567 becomes 1,234,567.
        // The check for the sign keeps -123 from becoming -,123.
        if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-') grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

}  // namespace

void GrassManager::OnStart() {
    if (!_settings) {
        Log::Warning("[GrassManager] GrassSettingsSO not assigned.");
        return SetEnabled(false);
    }
    _grassMesh = CreateGrassMesh(_settings->quadCount, _settings->grassWidth, _settings->grassHeight);
    if (!_settings->grassMaterial) {
        Log::Warning("[GrassManager] Grass material not assigned in GrassSettingsSO.");
        return SetEnabled(false);
    }
    // A copy, so that the floats, keywords and passes set here leave the settings' own material
    // unchanged.
    _materialInstance = std::make_shared<Material>(*_settings->grassMaterial);
    _materialInstance->SetFloat("_GrassReceiveShadows", _settings->receiveShadows ? 1.0f : 0.0f);
    // A preset that came earlier found no material to set its passes on.
    if (_presetApplied) SetShaderPasses();
    _cullKernel = _cullShader ? _cullShader->FindKernel("GrassCull") : -1;
    _useComputeCull = _cullKernel >= 0 && Application::Device().supportsComputeShaders;
    if (!_useComputeCull) {
        Log::Info("[GrassManager] Compute culling not available — using vertex-shader fallback.");
        // The vertex stage then has to do the culling, because the draw is given every blade.
        _materialInstance->EnableKeyword("_GRASS_VERTEX_CULL");
    }
    if (GraphicsManager* graphics = _graphicsManager.Get()) {
        // The manager is not ready yet, so this records values without building. A null preset
        // changes nothing, and the settings' distances are used below.
        ApplyQualitySettings(graphics->CurrentPreset.get());
        graphics->OnPresetChanged.Subscribe(this, &GrassManager::OnPresetChanged);
    }
    // A preset that arrived before this start has set the density and distance already; otherwise the settings do.
    if (!_presetApplied) {
        _maxRenderDistance = _settings->maxRenderDistance;
        _fadeStartDistance = _settings->FadeStartDistance();
    }
    // Set before the build but after the preset, so that the first build happens once, here.
    _ready = true;
    UploadWindGlobals();
    // A preset applied before this frame only recorded its values, so the buffers are built here once.
    if (_grassEnabled) BuildGlobalBuffer();
}

void GrassManager::OnDestroy() {
    if (GraphicsManager* graphics = _graphicsManager.Get())
        graphics->OnPresetChanged.Unsubscribe(this, &GrassManager::OnPresetChanged);
    ReleaseBuffers();
    _materialInstance = nullptr;
}

// The settings' maximum is a ceiling: asking for 200 where it is 120 gives 120. A distance of 0 or
// less stops the drawing but leaves the buffers in place.
void GrassManager::SetRenderDistance(float distance) {
    _maxRenderDistance = _settings ? std::min(distance, _settings->maxRenderDistance) : distance;
    // Without settings a distance of 100 starts the fade at 75.
    _fadeStartDistance = _maxRenderDistance * (_settings ? _settings->fadeStartRatio : 0.75f);
    _grassEnabled = distance > 0.0f;
    UploadDistanceGlobals();
}

void GrassManager::ApplyQualitySettings(const GraphicsPresetSO* preset) {
    if (!preset) return;
    // The old values are kept for the comparison at the end, which decides whether the buffers
    // must be rebuilt.
    const bool wasEnabled = _grassEnabled;
    const float oldDensity = _densityMultiplier;
    _presetApplied = true;
    _grassEnabled = preset->grassEnabled;
    _densityMultiplier = preset->grassDensityMultiplier;
    _maxRenderDistance =
        _settings ? std::min(preset->grassRenderDistance, _settings->maxRenderDistance) : preset->grassRenderDistance;
    _fadeStartDistance = _maxRenderDistance * (_settings ? _settings->fadeStartRatio : 0.75f);
    UploadDistanceGlobals();
    _passes = {preset->grassShadowsEnabled, preset->grassDepthPassEnabled, preset->grassDepthNormalsPassEnabled};
    SetShaderPasses();
    if (!_ready) return;
    // A change of distance or passes alone needs no new buffers. Switching the grass off keeps
    // them unless the density changes too, and switching it on builds them anew.
    if (!Approximately(oldDensity, _densityMultiplier) || (!wasEnabled && _grassEnabled)) Rebuild();
}

// The order of the flags is shadows, depth, depth normals, as ApplyQualitySettings fills them.
void GrassManager::SetShaderPasses() {
    if (!_materialInstance) return;
    _materialInstance->SetShaderPassEnabled("ShadowCaster", _passes[0]);
    _materialInstance->SetShaderPassEnabled("DepthOnly", _passes[1]);
    _materialInstance->SetShaderPassEnabled("DepthNormals", _passes[2]);
}

void GrassManager::Rebuild() {
    ReleaseBuffers();
    if (_grassEnabled && _ready) BuildGlobalBuffer();
}

// A null source buffer is also what tells OnAfterUpdate that there is nothing to draw.
void GrassManager::ReleaseBuffers() {
    _sourceBuffer = nullptr;
    _visibleBuffer = nullptr;
    _argsBuffer = nullptr;
    _mpb = nullptr;
    _totalCount = 0;
}

void GrassManager::BuildGlobalBuffer() {
    // Whatever was built before is let go first: a second build on the first frame must not leave the first behind.
    ReleaseBuffers();
    const std::vector<GrassInstance> instances = CollectInstances();
    // Leaves before any buffer is made, so an empty field has no source buffer and is not drawn.
    if (instances.empty()) {
        Log::Info("[GrassManager] No grass instances. Check zones.");
        return;
    }
    _totalCount = int(instances.size());
    _sourceBuffer =
        std::make_shared<GraphicsBuffer>(GraphicsBuffer::Kind::Structured, _totalCount, GrassInstance::Stride);
    _sourceBuffer->SetData(std::span<const GrassInstance>(instances));
    // One record of five 32-bit values, 20 bytes: index count, instance count, first index, base
    // vertex, first instance.
    _argsBuffer = std::make_shared<GraphicsBuffer>(GraphicsBuffer::Kind::IndirectArguments, 1, 20);
    const uint32_t indexCount = uint32_t(_grassMesh->Indices().size());
    GraphicsBufferPtr drawn = _sourceBuffer;
    if (_useComputeCull) {
        // As large as the source, since all the blades may be in view at once.
        _visibleBuffer =
            std::make_shared<GraphicsBuffer>(GraphicsBuffer::Kind::Append, _totalCount, GrassInstance::Stride);
        _visibleBuffer->SetCounterValue(0);
        _cullShader->SetBuffer(_cullKernel, "_SourceInstances", _sourceBuffer);
        _cullShader->SetBuffer(_cullKernel, "_VisibleInstances", _visibleBuffer);
        _cullShader->SetInt("_GrassTotalCount", _totalCount);
        // The instance count starts at 0 and is filled in by the copy after each dispatch.
        const std::array<uint32_t, 5> arguments{indexCount, 0, 0, 0, 0};
        _argsBuffer->SetData(std::span<const uint32_t>(arguments));
        drawn = _visibleBuffer;
    } else {
        // Nothing counts the blades on this path, so the full number is written once.
        const std::array<uint32_t, 5> arguments{indexCount, uint32_t(_totalCount), 0, 0, 0};
        _argsBuffer->SetData(std::span<const uint32_t>(arguments));
    }
    _mpb = std::make_unique<PropertyBlock>();
    // The shader reads the same property on both paths: the culled list with compute, the whole
    // source without it.
    _mpb->SetBuffer("_GrassInstanceBuffer", drawn);
    Log::Info("[GrassManager] {} instances | compute cull: {}", Grouped(_totalCount),
              _useComputeCull ? "True" : "False");
}

void GrassManager::OnAfterUpdate() {
    // Frames that leave early or skip the dispatch must report 0 groups.
    _lastDispatchGroups = 0;
    if (!_grassEnabled || !_sourceBuffer) return;
    const Camera* camera = Camera::Main();
    if (!camera) return;
    _frustumPlanes = camera->FrustumPlanes();
    for (size_t i = 0; i < planeNames.size(); ++i) Shader::SetGlobalVector(planeNames[i], _frustumPlanes[i]);
    Shader::SetGlobalVector("_GrassCameraPos", Vec4(camera->Owner().Position(), 0.0f));
    // Only a frame that is drawn needs the blades in view. Offscreen most frames are not, and the software driver
    // allocates for each work group of a dispatch: over a run under the sanitizers that came to gigabytes.
    if (_useComputeCull && Video::IsRasterising()) {
        // The kernel appends, so without the reset this frame's blades would be added to the last
        // frame's.
        _visibleBuffer->SetCounterValue(0);
        // Rounds up, so a last, partly filled group is still dispatched: one blade more than a
        // full group makes two groups.
        _lastDispatchGroups = (_totalCount + threadsPerGroup - 1) / threadsPerGroup;
        _cullShader->Dispatch(_cullKernel, _lastDispatchGroups);
        // Byte 4 is the second value of the arguments, the instance count; the draw below then
        // uses the number of blades that passed.
        GraphicsBuffer::CopyCount(*_visibleBuffer, *_argsBuffer, 4);
    }
    Graphics::DrawMeshInstancedIndirect(_grassMesh, _materialInstance, DrawBounds, _argsBuffer, 0, _mpb.get(),
                                        _settings->castShadows ? ShadowCasting::On : ShadowCasting::Off, 0);
}

// Needs the settings, so it is called only after OnStart has checked them.
void GrassManager::UploadWindGlobals() const {
    Shader::SetGlobalFloat("_GrassWindSpeed", _settings->windSpeed);
    Shader::SetGlobalFloat("_GrassWindFreq", _settings->windFrequency);
    Shader::SetGlobalFloat("_GrassWindStrength", _settings->windStrength);
    UploadDistanceGlobals();
    // Half the larger side of the tallest blade, plus a margin of 0.1. For a width of 0.1, a
    // height of 0.5 and a largest scale of 1.2 that is 0.6 * 0.5 + 0.1 = 0.4.
    const float radius = std::max(_settings->grassWidth, _settings->grassHeight * _settings->maxScale) * 0.5f + 0.1f;
    Shader::SetGlobalFloat("_GrassCullRadius", radius);
}

void GrassManager::UploadDistanceGlobals() const {
    Shader::SetGlobalFloat("_GrassMaxDist", _maxRenderDistance);
    Shader::SetGlobalFloat("_GrassFadeStart", _fadeStartDistance);
}

}  // namespace rf
