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
                                      {VertexAttribute::Normal, VertexFormat::Float32, 3, offsetof(Vertex, normal)},
                                      {VertexAttribute::Tangent, VertexFormat::Float32, 4, offsetof(Vertex, tangent)},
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

void VoxelMesher::WriteMesh(Mesh& mesh, const VoxelInput& input, std::span<const Quad> quads,
                            std::span<const uint8_t> paletteIndexToMaterialTypeId, std::span<const Color> palette) {
    const std::array<Color32, 256> table = ColorTable(paletteIndexToMaterialTypeId, palette);
    const Vec3 shift(-input.SizeX / 2.0f, 0, -input.SizeZ / 2.0f);
    std::vector<Vertex> vertices(quads.size() * 4);
    std::vector<uint32_t> indices(quads.size() * 6);
    Bounds bounds = quads.empty() ? Bounds() : Bounds::Empty();
    for (size_t q = 0; q < quads.size(); ++q) {
        const Quad& quad = quads[q];
        const int d = quad.d, u = (d + 1) % 3, v = (d + 2) % 3;
        Vec3 p(0), du(0), dv(0), normal(0), tangent(0);
        p[d] = static_cast<float>(quad.plane), p[u] = static_cast<float>(quad.u), p[v] = static_cast<float>(quad.v);
        du[u] = static_cast<float>(quad.w), dv[v] = static_cast<float>(quad.h);
        const float sign = quad.forward ? 1.0f : -1.0f;
        normal[d] = sign, tangent[u] = sign;
        const std::array<Vec3, 4> corners =
            quad.forward ? std::array{p, p + du, p + dv, p + du + dv} : std::array{p + du, p, p + du + dv, p + dv};
        const Vec2 uv(quad.paletteIndex / 255.0f, 0.5f);
        const Color32 color = table[quad.paletteIndex];
        Vertex* const out = &vertices[q * 4];
        for (int k = 0; k < 4; ++k) {
            out[k] = {
                corners[k] + shift, normal, Vec4(tangent, 1), color, uv, Vec2(sign * corners[k][u], corners[k][v])};
        }
        // Two opposite corners span the quad.
        bounds.min = glm::min(bounds.min, p + shift);
        bounds.max = glm::max(bounds.max, p + du + dv + shift);
        const auto base = static_cast<uint32_t>(q * 4);
        uint32_t* const triangle = &indices[q * 6];
        triangle[0] = base, triangle[1] = base + 1, triangle[2] = base + 2;
        triangle[3] = base + 2, triangle[4] = base + 1, triangle[5] = base + 3;
    }
    mesh.Set(std::move(vertices), std::move(indices), &bounds);
}

}  // namespace rf
