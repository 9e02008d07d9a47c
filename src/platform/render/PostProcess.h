#pragma once

#include <array>

#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/Volume.h"

namespace rf {

class Camera;
class RenderFrame;

/// The chain from a camera's linear picture to the screen: temporal anti-aliasing, bloom, and the final pass that
/// adjusts colours, tone maps, darkens the corners and filters for colour blindness. Internal to the renderer.
class PostProcess {
public:
    /// What temporal anti-aliasing keeps of a camera between frames.
    struct History {
        std::array<RenderTexturePtr, 2> color;
        int latest = 0;
        Mat4 viewProjection{1.0f};  ///< Last frame's, without jitter.
        bool valid = false;
    };

    /// Whether the camera's picture is jittered and accumulated.
    static bool TemporalOn(const Camera& camera);
    /// This frame's sub-pixel offset of the projection, in pixels, within half a pixel of the centre.
    static Vec2 JitterPixels(int64_t frame);
    /// The projection moved by this frame's jitter, for a target of `size` pixels.
    static Mat4 Jittered(const Mat4& projection, const Int2& size, int64_t frame);

    /// What a camera drew, for the chain to read.
    struct Inputs {
        RenderTexturePtr color;
        RenderTexturePtr depth;           ///< Of the opaque scene.
        RenderTexturePtr viewModelDepth;  ///< Null when no view model was drawn, or nothing needs it.
    };

    /// Runs anti-aliasing and bloom on the colour, then draws the final pass into the frame's bound target.
    void Render(RenderFrame& frame, const Camera& camera, const Inputs& inputs, History& history, Material& final);

private:
    RenderTexturePtr Temporal(RenderFrame& frame, const Camera& camera, const Inputs& inputs, History& history);
    TexturePtr BloomChain(RenderFrame& frame, const RenderTexturePtr& source, const PostProcessValues& values);
    static void SetFinalValues(Material& final, const PostProcessValues& values, const Camera& camera);

    MaterialPtr _passes;
};

}  // namespace rf
