#include "destruction/VoxelMesher.h"

#include <array>
#include <cstddef>

namespace rf {
namespace {

/// Per palette index: the vertex colour, with the material id in its alpha.
std::array<Color32, 256> ColorTable(std::span<const uint8_t> lut, std::span<const Color> palette) {
    std::array<Color32, 256> table;
    for (int index = 0; index < 256; ++index) {
        const Color c = index < std::ssize(palette) ? palette[index] : colors::white;
        const Color32 rgb = Color32::From(c.WithAlpha(1));
        const uint8_t material = lut.size() == 256 ? lut[index] : static_cast<uint8_t>(index);
        table[index] = {rgb.r, rgb.g, rgb.b, material};
    }
    return table;
}

}  // namespace

VoxelMesher::VoxelInput VoxelMesher::VoxelInput::Empty(int sizeX, int sizeY, int sizeZ) {
    VoxelInput input;
    input.SizeX = std::max(sizeX, 0), input.SizeY = std::max(sizeY, 0), input.SizeZ = std::max(sizeZ, 0);
    input.Colors.assign(size_t(input.SizeX) * input.SizeY * input.SizeZ, EditorEmptyVoxelIndex);
    return input;
}

const VertexLayout& VoxelMesher::Vertex::Layout() {
    static const VertexLayout layout{{{VertexAttribute::Position, VertexFormat::Float32, 3, offsetof(Vertex, position)},
                                      {VertexAttribute::Normal, VertexFormat::SNorm8, 4, offsetof(Vertex, normal)},
                                      {VertexAttribute::Tangent, VertexFormat::SNorm8, 4, offsetof(Vertex, tangent)},
                                      {VertexAttribute::Color, VertexFormat::UNorm8, 4, offsetof(Vertex, color)},
                                      {VertexAttribute::Uv0, VertexFormat::Float32, 2, offsetof(Vertex, uv)},
                                      {VertexAttribute::Uv1, VertexFormat::Float32, 2, offsetof(Vertex, uv1)}},
                                     sizeof(Vertex)};
    return layout;
}

MeshPtr VoxelMesher::GenerateMesh(const VoxelInput& input) {
    return GenerateMesh(input, {}, {});
}

MeshPtr VoxelMesher::GenerateMesh(const VoxelInput& input, std::span<const uint8_t> paletteIndexToMaterialTypeId,
                                  std::span<const Color> palette) {
    auto mesh = std::make_shared<Mesh>();
    const std::vector<Quad> quads = FindQuads(input);
    WriteMesh(*mesh, input, quads, paletteIndexToMaterialTypeId, palette);
    return mesh;
}

VoxelMesher::PackedDirection VoxelMesher::PackedDirection::Of(const Vec3& v, float w) {
    const auto pack = [](float c) { return static_cast<int8_t>(RoundToInt(Clamp(c, -1.0f, 1.0f) * 127.0f)); };
    return {pack(v.x), pack(v.y), pack(v.z), pack(w)};
}

void VoxelMesher::WriteMesh(Mesh& mesh, const VoxelInput& input, std::span<const Quad> quads,
                            std::span<const uint8_t> paletteIndexToMaterialTypeId, std::span<const Color> palette) {
    WriteMesh(mesh, input, quads, paletteIndexToMaterialTypeId, palette, Placement{});
}

void VoxelMesher::WriteMesh(Mesh& mesh, const VoxelInput& input, std::span<const Quad> quads,
                            std::span<const uint8_t> paletteIndexToMaterialTypeId, std::span<const Color> palette,
                            Placement placement) {
    Buffers buffers = Write(input, quads, paletteIndexToMaterialTypeId, palette, placement);
    mesh.Set(std::move(buffers.vertices), std::move(buffers.indices), &buffers.bounds);
    if (!(placement.scale > 0)) {
        // Scaled by zero or less, the faces no longer look the way they were found: read them from the corners.
        mesh.GroupByFacing();
        return;
    }
    // Each quad faces along its axis, to the side it was found on.
    std::vector<uint8_t> facings(quads.size());
    for (size_t q = 0; q < quads.size(); ++q) facings[q] = Mesh::FacingRunOf(quads[q].d, quads[q].forward);
    mesh.GroupQuadsByFacing(facings);
}

namespace {

/// The six face directions, packed once.
struct FaceFrames {
    VoxelMesher::PackedDirection normals[6], tangents[6];

