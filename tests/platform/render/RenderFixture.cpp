/*
 * Sets up an offscreen world with one black-backed camera, steps it a frame at a time and hands
 * back the captured picture, which two measuring functions search for pixels near a colour. The
 * rasterising switch is global, so the destructor turns it off again for whatever runs next.
 */
#include "RenderFixture.h"

#include "platform/render/Lighting.h"
#include "platform/render/Video.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

bool Near(Color32 a, Color32 b, int tolerance) {
    // Alpha takes no part, and a difference equal to the tolerance still counts: with 40, a red of
    // 215 matches 255 but 214 does not.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace

RenderFixture::RenderFixture(Int2 size) : world(EngineOptions{.display = Display::Offscreen, .size = size}) {
    // Offscreen frames are otherwise culled but not drawn, which would leave Frame with nothing
    // new to capture.
    Video::SetRasteriseAlways(true);
    Lighting::Scene().fog = false;
    SceneObject& eye = SceneObject::Create("Camera");
    eye.tag = "MainCamera";
    camera = &eye.Add<Camera>();
    camera->clearFlags = ClearFlags::SolidColor;
    camera->background = colors::black;
}

RenderFixture::~RenderFixture() {
    Video::SetRasteriseAlways(false);
}

Picture RenderFixture::Frame() {
    world.Step();
    return Screenshot::Capture();
}

MaterialPtr RenderFixture::Unlit(const Color& color) {
    MaterialPtr material = Material::Create("Rubblefield/Unlit");
    material->SetColor("_Color", color);
    return material;
}

SceneObject& RenderFixture::AddCube(const Vec3& position, MaterialPtr material, float edge) {
    SceneObject& cube = SceneObject::Create("Cube");
    cube.SetPosition(position);
    cube.SetLocalScale(Vec3(edge));
    cube.Add<MeshFilter>().mesh = UnitCube();
    cube.Add<MeshRenderer>().SetMaterial(std::move(material));
    return cube;
}

int CountPixels(const Picture& image, Color32 color, int tolerance) {
    return int(std::ranges::count_if(image.pixels, [&](Color32 pixel) { return Near(pixel, color, tolerance); }));
}

Vec2 Centroid(const Picture& image, Color32 color, int tolerance) {
    Vec2 sum(0.0f);
    int count = 0;
    for (int y = 0; y < image.size.y; ++y) {
        for (int x = 0; x < image.size.x; ++x) {
            if (!Near(image.At(x, y), color, tolerance)) continue;
            sum += Vec2(float(x), float(y));
            ++count;
        }
    }
    // Without a match there is nothing to divide by, and no pixel has negative coordinates to
    // confuse with this result.
    return count ? sum / float(count) : Vec2(-1.0f);
}

}  // namespace rf
