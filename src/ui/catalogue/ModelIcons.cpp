// A small rasteriser for the catalogue's pictures: orthographic, depth-tested, drawn at twice the size and halved, so
// that the edges are smooth.
#include "ui/catalogue/ModelIcons.h"

#include <glm/gtc/packing.hpp>

#include <limits>
#include <map>

#include "platform/core/Static.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace rf::ModelIcons {
namespace {

/// The view: from the front, above and to the left; the light from above the viewer's left shoulder.
const Vec3 viewForward = Normalized(Vec3(0.55f, -0.45f, 0.7f));
// Right, up and forward are perpendicular unit vectors, so a dot product with each gives a point's
// screen x, screen y and depth. viewUp needs no normalising, being the cross product of two such
// vectors. Each constant uses those above it, so their order must stay.
const Vec3 viewRight = Normalized(Cross(axis::up, viewForward));
const Vec3 viewUp = Cross(viewForward, viewRight);
// Points from the surface to the light, so a face turned to the light has a positive dot product
// with it.
const Vec3 towardLight = Normalized(Vec3(-0.35f, 0.85f, -0.4f));
// Share of the picture left free on each side: 0.08 twice leaves 84% for the model's longer side.
constexpr float margin = 0.08f;

Static<std::map<std::string, CanvasTexturePtr, std::less<>>> cache;

// Reads one component as a float. The wider formats are copied out with memcpy because vertex
// bytes need not be aligned for their type. Unsigned normalised values map to 0..1 and signed ones
// to -1..1.
float Decode(const std::byte* data, VertexFormat format) {
    switch (format) {
        case VertexFormat::Float32: {
            float value;
            std::memcpy(&value, data, sizeof value);
            return value;
        }
        case VertexFormat::Float16: {
            uint16_t bits;
            std::memcpy(&bits, data, sizeof bits);
            return glm::unpackHalf1x16(bits);
        }
        case VertexFormat::UNorm8: return static_cast<float>(std::to_integer<uint8_t>(*data)) / 255.0f;
        // The signed range has one extra negative step: -128 / 127 is about -1.008, which the
        // clamp brings back to -1. SNorm16 has the same case at -32768.
        case VertexFormat::SNorm8: return std::max(static_cast<float>(static_cast<int8_t>(*data)) / 127.0f, -1.0f);
        case VertexFormat::UNorm16: {
            uint16_t bits;
            std::memcpy(&bits, data, sizeof bits);
            return static_cast<float>(bits) / 65535.0f;
        }
        case VertexFormat::SNorm16: {
            int16_t bits;
            std::memcpy(&bits, data, sizeof bits);
            return std::max(static_cast<float>(bits) / 32767.0f, -1.0f);
        }
    }
    return 0.0f;
}

/// One attribute of one vertex, its missing components zero.
Vec4 Attribute(const Mesh& mesh, size_t vertex, VertexAttribute attribute, const Vec4& fallback) {
    const VertexLayout& layout = mesh.Layout();
    for (const VertexLayout::Element& element : layout.elements) {
        if (element.attribute != attribute) continue;
        // Vertices are interleaved: with a stride of 32 and an offset of 12, vertex 3 starts at
        // byte 3 * 32 + 12 = 108.
        const std::byte* const base = mesh.VertexBytes().data() + vertex * layout.stride + element.offset;
        // Bytes for each component: 4 for Float32, 1 for the 8-bit formats, 2 for the 16-bit ones.
        // A new format of another width needs its own case here and in Decode.
        const size_t step = element.format == VertexFormat::Float32                                            ? 4
                            : element.format == VertexFormat::UNorm8 || element.format == VertexFormat::SNorm8 ? 1
                                                                                                               : 2;
        Vec4 value{0.0f};
        for (int i = 0; i < std::min<int>(element.components, 4); ++i)
            value[i] = Decode(base + i * step, element.format);
        return value;
    }
    // Reached when the layout lacks the attribute. Collect passes white, so a mesh without vertex
    // colours shows its material's tint alone.
    return fallback;
}

/// A triangle ready to draw: screen-plane points with depth, and its lit colour.
struct Triangle {
    std::array<Vec3, 3> points;
    Color colour;
};

Color Lit(const Color& base, const Vec3& normal) {
    // Half of the light is constant, so faces turned away keep 50% of their colour. At 60 degrees
    // to the light the dot product is 0.5 and the factor 0.75.
    const float light = 0.5f + 0.5f * std::max(Dot(normal, towardLight), 0.0f);
    return {base.r * light, base.g * light, base.b * light, 1.0f};
}

void Collect(const MeshRenderer& renderer, const Mesh& mesh, std::vector<Triangle>& triangles) {
    const Mat4 toWorld = renderer.Owner().LocalToWorld();
    const Material* const material = renderer.GetMaterial();
    const Color tint = material && material->Has("_BaseColor") ? material->GetColor("_BaseColor") : colors::white;
    const std::span<const uint32_t> indices = mesh.Indices();
    // The bound drops an incomplete last triple: seven indices give two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Triangle triangle;
        Vec3 corners[3];
        for (int k = 0; k < 3; ++k) {
            const Vec3 world = TransformPoint(toWorld, mesh.Position(indices[i + k]));
            corners[k] = world;
            // Still in world units here; Fit turns x and y into pixels later. Depth grows away
            // from the viewer.
            triangle.points[k] = {Dot(world, viewRight), Dot(world, viewUp), Dot(world, viewForward)};
        }
        const Vec3 faceNormal = Normalized(Cross(corners[1] - corners[0], corners[2] - corners[0]));
        // The first corner's colour stands for the whole triangle, as the shading is flat.
        const Vec4 colour = Attribute(mesh, indices[i], VertexAttribute::Color, Vec4(1.0f));
        const Color base{colour.x * tint.r, colour.y * tint.g, colour.z * tint.b, 1.0f};
        // Either winding shows: a face turned away from the view is hidden by the depth test anyway.
        triangle.colour = Lit(base, Dot(faceNormal, viewForward) > 0.0f ? -faceNormal : faceNormal);
        triangles.push_back(triangle);
    }
}

