/*
 * Turns a voxel grid into merged face quads, and quads into a mesh, by direct loops without shared
 * state. FindQuads compares neighbouring layers along each axis, marks the faces between them in a
 * mask and joins equal faces into rectangles. GenerateMesh hands those quads to VoxelMesher's
 * writer, while WriteMesh here spells out four vertices and six indices for whatever quads it is
 * given. Both sides rely on the same axis order and on quads measured in whole cells. SphereGrid
 * makes a test input.
 */
#include "support/PlainVoxelMesher.h"

namespace rf::PlainVoxelMesher {

std::vector<VoxelMesher::Quad> FindQuads(const VoxelMesher::VoxelInput& input, std::span<const uint8_t> lut,
                                         std::span<const Color> palette) {
    std::vector<VoxelMesher::Quad> quads;
    const Int3 size(input.SizeX, input.SizeY, input.SizeZ);
    // Outside the grid a cell reads as 255, the same as an empty one, so that voxels on the border
    // get their outer faces.
    const auto cell = [&](const Int3& p) {
        for (int a = 0; a < 3; ++a)
            if (p[a] < 0 || p[a] >= size[a]) return uint8_t{255};
        return input.At(p.x, p.y, p.z);
    };
    for (int d = 0; d < 3; ++d) {
        // The plane's axes follow d cyclically: d = 1 gives u = 2 and v = 0. WriteMesh derives
        // them from quad.d in the same way, so the two must change together.
        const int u = (d + 1) % 3, v = (d + 2) % 3;
        std::vector<VoxelMesher::Mask> mask(static_cast<size_t>(size[u]) * size[v]);
        Int3 p(0);
        Int3 q(0);
        q[d] = 1;
        // Starting at -1 compares the outside with layer 0, and the last round compares the last
        // layer with the outside: 4 layers give the 5 planes 0 to 4. The body advances p[d]
        // itself.
        for (p[d] = -1; p[d] < size[d];) {
            size_t n = 0;
            for (p[v] = 0; p[v] < size[v]; ++p[v]) {
                for (p[u] = 0; p[u] < size[u]; ++p[u], ++n) {
                    const uint8_t a = cell(p), b = cell(p + q);
                    VoxelMesher::Mask m;
                    // A face lies where exactly one of the two cells is filled. Two filled cells
                    // hide it and two empty ones have none.
                    m.IsVisible = (a == 255) != (b == 255);
                    if (m.IsVisible) {
                        // With the filled cell on the lower side the face looks towards +d;
                        // otherwise b is the filled one and it looks towards -d.
                        m.IsNormalForward = a != 255;
                        m.PaletteIndex = m.IsNormalForward ? a : b;
                        // The table counts only with exactly 256 entries, which puts any uint8_t
                        // index in range; otherwise the palette index serves as the material.
                        m.MaterialTypeId = lut.size() == 256 ? lut[m.PaletteIndex] : m.PaletteIndex;
                        m.Color = m.PaletteIndex < palette.size() ? palette[m.PaletteIndex] : colors::white;
                    }
                    mask[n] = m;
                }
            }
            // Stepped before the quads are written, so that p[d] is now the plane between the
            // compared layers: cells -1 and 0 meet at plane 0.
            ++p[d];
            // Material and colour need no comparison, as both follow from the palette index.
            // Testing b's visibility also stops a quad at faces that an earlier one has used up.
            const auto same = [&](const VoxelMesher::Mask& a, const VoxelMesher::Mask& b) {
                return b.IsVisible && b.PaletteIndex == a.PaletteIndex && b.IsNormalForward == a.IsNormalForward;
            };
            for (int j = 0; j < size[v]; ++j) {
                for (int i = 0; i < size[u];) {
                    const VoxelMesher::Mask m = mask[i + size_t(j) * size[u]];
                    if (!m.IsVisible) {
                        ++i;
                        continue;
                    }
                    // Width grows before height, and this order decides the result. In a 3 by 2
                    // mask that lacks only the face at i = 2, j = 1, the first quad takes w = 3,
                    // fails to grow down and keeps h = 1; the second is 2 by 1.
                    int w = 1, h = 1;
                    while (i + w < size[u] && same(m, mask[i + w + size_t(j) * size[u]])) ++w;
                    for (bool grow = true; grow && j + h < size[v];) {
                        for (int k = 0; k < w && grow; ++k) grow = same(m, mask[i + k + size_t(j + h) * size[u]]);
                        if (grow) ++h;
                    }
                    quads.push_back({static_cast<uint8_t>(d), m.IsNormalForward, m.PaletteIndex, p[d], i, j, w, h});
                    // Faces already covered are cleared, or the rows below would write them again.
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x) mask[i + x + size_t(j + y) * size[u]].IsVisible = false;
                    i += w;
                }
            }
        }
    }
    return quads;
}

