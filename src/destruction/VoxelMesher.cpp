#include "destruction/VoxelMesher.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rf {
namespace {

/// Per palette index: the vertex colour, with the material id in its alpha.
std::array<Color32, 256> ColorTable(std::span<const uint8_t> lut, std::span<const Color> palette) {
    std::array<Color32, 256> table;
    const Color32 white = Color32::From(colors::white);
    for (int index = 0; index < 256; ++index) {
        const Color32 rgb = index < std::ssize(palette) ? Color32::From(palette[index].WithAlpha(1)) : white;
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
    mesh.GroupQuadsByFacing(buffers.facings, buffers.leastOffsets);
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

static_assert(sizeof(VoxelMesher::Vertex) == 40 && offsetof(VoxelMesher::Vertex, normal) == 12 &&
              offsetof(VoxelMesher::Vertex, tangent) == 16 && offsetof(VoxelMesher::Vertex, color) == 20 &&
              offsetof(VoxelMesher::Vertex, uv) == 24 && offsetof(VoxelMesher::Vertex, uv1) == 32);

template <class T>
uint32_t BitsOf(const T& value) {
    static_assert(sizeof(T) == 4);
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

/// What every quad of a write shares.
struct WriteContext {
    const std::array<Color32, 256>& colors;
    const std::array<float, 256>& paletteUs;  ///< The first UV set's u per palette index: index / 255.
    const FaceFrames& frames;
    float shift[3];
    VoxelMesher::Placement placement;
    std::byte* vertices;
    uint32_t* indices;
    uint8_t* facings;
};

#if !defined(__SSE2__)
/// Where the placement takes a centred coordinate along `axis`, exactly as the whole position is placed.
float Place(const VoxelMesher::Placement& placement, int axis, float c) {
    return axis == 1 ? placement.scale * c - placement.lowerY : placement.scale * c;
}
#endif

/// Writes the quads from `first` on while they lie across axis D, with their indices and facings, and returns where
/// they stop. Widens `low` and `high` (x, y, z and a spare) by their placed corners, and `least` by their placed
/// planes, per facing run.
template <int D>
size_t WriteAxis(std::span<const VoxelMesher::Quad> quads, size_t first, const WriteContext& c, float low[4],
                 float high[4], std::array<float, 6>& least) {
    constexpr int U = (D + 1) % 3, V = (D + 2) % 3;
    float leastForward = least[D], leastBackward = least[D + 3];
#if defined(__SSE2__)
    // A corner is x, y, z and a fourth lane that is zero after placing; the normal's bytes go there.
    const __m128 shift = _mm_setr_ps(c.shift[0], c.shift[1], c.shift[2], 0);
    const float s = c.placement.scale;
    const __m128 scale = _mm_setr_ps(s, s, s, 0), lower = _mm_setr_ps(0, c.placement.lowerY, 0, 0);
    const auto lane = [](int k) {
        return _mm_castsi128_ps(_mm_setr_epi32(k == 0 ? -1 : 0, k == 1 ? -1 : 0, k == 2 ? -1 : 0, 0));
    };
    const __m128 laneU = lane(U), laneV = lane(V);
    const auto select = [](__m128 mask, __m128 a, __m128 b) {
        return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
    };
    const auto corner = [&](float plane, float u, float v) {
        // x, y, z are (plane, u, v) across x, (v, plane, u) across y and (u, v, plane) across z.
        const __m128 p =
            D == 0 ? _mm_setr_ps(plane, u, v, 0) : (D == 1 ? _mm_setr_ps(v, plane, u, 0) : _mm_setr_ps(u, v, plane, 0));
        return _mm_sub_ps(_mm_mul_ps(_mm_add_ps(p, shift), scale), lower);
    };
    __m128 lowest = _mm_loadu_ps(low), highest = _mm_loadu_ps(high);
#endif
    size_t q = first;
    // Past the last axis, any other is taken as the last: the loop always moves on.
    for (; q < quads.size() && (D == 2 ? quads[q].d >= 2 : quads[q].d == D); ++q) {
        const VoxelMesher::Quad& quad = quads[q];
        const bool forward = quad.forward;
        const int face = D * 2 + (forward ? 1 : 0);
        const auto u0 = static_cast<float>(quad.u), v0 = static_cast<float>(quad.v);
        const float u1 = u0 + static_cast<float>(quad.w), v1 = v0 + static_cast<float>(quad.h);
        const auto plane = static_cast<float>(quad.plane);
        // The second UV set, per corner: the first component negated on faces towards -d.
        const float uvU0 = forward ? u0 : -u1, uvU1 = forward ? u1 : -u0;
        const Vec2 uv(c.paletteUs[quad.paletteIndex], 0.5f);
        std::byte* const out = c.vertices + q * 4 * sizeof(VoxelMesher::Vertex);
#if defined(__SSE2__)
        // The corners (u0, v0) and (u1, v1), placed; the other two take one lane from each.
        const __m128 c00 = corner(plane, u0, v0), c11 = corner(plane, u1, v1);
        const __m128 c10 = select(laneU, c11, c00), c01 = select(laneV, c11, c00);
        lowest = _mm_min_ps(lowest, c00), highest = _mm_max_ps(highest, c11);
        // bl, br, tl, tr towards +d; br, bl, tr, tl towards -d.
        const __m128 isForward = _mm_castsi128_ps(_mm_set1_epi32(forward ? -1 : 0));
        const __m128 normal =
            _mm_castsi128_ps(_mm_setr_epi32(0, 0, 0, static_cast<int>(BitsOf(c.frames.normals[face]))));
        const __m128i shared = _mm_setr_epi32(static_cast<int>(BitsOf(c.frames.tangents[face])),
                                              static_cast<int>(BitsOf(c.colors[quad.paletteIndex])),
                                              static_cast<int>(BitsOf(uv.x)), static_cast<int>(BitsOf(uv.y)));
        const __m128 uvLow = _mm_setr_ps(uvU0, v0, uvU1, v0), uvHigh = _mm_setr_ps(uvU0, v1, uvU1, v1);
        // Each vertex in three stores: position and normal, the bytes that the quad shares, the second UV set.
        const auto store = [&](int k, __m128 position) {
            std::byte* const vertex = out + k * sizeof(VoxelMesher::Vertex);
            _mm_storeu_ps(reinterpret_cast<float*>(vertex), _mm_or_ps(position, normal));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(vertex + 16), shared);
        };
        store(0, select(isForward, c00, c10));
        store(1, select(isForward, c10, c00));
        store(2, select(isForward, c01, c11));
        store(3, select(isForward, c11, c01));
        _mm_storel_pi(reinterpret_cast<__m64*>(out + 32), uvLow);
        _mm_storeh_pi(reinterpret_cast<__m64*>(out + sizeof(VoxelMesher::Vertex) + 32), uvLow);
        _mm_storel_pi(reinterpret_cast<__m64*>(out + 2 * sizeof(VoxelMesher::Vertex) + 32), uvHigh);
        _mm_storeh_pi(reinterpret_cast<__m64*>(out + 3 * sizeof(VoxelMesher::Vertex) + 32), uvHigh);
        const float along = _mm_cvtss_f32(_mm_shuffle_ps(c00, c00, _MM_SHUFFLE(D, D, D, D)));
#else
        const float us[4] = {forward ? u0 : u1, forward ? u1 : u0, forward ? u0 : u1, forward ? u1 : u0};
        const float vs[4] = {v0, v0, v1, v1}, uvUs[4] = {uvU0, uvU1, uvU0, uvU1};
        for (int k = 0; k < 4; ++k) {
            Vec3 p;
            p[D] = Place(c.placement, D, plane + c.shift[D]);
            p[U] = Place(c.placement, U, us[k] + c.shift[U]);
            p[V] = Place(c.placement, V, vs[k] + c.shift[V]);
            const VoxelMesher::Vertex vertex{
                p,  c.frames.normals[face], c.frames.tangents[face], c.colors[quad.paletteIndex],
                uv, Vec2(uvUs[k], vs[k])};
            std::memcpy(out + k * sizeof(VoxelMesher::Vertex), &vertex, sizeof(vertex));
        }
        const float along = Place(c.placement, D, plane + c.shift[D]);
        low[D] = std::min(low[D], along), high[D] = std::max(high[D], along);
        low[U] = std::min(low[U], Place(c.placement, U, u0 + c.shift[U]));
        high[U] = std::max(high[U], Place(c.placement, U, u1 + c.shift[U]));
        low[V] = std::min(low[V], Place(c.placement, V, v0 + c.shift[V]));
        high[V] = std::max(high[V], Place(c.placement, V, v1 + c.shift[V]));
#endif
        const auto base = static_cast<uint32_t>(q * 4);
        uint32_t* const triangles = c.indices + q * 6;
        triangles[0] = base, triangles[1] = base + 1, triangles[2] = base + 2;
        triangles[3] = base + 2, triangles[4] = base + 1, triangles[5] = base + 3;
        c.facings[q] = Mesh::FacingRunOf(D, forward);
        leastForward = forward ? std::min(leastForward, along) : leastForward;
        leastBackward = forward ? leastBackward : std::min(leastBackward, -along);
    }
#if defined(__SSE2__)
    _mm_storeu_ps(low, lowest), _mm_storeu_ps(high, highest);
#endif
    least[D] = leastForward, least[D + 3] = leastBackward;
    return q;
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
    static const FaceFrames frames;
    static const std::array<float, 256> paletteUs = [] {
        std::array<float, 256> us;
        for (int index = 0; index < 256; ++index) us[index] = index / 255.0f;
        return us;
    }();
    // Written in place, once: a cut's fragment has thousands of vertices.
    Buffers buffers{VertexStorage<Vertex>(quads.size() * 4),
                    std::vector<uint32_t>(quads.size() * 6),
                    Bounds(),
                    std::vector<uint8_t>(quads.size()),
                    {}};
    buffers.leastOffsets.fill(std::numeric_limits<float>::max());
    const WriteContext context{table,
                               paletteUs,
                               frames,
                               {-input.SizeX / 2.0f, 0, -input.SizeZ / 2.0f},
                               placement,
                               buffers.vertices.Bytes(),
                               buffers.indices.data(),
                               buffers.facings.data()};
    float low[4] = {infinity, infinity, infinity, 0}, high[4] = {-infinity, -infinity, -infinity, 0};
    // The mesher finds its quads axis by axis; each run of one axis is written with its axes known when compiled.
    for (size_t q = 0; q < quads.size();) {
        switch (quads[q].d) {
            case 0: q = WriteAxis<0>(quads, q, context, low, high, buffers.leastOffsets); break;
            case 1: q = WriteAxis<1>(quads, q, context, low, high, buffers.leastOffsets); break;
            default: q = WriteAxis<2>(quads, q, context, low, high, buffers.leastOffsets); break;
        }
    }
    // Scaling by a positive factor keeps the order of the coordinates, so the placed corners' bounds are those of
    // the vertices; otherwise the vertices are measured.
    if (!quads.empty() && placement.scale > 0) {
        buffers.bounds = {Vec3(low[0], low[1], low[2]), Vec3(high[0], high[1], high[2])};
    } else if (!quads.empty()) {
        buffers.bounds = Bounds::Empty();
        for (const Vertex& vertex : buffers.vertices) buffers.bounds.Encapsulate(vertex.position);
    }
    return buffers;
}

VoxelMesher::Corners VoxelMesher::CornerPoints(const VoxelInput& input, std::span<const Quad> quads) {
    constexpr int64_t mostCorners = int64_t{1} << 21;
    const std::array<int64_t, 3> sizes{input.SizeX, input.SizeY, input.SizeZ};
    const int64_t corners = (sizes[0] + 1) * (sizes[1] + 1) * (sizes[2] + 1);
    if (corners > mostCorners) return {};
    const std::array<int64_t, 3> strides{(sizes[1] + 1) * (sizes[2] + 1), sizes[2] + 1, 1};
    const size_t vertices = quads.size() * 4;
    // Each vertex's place in the grid of corners, then each place's first vertex, written from the last vertex back
    // to the first so that the first one stays, and then the numbers. No step waits on the one before it, as a table
    // of numbers handed out as the vertices come would, and only the places that a vertex reaches are read. Both
    // tables are kept by each thread for its next mesh.
    thread_local std::vector<uint32_t> placeOf, firstAt;
    placeOf.resize(vertices);
    if (std::ssize(firstAt) < corners) firstAt.resize(static_cast<size_t>(corners));
    for (size_t q = 0; q < quads.size(); ++q) {
        const Quad& quad = quads[q];
        // As Write takes them: past the last axis, any other is taken as the last.
        const int d = std::min<int>(quad.d, 2), u = (d + 1) % 3, v = (d + 2) % 3;
        const int64_t u0 = quad.u, v0 = quad.v, u1 = u0 + quad.w, v1 = v0 + quad.h;
        if (quad.plane < 0 || quad.plane > sizes[d] || u0 < 0 || quad.w < 0 || u1 > sizes[u] || v0 < 0 || quad.h < 0 ||
            v1 > sizes[v]) {
            return {};
        }
        const int64_t base = quad.plane * strides[d];
        // bl, br, tl, tr towards +d; br, bl, tr, tl towards -d.
        const int64_t first = (quad.forward ? u0 : u1) * strides[u], second = (quad.forward ? u1 : u0) * strides[u];
        uint32_t* const place = placeOf.data() + q * 4;
        place[0] = static_cast<uint32_t>(base + first + v0 * strides[v]);
        place[1] = static_cast<uint32_t>(base + second + v0 * strides[v]);
        place[2] = static_cast<uint32_t>(base + first + v1 * strides[v]);
        place[3] = static_cast<uint32_t>(base + second + v1 * strides[v]);
    }
    for (size_t i = vertices; i-- > 0;) firstAt[placeOf[i]] = static_cast<uint32_t>(i);
    Corners numbered{std::vector<uint32_t>(vertices), std::vector<uint32_t>(vertices + 1)};
    uint32_t* const pointOf = numbered.pointOf.data();
    uint32_t* const firstOf = numbered.firstOf.data();
    uint32_t count = 0;
    for (size_t i = 0; i < vertices; ++i) {
        // A vertex that comes first at its corner takes the next number; any other takes its first vertex's.
        const uint32_t first = firstAt[placeOf[i]];
        const bool isNew = first == i;
        firstOf[count] = static_cast<uint32_t>(i);
        pointOf[i] = isNew ? count : pointOf[first];
        count += isNew ? 1 : 0;
    }
    numbered.firstOf.resize(count);
    return numbered;
}

}  // namespace rf