std::vector<Triangle> CollectAll(const SceneObject& root) {
    std::vector<Triangle> triangles;
    // Inactive children are drawn too. A renderer without a mesh beside it adds nothing.
    for (const MeshRenderer* renderer : root.GetAllInChildren<MeshRenderer>(Inactive::Include)) {
        const MeshFilter* const filter = renderer->Owner().Get<MeshFilter>();
        if (filter && filter->mesh) Collect(*renderer, *filter->mesh, triangles);
    }
    return triangles;
}

/// Fills the pixels that a triangle covers where it lies nearer than what is there.
void Rasterise(const Triangle& triangle, int size, std::vector<float>& depth, std::vector<Color>& colour) {
    const auto& [a, b, c] = triangle.points;
    // Twice the signed area, negative for the opposite winding. The weights below are divided by
    // it, so the sign cancels and both windings fill. A triangle seen edge-on has almost no area
    // and is dropped before that division.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-9f) return;
    // The bounding box is clipped to the picture, which keeps the pixel index inside both buffers.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // Weights of the three corners at the pixel's centre; they add up to 1, and a negative
            // one means the centre lies outside. For corners (0,0), (4,0), (0,4) and pixel (1,1),
            // the centre is (1.5,1.5), the area term 16 and the weights 0.25, 0.375 and 0.375, so
            // it is filled.
            const float wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
            const float wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
            const float wc = 1.0f - wa - wb;
            if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
            // Plain linear blending is exact for depth, because the projection has no perspective.
            const float z = wa * a.z + wb * b.z + wc * c.z;
            const size_t pixel = static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x);
            // At equal depth the triangle drawn first stays, which also settles pixels on a shared
            // edge.
            if (z >= depth[pixel]) continue;
            depth[pixel] = z;
            colour[pixel] = triangle.colour;
        }
    }
}

