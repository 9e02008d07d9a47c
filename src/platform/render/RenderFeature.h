#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/math/Geometry.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace rf {

class Camera;
class Mesh;
class RenderFrame;

/// When in a camera's frame a pass runs.
enum class RenderEvent : uint8_t {
    BeforeRendering,    ///< Before shadows: look-up tables.
    AfterOpaque,        ///< Colour and depth of the opaque scene are there.
    AfterSky,           ///< Decals, sky and fog are drawn.
    AfterTransparents,  ///< Water and particles too; the underwater view goes here.
    BeforePostProcess,  ///< After the view model.
    AfterPostProcess,   ///< On the screen, at its native size: the canvas.
};

/// What a pass may do inside a camera's frame.
class RenderContext {
public:
    explicit RenderContext(RenderFrame& frame) : _frame(frame) {}

    const Camera& GetCamera() const;
    /// The camera's colour at render scale, or the screen after post-processing.
    RenderTexture* ColorTarget() const;
    Int2 TargetSize() const;

    /// A texture for this frame, of this size and format, reused across frames.
    RenderTexturePtr Temporary(std::string_view name, const Int2& size, TextureFormat format);

    /// Draws into `target` (null: the camera's colour target).
    void SetTarget(RenderTexture* target);
    /// One triangle over the target, with "_MainTex" set to `source` when it is given.
    void DrawFullScreen(Material& material, int pass = 0, Texture* source = nullptr);
    void Blit(Texture* source, RenderTexture* target, Material* material = nullptr, int pass = 0);
    /// A mesh in world space whose indices, taken in pairs, are line segments.
    void DrawLines(const Mesh& mesh, Material& material, int pass = 0);

    /// Limits drawing to a rectangle of pixels from the bottom left, or lifts the limit.
    void SetScissor(const std::optional<Rect>& pixels);
    void ClearStencil(uint8_t value = 0);

private:
    RenderFrame& _frame;
};

/// A pass that a later subsystem plugs into the frame, switched by its class name.
class RenderFeature {
public:
    virtual ~RenderFeature() = default;

    bool isActive = true;
    RenderEvent event = RenderEvent::AfterTransparents;

    /// Once, before its first frame.
    virtual void Create() {}
    /// Every camera, every drawn frame, while active.
    virtual void Execute(RenderContext& context) = 0;
    virtual void Dispose() {}

    /// The class name without its namespace: what the graphics settings switch it by.
    std::string TypeName() const;

    bool created = false;
};

}  // namespace rf
