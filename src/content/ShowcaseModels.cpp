/*
 * Turns a fill function into a mesh by visiting each cell of the box and giving a filled one a
 * quad towards each neighbour that is empty or outside. Quads share no vertices, so each keeps its
 * own normal, colour and planar coordinate. A lone cell gives 6 quads, 24 vertices and 36 indices;
 * two cells side by side give 10 quads, as the faces between them are dropped.
 */
#include "content/ShowcaseModels.h"

#include <array>
#include <cstddef>

namespace rf {
namespace {

/// For each face direction: the normal and two edges u, v with cross(u, v) along the normal, so that the quad
/// winds clockwise seen from outside.
struct FaceFrame {
    Int3 normal;
    Int3 u;
    Int3 v;
};

constexpr std::array<FaceFrame, 6> faces{{
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
}};

bool Inside(const Int3& cell, const Int3& size) {
    return glm::all(glm::greaterThanEqual(cell, Int3(0))) && glm::all(glm::lessThan(cell, size));
}

}  // namespace

// Must list the fields as the struct has them: offsetof and sizeof follow a moved field, but a new
// one needs its own entry.
const VertexLayout& VoxelVertex::Layout() {
    static const VertexLayout layout{{{VertexAttribute::Position, VertexFormat::Float32, 3, offsetof(VoxelVertex, pos)},
                                      {VertexAttribute::Normal, VertexFormat::Float32, 3, offsetof(VoxelVertex, nrm)},
                                      {VertexAttribute::Color, VertexFormat::UNorm8, 4, offsetof(VoxelVertex, color)},
                                      {VertexAttribute::Uv0, VertexFormat::Float32, 2, offsetof(VoxelVertex, uv)},
                                      {VertexAttribute::Uv1, VertexFormat::Float32, 2, offsetof(VoxelVertex, uv1)}},
                                     sizeof(VoxelVertex)};
    return layout;
}

MeshPtr BuildVoxelModel(const Int3& size, float voxelSize, const VoxelFill& fill, std::span<const Color32> palette,
                        std::span<const uint8_t> materialTypes) {
    std::vector<VoxelVertex> vertices;
    std::vector<uint32_t> indices;
    const Vec3 centre(float(size.x) * 0.5f, 0.0f, float(size.z) * 0.5f);
    // Inside is tested first, so `fill` is not asked about cells beyond the box. It is asked about
    // the same cell several times, once for itself and again for filled neighbours, and must
    // answer alike each time.
    const auto filled = [&](const Int3& cell) { return Inside(cell, size) && fill(cell) >= 0; };
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            for (int z = 0; z < size.z; ++z) {
                const Int3 cell(x, y, z);
                const int index = fill(cell);
                if (index < 0) continue;
                Color32 color = size_t(index) < palette.size() ? palette[size_t(index)] : Color32{255, 255, 255, 255};
                // Alpha holds the material type, not opacity, and is 0 for an index past the end
                // of `materialTypes`. As UNorm8, type 3 reaches the shader as 3 / 255.
                color.a = size_t(index) < materialTypes.size() ? materialTypes[size_t(index)] : 0;
                for (const FaceFrame& face : faces) {
                    if (filled(cell + face.normal)) continue;
                    // The face's corner: on the far side of the cell for positive normals.
                    const Int3 base = cell + glm::max(face.normal, Int3(0));
                    // Taken before the four corners are added, since the quad's indices count from
                    // it.
                    const uint32_t first = uint32_t(vertices.size());
                    for (const Int3& corner : {base, base + face.u, base + face.v, base + face.u + face.v}) {
                        const Vec3 pos = (Vec3(corner) - centre) * voxelSize;
                        const Vec2 planar(Dot(Vec3(face.u), pos), Dot(Vec3(face.v), pos));
                        // The half step aims at the middle of a texel in a strip of 256: index 3
                        // gives 3.5 / 256, clear of its neighbours' colours.
                        vertices.push_back(
                            {pos, Vec3(face.normal), color, {(float(index) + 0.5f) / 256.0f, 0.5f}, planar});
                    }
                    for (const uint32_t i : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(first + i);
                }
            }
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->Set(std::move(vertices), std::move(indices));
    return mesh;
}

}  // namespace rf
