#pragma once

#include <array>
#include <memory>
#include <vector>

#include "Graphics/IGrassSettings.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Component.h"
#include "world/grass/GrassInstance.h"
#include "world/grass/GrassSettingsSO.h"

namespace rf {

struct GraphicsPresetSO;
class GraphicsManager;
class GrassZone;
class GrassTerrainZone;

/// All of a scene's grass in one instanced draw. When it starts it scatters blades over the scene's grass zones and
/// terrain zones into one buffer; after every frame's updates a compute pass keeps the blades in view and within the
/// grass distance, writing their count straight into the draw's arguments, so nothing is read back. Without compute
/// every blade is drawn and the vertex stage culls by the same globals. The graphics settings turn it up and down
/// through ApplyQualitySettings and SetRenderDistance.
class GrassManager final : public Component, public IGrassSettings {
public:
    /// The draw's bounds: everywhere, since the blades are culled on the GPU.
    static inline const Bounds DrawBounds = Bounds::FromCenter(Vec3(0.0f), Vec3(100000.0f));
    static constexpr int threadsPerGroup = 64;

    std::shared_ptr<GrassSettingsSO> _settings;
    /// GrassCull.compute — assign to enable GPU-driven culling (recommended for mobile). Leave empty to fall back to
    /// vertex-shader culling.
    std::shared_ptr<ComputeShader> _cullShader;
    /// Optional — wire up for quality-preset integration (GraphicsManager).
    Ref<GraphicsManager> _graphicsManager;

    /// The user's grass distance: 0 hides the grass, keeping its buffers.
    void SetRenderDistance(float distance) override;
    /// A preset's grass: whether it exists, its density, distance and passes; a null preset changes nothing.
    void ApplyQualitySettings(const GraphicsPresetSO* preset);
    /// The graphics manager's OnPresetChanged.
    void OnPresetChanged(const GraphicsPresetSO& preset) { ApplyQualitySettings(&preset); }
    /// Releases the buffers and, while grass is on, builds them again.
    void Rebuild();

    /// The blade: quadCount vertical quads crossing on the vertical axis through the origin.
    static MeshPtr CreateGrassMesh(int quadCount, float width, float height);
    /// A value in 0 to 1 from a grid cell and a salt; the same on every machine.
    static float HashFloat01(int x, int z, int salt);
    static uint32_t Hash(uint32_t x, uint32_t z);

    // What the draw sees, for tests and the graphics settings.
    bool GrassEnabled() const { return _grassEnabled; }
    bool UsesComputeCull() const { return _useComputeCull; }
    int TotalCount() const { return _totalCount; }
    float MaxRenderDistance() const { return _maxRenderDistance; }
    float FadeStartDistance() const { return _fadeStartDistance; }
    float DensityMultiplier() const { return _densityMultiplier; }
    const GraphicsBufferPtr& SourceBuffer() const { return _sourceBuffer; }
    const GraphicsBufferPtr& VisibleBuffer() const { return _visibleBuffer; }
    const GraphicsBufferPtr& ArgsBuffer() const { return _argsBuffer; }
    const MaterialPtr& MaterialInstance() const { return _materialInstance; }
    /// Groups of the last dispatch; 0 when none ran.
    int LastDispatchGroups() const { return _lastDispatchGroups; }

    /// The blades of the scene's zones at the current density, in the order the buffer holds them.
    std::vector<GrassInstance> CollectInstances() const;

    void OnStart() override;
    void OnAfterUpdate() override;
    void OnDestroy() override;

private:
    void CollectRaycastZone(const GrassZone& zone, std::vector<GrassInstance>& into) const;
    void CollectTerrainZone(const GrassTerrainZone& zone, std::vector<GrassInstance>& into) const;
    GrassInstance MakeInstance(int i, int j, const Vec3& ground) const;
    void BuildGlobalBuffer();
    void ReleaseBuffers();
    void UploadWindGlobals() const;
    void UploadDistanceGlobals() const;
    void SetShaderPasses();

    GraphicsBufferPtr _sourceBuffer;
    GraphicsBufferPtr _visibleBuffer;
    GraphicsBufferPtr _argsBuffer;
    std::unique_ptr<PropertyBlock> _mpb;
    int _cullKernel = -1;
    bool _useComputeCull = false;
    int _totalCount = 0;
    MeshPtr _grassMesh;
    MaterialPtr _materialInstance;
    bool _grassEnabled = true;
    float _densityMultiplier = 1.0f;
    float _maxRenderDistance = 50.0f;
    float _fadeStartDistance = 40.0f;
    std::array<Vec4, 6> _frustumPlanes{};
    bool _ready = false;          ///< Started: the mesh and the material copy exist.
    bool _presetApplied = false;  ///< A preset has set the density and distance.
    /// The preset's shadow, depth and depth-normals passes, kept for a material copy made later.
    std::array<bool, 3> _passes{false, true, true};
    int _lastDispatchGroups = 0;
};

}  // namespace rf
