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
    Buffers buffers = Write(input, quads, paletteIndexToMaterialTypeId, palette);
    mesh.Set(std::move(buffers.vertices), std::move(buffers.indices), &buffers.bounds);
}

VoxelMesher::Buffers VoxelMesher::Write(const VoxelInput& input, std::span<const Quad> quads,
                                        std::span<const uint8_t> paletteIndexToMaterialTypeId,
                                        std::span<const Color> palette) {
    const std::array<Color32, 256> table = ColorTable(paletteIndexToMaterialTypeId, palette);
    const float shift[3] = {-input.SizeX / 2.0f, 0, -input.SizeZ / 2.0f};
    // Reserved, not sized: every vertex is written once, and a cut's fragment has thousands.
    std::vector<Vertex> vertices;
    vertices.reserve(quads.size() * 4);
    std::vector<uint32_t> indices(quads.size() * 6);
    // The six face directions packed once; plain float arrays, since indexing a vector by a variable axis is slow.
    PackedDirection normals[6], tangents[6];
    for (int face = 0; face < 6; ++face) {
        const int d = face / 2;
        Vec3 normal(0), tangent(0);
        normal[d] = tangent[(d + 1) % 3] = face % 2 ? 1.0f : -1.0f;
        normals[face] = PackedDirection::Of(normal), tangents[face] = PackedDirection::Of(tangent, 1);
    }
    float low[3] = {infinity, infinity, infinity}, high[3] = {-infinity, -infinity, -infinity};
    for (size_t q = 0; q < quads.size(); ++q) {
        const Quad& quad = quads[q];
        const int d = quad.d, u = (d + 1) % 3, v = (d + 2) % 3, face = d * 2 + (quad.forward ? 1 : 0);
        const float sign = quad.forward ? 1.0f : -1.0f;
        const auto u0 = static_cast<float>(quad.u), v0 = static_cast<float>(quad.v);
        const float u1 = u0 + static_cast<float>(quad.w), v1 = v0 + static_cast<float>(quad.h);
        // Corner k at (us[k], vs[k]) in the plane: bl, br, tl, tr towards +d; br, bl, tr, tl towards -d.
        const float us[4] = {quad.forward ? u0 : u1, quad.forward ? u1 : u0, quad.forward ? u0 : u1,
                             quad.forward ? u1 : u0};
        const float vs[4] = {v0, v0, v1, v1};
        const Vec2 uv(quad.paletteIndex / 255.0f, 0.5f);
        const Color32 color = table[quad.paletteIndex];
        for (int k = 0; k < 4; ++k) {
            float position[3];
            position[d] = static_cast<float>(quad.plane), position[u] = us[k], position[v] = vs[k];
            vertices.push_back({Vec3(position[0] + shift[0], position[1] + shift[1], position[2] + shift[2]),
                                normals[face], tangents[face], color, uv, Vec2(sign * us[k], vs[k])});
        }
        const float lowCorner[3] = {d == 0 ? float(quad.plane) : (u == 0 ? u0 : v0),
                                    d == 1 ? float(quad.plane) : (u == 1 ? u0 : v0),
                                    d == 2 ? float(quad.plane) : (u == 2 ? u0 : v0)};
        const float highCorner[3] = {d == 0 ? float(quad.plane) : (u == 0 ? u1 : v1),
                                     d == 1 ? float(quad.plane) : (u == 1 ? u1 : v1),
                                     d == 2 ? float(quad.plane) : (u == 2 ? u1 : v1)};
        for (int a = 0; a < 3; ++a) {
            low[a] = std::min(low[a], lowCorner[a] + shift[a]);
            high[a] = std::max(high[a], highCorner[a] + shift[a]);
        }
        const auto base = static_cast<uint32_t>(q * 4);
        uint32_t* const triangle = &indices[q * 6];
        triangle[0] = base, triangle[1] = base + 1, triangle[2] = base + 2;
        triangle[3] = base + 2, triangle[4] = base + 1, triangle[5] = base + 3;
    }
    const Bounds bounds = quads.empty() ? Bounds() : Bounds{{low[0], low[1], low[2]}, {high[0], high[1], high[2]}};
    return {std::move(vertices), std::move(indices), bounds};
}

}  // namespace rf
