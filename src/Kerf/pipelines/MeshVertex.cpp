/*
 * Turns face rectangles into the vertices and indices of render meshes. FillMesh sizes both
 * buffers from the face count and lets EmitGeometryPerSub fill the slots that each sub-box's range
 * names, while AddQuad appends single faces at running positions. Both go through CornerOffsets,
 * WriteCorners and WriteIndices, so corner order, padding and palette coordinates agree between
 * them.
 */
#include "Kerf/pipelines/MeshVertex.h"

#include <array>
#include <cstddef>
#include <limits>

namespace rf::MeshBuildPipeline {
namespace {

/// The in-plane axes (u, v) and the normal axis of each direction.
constexpr std::array<std::array<int, 3>, 6> faceAxes{
    {{2, 1, 0}, {2, 1, 0}, {0, 2, 1}, {0, 2, 1}, {0, 1, 2}, {0, 1, 2}}};

/// For each direction, whether corner k takes the high end on u and on v.
constexpr std::array<std::array<std::array<bool, 2>, 4>, 6> corners{{
    {{{true, false}, {false, false}, {false, true}, {true, true}}},
    {{{false, false}, {true, false}, {true, true}, {false, true}}},
    {{{false, true}, {true, true}, {true, false}, {false, false}}},
    {{{false, false}, {true, false}, {true, true}, {false, true}}},
    {{{false, false}, {true, false}, {true, true}, {false, true}}},
    {{{true, false}, {false, false}, {false, true}, {true, true}}},
}};

/// The four corners' offsets from the sub-box centre, the normal coordinate unpadded.
std::array<Vec3, 4> CornerOffsets(uint8_t dir, const QuadRect& r, const Int3& subMin, const Vec3& e, const Vec3& h) {
    // `e` is the voxel's size per axis and `h` half the sub-box. With e = 0.5, a sub-box from 4 to
    // 6 (h = 0.5) and a rectangle from 5 to 6, the ends are 0.5 * 1 - 0.5 = 0 and 0.5 * 2 - 0.5 =
    // 0.5, before padding.
    const auto [u, v, n] = faceAxes[dir];
    const Vec3 pad = e * FACE_PADDING;
    const float uLo = e[u] * static_cast<float>(r.minU - subMin[u]) - h[u] - pad[u];
    const float uHi = e[u] * static_cast<float>(r.maxU - subMin[u]) - h[u] + pad[u];
    const float vLo = e[v] * static_cast<float>(r.minV - subMin[v]) - h[v] - pad[v];
    const float vHi = e[v] * static_cast<float>(r.maxV - subMin[v]) - h[v] + pad[v];
    std::array<Vec3, 4> out;
    for (int k = 0; k < 4; ++k) {
        out[k][u] = corners[dir][k][0] ? uHi : uLo;
        out[k][v] = corners[dir][k][1] ? vHi : vLo;
        // Odd directions are the positive faces.
        out[k][n] = (dir & 1) ? h[n] : -h[n];
    }
    return out;
}

void WriteCorners(uint8_t dir, const std::array<Vec3, 4>& offsets, const Vec3& center, uint8_t magicaIndex,
                  Color32 color, BoxVert* out) {
    // The factor is 1/256, and the half aims at the middle of the palette entry: index 3 gives 3.5
    // / 256, so sampling does not bleed into its neighbours. The planar coordinates below are
    // measured from the sub-box's centre, not the mesh's.
    const Vec2 uv((magicaIndex + 0.5f) * 0.00390625f, 0.5f);
    for (int k = 0; k < 4; ++k) out[k] = {center + offsets[k], NormalOf(dir), color, uv, PlanarUv(offsets[k], dir)};
}

void WriteIndices(uint32_t v, bool frontFirst, uint32_t* out) {
    // Both orders split the quad along the same diagonal, v to v + 2; only the turning sense
    // differs.
    const std::array<uint32_t, 6> front{v, v + 1, v + 2, v, v + 2, v + 3}, back{v, v + 2, v + 1, v, v + 3, v + 2};
    std::ranges::copy(frontFirst ? front : back, out);
}

// Rotates by a quaternion without building a matrix; right only for unit length. A quarter turn
// about z takes (1, 0, 0) to (1, 0, 0) + (0, 1, 0) + (-1, 0, 0) = (0, 1, 0).
Vec3 Rotate(const Vec4& q, const Vec3& r) {
    const Vec3 t = 2.0f * Cross(Vec3(q), r);
    return r + q.w * t + Cross(Vec3(q), t);
}

}  // namespace

const VertexLayout& BoxVert::Layout() {
    // Built once, on the first call. The offsets follow the struct by themselves, but a field
    // whose type changes needs its format and component count changed here too.
    static const VertexLayout layout{{{VertexAttribute::Position, VertexFormat::Float32, 3, offsetof(BoxVert, pos)},
                                      {VertexAttribute::Normal, VertexFormat::Float32, 3, offsetof(BoxVert, nrm)},
                                      {VertexAttribute::Color, VertexFormat::UNorm8, 4, offsetof(BoxVert, color)},
                                      {VertexAttribute::Uv0, VertexFormat::Float32, 2, offsetof(BoxVert, uv)},
                                      {VertexAttribute::Uv1, VertexFormat::Float32, 2, offsetof(BoxVert, uv1)}},
                                     sizeof(BoxVert)};
    return layout;
}

Vec3 NormalOf(uint8_t dir) {
    switch (dir) {
        case 0: return {-1, 0, 0};
        case 1: return {1, 0, 0};
        case 2: return {0, -1, 0};
        case 3: return {0, 1, 0};
        case 4: return {0, 0, -1};
        default: return {0, 0, 1};
    }
}

// The axis pairs must match those of `faceAxes`, so that these coordinates run along the face's
// own u and v.
Vec2 PlanarUv(const Vec3& p, uint8_t dir) {
    if (dir < 2) return {p.z, p.y};
    if (dir < 4) return {p.x, p.z};
    return {p.x, p.y};
}

Color32 BuildPalette::ColorOf(int objectIndex, uint8_t magicaIndex) const {
    // Object 2 with index 5 reads entry 517. The 64-bit product cannot overflow for a large object
    // index; without an entry the colour is white with material 0.
    const int64_t p = int64_t{objectIndex} * 256 + magicaIndex;
    if (colors.empty() || p < 0 || p >= std::ssize(colors)) return {255, 255, 255, 0};
    const Color32 c = colors[p];
    // The palette's own alpha is dropped, as the vertex alpha carries the material id.
    return {c.r, c.g, c.b, p < std::ssize(materialTypeLut) ? materialTypeLut[p] : uint8_t{0}};
}

void EmitGeometryPerSub(const SubBox& s, std::span<const QuadRect> faces, const DestructionPipeline::BoxTrans& t,
                        bool nonDestructionCall, Color32 color, int firstFace, std::span<BoxVert> vertices,
                        std::span<uint32_t> indices) {
    const Vec3 world = t.BoxCenter(s.minX, s.minY, s.minZ, s.maxX, s.maxY, s.maxZ);
    // Undoes the object's position and rotation, leaving the sub-box's centre in the object's
    // frame.
    Vec3 center = Rotate(t.InverseRotation(), world - t.Center());
    Vec3 e(t.voxelSize);
    // Here the vertices are also freed of the object's scale, which therefore must not be zero on
    // any axis. Centre and voxel size are divided alike: at scale 2 a 0.5 voxel becomes 0.25.
    if (nonDestructionCall) {
        center = (center + Vec3(t.magicaOffsetX, t.magicaOffsetY, t.magicaOffsetZ)) / t.lossyScale;
        e = Vec3(t.voxelSize) / t.lossyScale;
    }
    const Vec3 h = e * Vec3(s.maxX - s.minX, s.maxY - s.minY, s.maxZ - s.minZ) / 2.0f;
    for (size_t j = 0; j < faces.size(); ++j) {
        const size_t face = static_cast<size_t>(firstFace) + j;
        const auto dir = faces[j].dir;
        WriteCorners(dir, CornerOffsets(dir, faces[j], {s.minX, s.minY, s.minZ}, e, h), center, s.magicaIndex, color,
                     &vertices[4 * face]);
        // For a positive voxel size the corner table runs against the normal in all six
        // directions, so the back order turns every face outward. The indices count from the start
        // of the whole vertex buffer.
        WriteIndices(static_cast<uint32_t>(4 * face), false, &indices[6 * face]);
    }
}

void AddQuad(uint8_t dir, int32_t rX, int32_t rY, int32_t rZ, int32_t rW, int32_t& vPtr, int32_t& tPtr, int32_t minX,
             int32_t minY, int32_t minZ, const Vec3& size, const Vec3& adj, float voxelSize, uint8_t colorIdx,
             std::span<BoxVert> vBuf, std::span<uint32_t> tBuf, bool localSpace, const Vec3& invLossyScale,
             Color32 vtxColor) {
    // Only the voxel size is scaled here; `size` and `adj` must already be in the target frame.
    const Vec3 e = voxelSize * (localSpace ? invLossyScale : Vec3(1.0f));
    const auto offsets = CornerOffsets(dir, {dir, rX, rY, rZ, rW}, {minX, minY, minZ}, e, size / 2.0f);
    WriteCorners(dir, offsets, adj, colorIdx, vtxColor, &vBuf[vPtr]);
    // A negative scale along one in-plane axis swaps the corners and flips this sign, so the order
    // is chosen from the actual corners.
    const float winding = Dot(Cross(offsets[1] - offsets[0], offsets[2] - offsets[0]), NormalOf(dir));
    WriteIndices(static_cast<uint32_t>(vPtr), winding >= 0, &tBuf[tPtr]);
    vPtr += 4;
    tPtr += 6;
}

void FillMesh(Mesh& mesh, std::span<const SubBox> subs, std::span<const QuadRect> faces,
              const DestructionPipeline::BoxTrans& t, bool nonDestructionCall, const BuildPalette& palette,
              int objectIndex) {
    // `faces` must be this object's faces alone, since the sub-boxes' ranges count from its first.
    // A face that no range covers keeps zero indices, which draw nothing.
    std::vector<BoxVert> vertices(faces.size() * 4);
    std::vector<uint32_t> indices(faces.size() * 6);
    for (const SubBox& s : subs) {
        const int count = s.quadEnd - s.quadStart;
        // A fully hidden sub-box has an empty range.
        if (count <= 0) continue;
        // A range of 6..10 fills vertices 24..39 and indices 36..59.
        EmitGeometryPerSub(s, faces.subspan(s.quadStart, count), t, nonDestructionCall,
                           palette.ColorOf(objectIndex, s.magicaIndex), s.quadStart, vertices, indices);
    }
    mesh.Set(std::move(vertices), std::move(indices));
    mesh.GroupByFacing();
}

}  // namespace rf::MeshBuildPipeline