MeshPtr GenerateMesh(const VoxelMesher::VoxelInput& input, std::span<const uint8_t> lut,
                     std::span<const Color> palette) {
    auto mesh = std::make_shared<Mesh>();
    VoxelMesher::WriteMesh(*mesh, input, FindQuads(input, lut, palette), lut, palette);
    return mesh;
}

MeshPtr WriteMesh(const VoxelMesher::VoxelInput& input, std::span<const VoxelMesher::Quad> quads,
                  std::span<const uint8_t> lut, std::span<const Color> palette, VoxelMesher::Placement placement) {
    std::vector<VoxelMesher::Vertex> vertices;
    std::vector<uint32_t> indices;
    // Centres the grid in x and z but leaves its floor at y = 0.
    const Vec3 shift(-input.SizeX / 2.0f, 0, -input.SizeZ / 2.0f);
    for (const VoxelMesher::Quad& quad : quads) {
        const int d = quad.d, u = (d + 1) % 3, v = (d + 2) % 3;
        const float sign = quad.forward ? 1.0f : -1.0f;
        Vec3 normal(0), tangent(0);
        // The tangent turns with the normal. uv1 takes the same sign below, so its first
        // coordinate grows along the tangent on both sides.
        normal[d] = tangent[u] = sign;
        const Color c = quad.paletteIndex < palette.size() ? palette[quad.paletteIndex] : colors::white;
        // The palette's alpha is dropped, because the vertex colour's fourth byte carries the
        // material.
        const Color32 rgb = Color32::From(c.WithAlpha(1));
        const uint8_t material = lut.size() == 256 ? lut[quad.paletteIndex] : quad.paletteIndex;
        // bl, br, tl, tr towards +d; br, bl, tr, tl towards -d.
        const int corners[2][4][2] = {{{1, 0}, {0, 0}, {1, 1}, {0, 1}}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
        const auto first = static_cast<uint32_t>(vertices.size());
        // `forward` picks the row: false the first, true the second. The rows mirror each other in
        // u, which reverses the winding, so one index pattern serves both facings.
        for (const auto& [du, dv] : corners[quad.forward]) {
            Vec3 p;
            p[d] = static_cast<float>(quad.plane);
            p[u] = static_cast<float>(quad.u) + static_cast<float>(du * quad.w);
            p[v] = static_cast<float>(quad.v) + static_cast<float>(dv * quad.h);
            VoxelMesher::Vertex vertex;
            const Vec3 centred = p + shift;
            // Scaling follows centring, so lowerY is subtracted in scaled units, not in voxels.
            vertex.position = {placement.scale * centred.x, placement.scale * centred.y - placement.lowerY,
                               placement.scale * centred.z};
            vertex.normal = VoxelMesher::PackedDirection::Of(normal);
            vertex.tangent = VoxelMesher::PackedDirection::Of(tangent, 1);
            vertex.color = {rgb.r, rgb.g, rgb.b, material};
            vertex.uv = {quad.paletteIndex / 255.0f, 0.5f};
            vertex.uv1 = {sign * p[u], p[v]};
            vertices.push_back(vertex);
        }
        for (const uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(first + k);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->Set(std::move(vertices), std::move(indices));
    mesh->GroupByFacing();
    return mesh;
}

}  // namespace rf::PlainVoxelMesher

namespace rf {

VoxelMesher::VoxelInput SphereGrid(int side, float radius) {
    auto grid = VoxelMesher::VoxelInput::Empty(side, side, side);
    const float centre = side / 2.0f;
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            for (int z = 0; z < side; ++z) {
                // Measures from voxel centres, which keeps the ball symmetric: a side of 4 gives
                // -1.5, -0.5, 0.5 and 1.5.
                const Vec3 p = Vec3(x, y, z) + 0.5f - centre;
                // Indexes change in blocks of 8 by 8 that run through the whole of z: x = 8, y =
                // 16 gives (1 + 2) % 4 = 3.
                if (LengthSquared(p) <= radius * radius) grid.At(x, y, z) = static_cast<uint8_t>((x / 8 + y / 8) % 4);
            }
    return grid;
}

}  // namespace rf
