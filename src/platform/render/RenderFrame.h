#pragma once

#include <map>
#include <optional>

#include "platform/render/Camera.h"
#include "platform/render/CanvasPass.h"
#include "platform/render/DrawItem.h"
#include "platform/render/PostProcess.h"
#include "platform/render/RenderFeature.h"
#include "platform/render/Texture.h"

namespace rf {

class Light;
struct GpuMesh;

/// The drawing of one frame for every camera. Internal to the renderer; the engine calls Render once a frame.
class RenderFrame {
public:
    static RenderFrame& Current();

    /// Culls for every camera; draws only when `rasterise` is set.
    void Render(bool rasterise);
    void Release();

    const CanvasPass& CanvasDrawing() const { return _canvas; }

    // For the passes and the render context.
    Camera* camera = nullptr;
    RenderTexture* cameraColor = nullptr;
    RenderTexture* target = nullptr;  ///< Null: the screen.
    bool onScreen = false;

    void BindTarget(RenderTexture* target);
    Int2 TargetSize() const;
    void Draw(const DrawItem& item, int pass);
    /// Where the passes' triangles are seen from, for leaving out the runs that face away: a point (w = 1), or the
    /// direction towards a viewer far away (w = 0), in the world.
    Vec4 viewer{0.0f, 0.0f, 0.0f, 1.0f};
    void DrawFullScreen(Material& material, int pass, Texture* source);
    RenderTexturePtr Temporary(std::string_view name, const Int2& size, TextureFormat format);

private:
    struct CameraTargets {
        RenderTexturePtr color;
        RenderTexturePtr depthCopy;
        PostProcess::History history;
        RenderTexturePtr viewModelDepth;  ///< Where the view model lies, for temporal anti-aliasing.
        bool viewModelDrawn = false;
    };

    void Gather(Camera& camera, bool rasterise);
    void RenderCamera(Camera& camera);
    void SetCameraGlobals(const Camera& camera, float fieldOfView);
    void RunFeatures(RenderEvent event);
    void DrawRange(int minQueue, int maxQueue, bool viewModel, bool backToFront);
    void DrawDecalsAndSky(CameraTargets& targets);
    void DrawViewModel(CameraTargets& targets);
    void CopyDepth(RenderTexture& into);
    void Present(CameraTargets& targets);
    /// A slice of a camera's view that the sun's shadows fall into, for choosing what casts into it.
    struct ShadowedSlice {
        std::array<Vec4, 6> planes;  ///< Moved out by a margin that covers a lookup's offset and filter taps.
        Vec3 light{0.0f};            ///< The way the light travels.
        float floor = 0.0f;          ///< Nothing in the slice lies lower.

        static ShadowedSlice Of(const Camera& camera, const Vec3& light, float from, float to);
        bool Receives(const Bounds& bounds) const;
        /// The lowest point of a receiver within the slice, less the margin.
        float LowestPoint(const Bounds& receiver) const;
        /// Whether a caster's shadow can land on a receiver in the slice, none of which lies below
        /// `lowestReceiver`.
        bool ShadowFallsInto(const Bounds& caster, float lowestReceiver) const;
    };
    static bool SunShadowsOn(const Light* sun);
    /// Whether the map is filtered between its texels; unfiltered, a lookup's taps fall on whole texels.
    static bool SoftSunShadows(const Light& sun);
    /// The whole of a camera's view that the sun's shadows fall into; none when the frame draws no shadows.
    static std::optional<ShadowedSlice> SunShadowedView(const Camera& camera);
    void RenderShadows(const Camera& camera, const Light& sun);
    void BindShadowDefaults();
    void DrawIndexed(const DrawItem& item, const GpuMesh& gpu, CullMode cull, const Mat4& worldToObject);

    std::vector<DrawItem> _items;
    std::map<uint64_t, CameraTargets> _targets;
    std::map<std::string, RenderTexturePtr, std::less<>> _temporaries;
    RenderTexturePtr _shadowMap;
    MaterialPtr _finalMaterial;
    MaterialPtr _skyMaterial;
    MaterialPtr _shadowMaterial;
    ShaderProperties _drawValues;
    CanvasPass _canvas;
    PostProcess _post;
    int _viewModelLayer = -1;
};

/// Sets a program's uniforms, each from the draw's values, the block, the material or the globals, in that order.
void ApplyShaderValues(const Shader::Variant& variant, const ShaderProperties& draw, const PropertyBlock* block,
                       const Material& material);

/// The GL state of one pass's render state.
void ApplyRenderState(const RenderState& state);

}  // namespace rf
