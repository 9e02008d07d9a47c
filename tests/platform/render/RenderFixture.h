#pragma once

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Picture.h"
#include "platform/render/Renderer.h"
#include "support/TestMeshes.h"
#include "support/TestWorld.h"

namespace rf {

/// An engine drawing every frame offscreen, on the software rasteriser, with a camera at the origin looking along +z
/// and no sun, so that unlit colours come out as they went in.
struct RenderFixture {
    explicit RenderFixture(Int2 size = {96, 64});
    ~RenderFixture();

    /// Draws a frame and returns it.
    Picture Frame();

    /// An object with a cube of this edge, drawn with `material`.
    SceneObject& AddCube(const Vec3& position, MaterialPtr material, float edge = 1.0f);

    /// An unlit material of one colour.
    static MaterialPtr Unlit(const Color& color);

    TestWorld world;
    Camera* camera = nullptr;
};

/// How many pixels are closer than `tolerance` to `color` in every channel.
int CountPixels(const Picture& image, Color32 color, int tolerance = 40);

/// The mean x and y of those pixels, from the top left; (-1, -1) when there are none.
Vec2 Centroid(const Picture& image, Color32 color, int tolerance = 40);

}  // namespace rf
