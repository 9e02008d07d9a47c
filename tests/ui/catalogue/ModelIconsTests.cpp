/*
 * Checks how a template becomes a small texture: its model is drawn opaque in its own hue, the
 * ground around it stays clear, and a second request returns the same texture. Cube builds the
 * geometry for the template, ModelIcons::For renders it, and PixelAt reads single pixels back. A
 * template with nothing to draw, or a null one, must give a null texture.
 */
#include <gmock/gmock.h>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"
#include "ui/catalogue/ModelIcons.h"

namespace rf {
namespace {

/// A unit cube of one colour, as six quads.
MeshPtr Cube(Color32 colour) {
    std::vector<StandardVertex> vertices;
    std::vector<uint32_t> indices;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-0.5f, 0.5f}) {
            Vec3 normal{0.0f};
            normal[axis] = side * 2.0f;
            // Right would be parallel to the normal on the x faces and make the cross product
            // zero, so up stands in there. As v comes from the normal, it flips with the side, and
            // u × v points outwards on both.
            const Vec3 u = axis == 0 ? axis::up : axis::right, v = Cross(normal, u);
            const auto first = static_cast<uint32_t>(vertices.size());
            for (const Vec2& corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
                vertices.push_back({.position = normal * 0.5f + (u * corner.x + v * corner.y) * 0.5f,
                                    .normal = normal,
                                    .color = colour});
            }
            // Both triangles turn the same way about the normal. The second face starts at vertex
            // 4 and so adds 4, 5, 6, 6, 5, 7.
            for (const uint32_t i : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(first + i);
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->Set(std::move(vertices), std::move(indices));
    return mesh;
}

Color32 PixelAt(const CanvasTexture& texture, int x, int y) {
    Color32 pixel;
    // Rows follow one another with four bytes a pixel, so x and y must lie inside the texture;
    // nothing is checked here.
    std::memcpy(&pixel, texture.pixels.data() + (static_cast<size_t>(y) * texture.size.x + x) * 4, sizeof pixel);
    return pixel;
}

TEST(ModelIcons, DrawTheModelInItsOwnColourOnAClearGroundAndEachTemplateOnce) {
    TestWorld world;
    const TemplatePtr block = Template::Make("block", [](SceneObject& root) {
        SceneObject& model = root.AddChild("Model");
        // The alpha of 7 is deliberately low: the icon must still come out with 255 where the
        // model covers it.
        model.Add<MeshFilter>().mesh = Cube({200, 40, 40, 7});
        model.Add<MeshRenderer>();
    });
    const CanvasTexturePtr icon = ModelIcons::For(block);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->size, Int2(ModelIcons::iconSize));
    const Color32 middle = PixelAt(*icon, 64, 64);
    EXPECT_EQ(middle.a, 255);
    // The colour's own ratio is 200 / 40 = 5; asking for more than 3 leaves room for shading.
    EXPECT_GT(middle.r, 3 * middle.g);
    EXPECT_EQ(middle.g, middle.b);
    EXPECT_EQ(PixelAt(*icon, 1, 1).a, 0);
    EXPECT_EQ(PixelAt(*icon, 126, 126).a, 0);
    EXPECT_EQ(ModelIcons::For(block), icon);
    EXPECT_EQ(ModelIcons::For(Template::Make("empty", [](SceneObject&) {})), nullptr);
    EXPECT_EQ(ModelIcons::For(nullptr), nullptr);
}

}  // namespace
}  // namespace rf