    FaceFrames() {
        for (int face = 0; face < 6; ++face) {
            const int d = face / 2;
            Vec3 normal(0), tangent(0);
            normal[d] = tangent[(d + 1) % 3] = face % 2 ? 1.0f : -1.0f;
            normals[face] = VoxelMesher::PackedDirection::Of(normal);
            tangents[face] = VoxelMesher::PackedDirection::Of(tangent, 1);
        }
    }
};

/// Writes one quad's four vertices across axis D, with its axes known when compiled, and widens the bounds that the
/// corners span before they are placed.
template <int D, bool Forward>
void WriteQuad(const VoxelMesher::Quad& quad, const float shift[3], VoxelMesher::Placement placement,
               const FaceFrames& frames, Color32 color, VertexStorage<VoxelMesher::Vertex>& out, size_t first,
               float low[3], float high[3]) {
    constexpr int U = (D + 1) % 3, V = (D + 2) % 3, face = D * 2 + (Forward ? 1 : 0);
    constexpr float sign = Forward ? 1.0f : -1.0f;
    const auto u0 = static_cast<float>(quad.u), v0 = static_cast<float>(quad.v);
    const float u1 = u0 + static_cast<float>(quad.w), v1 = v0 + static_cast<float>(quad.h);
    const auto plane = static_cast<float>(quad.plane);
    // Corner k at (us[k], vs[k]) in the plane: bl, br, tl, tr towards +d; br, bl, tr, tl towards -d.
    const float us[4] = {Forward ? u0 : u1, Forward ? u1 : u0, Forward ? u0 : u1, Forward ? u1 : u0};
    const float vs[4] = {v0, v0, v1, v1};
    const Vec2 uv(quad.paletteIndex / 255.0f, 0.5f);
    for (int k = 0; k < 4; ++k) {
        Vec3 p;
        p[D] = plane + shift[D], p[U] = us[k] + shift[U], p[V] = vs[k] + shift[V];
        const Vec3 placed(placement.scale * p.x, placement.scale * p.y - placement.lowerY, placement.scale * p.z);
        out.Write(first + k,
                  {placed, frames.normals[face], frames.tangents[face], color, uv, Vec2(sign * us[k], vs[k])});
    }
    low[D] = std::min(low[D], plane + shift[D]), high[D] = std::max(high[D], plane + shift[D]);
    low[U] = std::min(low[U], u0 + shift[U]), high[U] = std::max(high[U], u1 + shift[U]);
    low[V] = std::min(low[V], v0 + shift[V]), high[V] = std::max(high[V], v1 + shift[V]);
}

}  // namespace

VoxelMesher::Buffers VoxelMesher::Write(const VoxelInput& input, std::span<const Quad> quads,
                                        std::span<const uint8_t> paletteIndexToMaterialTypeId,
                                        std::span<const Color> palette) {
    return Write(input, quads, paletteIndexToMaterialTypeId, palette, Placement{});
}

VoxelMesher::Buffers VoxelMesher::Write(const VoxelInput& input, std::span<const Quad> quads,
                                        std::span<const uint8_t> paletteIndexToMaterialTypeId,
                                        std::span<const Color> palette, Placement placement) {
    const std::array<Color32, 256> table = ColorTable(paletteIndexToMaterialTypeId, palette);
    const float shift[3] = {-input.SizeX / 2.0f, 0, -input.SizeZ / 2.0f};
    static const FaceFrames frames;
    // Written in place, once: a cut's fragment has thousands of vertices.
    VertexStorage<Vertex> vertices(quads.size() * 4);
    std::vector<uint32_t> indices(quads.size() * 6);
    float low[3] = {infinity, infinity, infinity}, high[3] = {-infinity, -infinity, -infinity};
    for (size_t q = 0; q < quads.size(); ++q) {
        const Quad& quad = quads[q];
        const Color32 color = table[quad.paletteIndex];
        switch (quad.d * 2 + (quad.forward ? 1 : 0)) {
            case 0: WriteQuad<0, false>(quad, shift, placement, frames, color, vertices, q * 4, low, high); break;
            case 1: WriteQuad<0, true>(quad, shift, placement, frames, color, vertices, q * 4, low, high); break;
            case 2: WriteQuad<1, false>(quad, shift, placement, frames, color, vertices, q * 4, low, high); break;
            case 3: WriteQuad<1, true>(quad, shift, placement, frames, color, vertices, q * 4, low, high); break;
            case 4: WriteQuad<2, false>(quad, shift, placement, frames, color, vertices, q * 4, low, high); break;
            default: WriteQuad<2, true>(quad, shift, placement, frames, color, vertices, q * 4, low, high); break;
        }
        const auto base = static_cast<uint32_t>(q * 4);
        uint32_t* const triangle = &indices[q * 6];
        triangle[0] = base, triangle[1] = base + 1, triangle[2] = base + 2;
        triangle[3] = base + 2, triangle[4] = base + 1, triangle[5] = base + 3;
    }
    // Scaling by a positive factor keeps the order of the coordinates, so the placed corners' bounds are the
    // placed bounds; otherwise the vertices are measured.
    const auto place = [&](const float c[3]) {
        return Vec3(placement.scale * c[0], placement.scale * c[1] - placement.lowerY, placement.scale * c[2]);
    };
    Bounds bounds;
    if (!quads.empty() && placement.scale > 0) {
        bounds = {place(low), place(high)};
    } else if (!quads.empty()) {
        bounds = Bounds::Empty();
        for (const Vertex& vertex : vertices) bounds.Encapsulate(vertex.position);
    }
    return {std::move(vertices), std::move(indices), bounds};
}

}  // namespace rf