/// Scales and centres the triangles into a square of `size` pixels, keeping their proportions.
void Fit(std::vector<Triangle>& triangles, int size) {
    // Starting from the opposite extremes lets the first point set both bounds.
    Vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    for (const Triangle& triangle : triangles) {
        for (const Vec3& point : triangle.points) {
            low = glm::min(low, Vec2(point));
            high = glm::max(high, Vec2(point));
        }
    }
    // The lower bound avoids a division by zero when the points all fall together on the screen
    // plane.
    const Vec2 extent = glm::max(high - low, Vec2(1e-4f));
    // One scale serves both axes. For a size of 256 and an extent of 2 by 1 it is 256 * 0.84 / 2 =
    // 107.52, so the model covers about 215 by 108 pixels. Depth is left unscaled, as it is only
    // compared with other depths.
    const float scale = static_cast<float>(size) * (1.0f - 2.0f * margin) / std::max(extent.x, extent.y);
    const Vec2 centre = (low + high) * 0.5f;
    for (Triangle& triangle : triangles) {
        for (Vec3& point : triangle.points) {
            point.x = (point.x - centre.x) * scale + static_cast<float>(size) * 0.5f;
            point.y = (point.y - centre.y) * scale + static_cast<float>(size) * 0.5f;
        }
    }
}

/// Averages each 2x2 block, colour weighted by coverage.
std::vector<Color32> Downsample(const std::vector<float>& depth, const std::vector<Color>& colour, int size) {
    const int half = size / 2;
    std::vector<Color32> pixels(static_cast<size_t>(half) * static_cast<size_t>(half), Color32{0, 0, 0, 0});
    for (int y = 0; y < half; ++y) {
        for (int x = 0; x < half; ++x) {
            Vec3 sum{0.0f};
            int covered = 0;
            for (int k = 0; k < 4; ++k) {
                // k walks the block row by row: k / 2 picks the row and k % 2 the column, so k = 2
                // is the second row's first pixel.
                const size_t pixel = static_cast<size_t>(2 * y + k / 2) * static_cast<size_t>(size) + 2 * x + k % 2;
                // A depth still at its starting value marks a pixel that no triangle reached.
                // Render must fill the buffer with this same value.
                if (depth[pixel] == std::numeric_limits<float>::max()) continue;
                sum += Vec3(colour[pixel].r, colour[pixel].g, colour[pixel].b);
                ++covered;
            }
            if (!covered) continue;
            // Only covered pixels enter the mean, so the empty background does not darken the
            // edges. Coverage goes into alpha instead: three of four covered gives 0.75.
            const Vec3 mean = sum / static_cast<float>(covered);
            pixels[static_cast<size_t>(y) * static_cast<size_t>(half) + static_cast<size_t>(x)] =
                Color32::From({mean.x, mean.y, mean.z, static_cast<float>(covered) / 4.0f});
        }
    }
    return pixels;
}

}  // namespace

CanvasTexturePtr Render(const Template& prefab, int size) {
    std::vector<Triangle> triangles = CollectAll(prefab.Prototype());
    // Must come before Fit, which without points would work from bounds that were never set.
    if (triangles.empty()) return nullptr;
    // Twice the size going in and half coming out of Downsample, so the pixels match the size
    // given to FromPixels: 128 is drawn at 256.
    const int drawn = size * 2;
    Fit(triangles, drawn);
    std::vector<float> depth(static_cast<size_t>(drawn) * static_cast<size_t>(drawn),
                             std::numeric_limits<float>::max());
    std::vector<Color> colour(depth.size());
    for (const Triangle& triangle : triangles) Rasterise(triangle, drawn, depth, colour);
    const std::vector<Color32> pixels = Downsample(depth, colour, drawn);
    return CanvasTexture::FromPixels("Icon/" + prefab.Name(), {size, size}, pixels);
}

CanvasTexturePtr For(const TemplatePtr& prefab) {
    if (!prefab) return nullptr;
    // The name is the key, so templates with the same name share one picture.
    const auto found = cache->find(prefab->Name());
    if (found != cache->end()) return found->second;
    // A null result is stored as well, so a template that draws nothing is not gone through again
    // on the next request.
    CanvasTexturePtr picture = Render(*prefab);
    (*cache)[prefab->Name()] = picture;
    return picture;
}

}  // namespace rf::ModelIcons
