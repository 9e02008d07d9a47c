#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <mutex>

namespace rf {

const VertexLayout& StandardVertex::Layout() {
    static const VertexLayout layout{
        {{VertexAttribute::Position, VertexFormat::Float32, 3, offsetof(StandardVertex, position)},
         {VertexAttribute::Normal, VertexFormat::Float32, 3, offsetof(StandardVertex, normal)},
         {VertexAttribute::Uv0, VertexFormat::Float32, 2, offsetof(StandardVertex, uv)},
         {VertexAttribute::Color, VertexFormat::UNorm8, 4, offsetof(StandardVertex, color)}},
        sizeof(StandardVertex)};
    return layout;
}

void Mesh::Adopt(const VertexLayout& layout, std::shared_ptr<const void> storage, std::span<const std::byte> bytes,
                 std::vector<uint32_t> indices, const Bounds* bounds) {
    _layout = &layout;
    _vertexStorage = std::move(storage);
    _vertexBytes = bytes;
    _indices = std::move(indices);
    _drawnIndices.clear();
    _facingRuns.clear();
    _parts.clear();
    ++_version;

    _bounds = bounds ? *bounds : (bytes.empty() ? Bounds() : Bounds::Empty());
    if (bounds) return;
    for (size_t vertex = 0, count = VertexCount(); vertex < count; ++vertex) _bounds.Encapsulate(Position(vertex));
}

namespace {

/// The blocks that wait for their next holder, oldest first.
struct WaitingBlocks {
    struct Block {
        std::byte* data;
        size_t capacity;
    };
    /// So few that a search through them is quick.
    static constexpr size_t mostBlocks = 32;

    std::mutex mutex;
    std::vector<Block> blocks;
    size_t held = 0;

    /// Lives on past the end of the program, as the last meshes may let go of their blocks at any time.
    static WaitingBlocks& Get() {
        static auto* const waiting = new WaitingBlocks;
        return *waiting;
    }

    WaitingBlocks() { blocks.reserve(mostBlocks); }

    /// Called from a deleter, so it allocates nothing.
    void Keep(std::byte* data, size_t capacity) {
        if (capacity > VertexBlocks::heldAtMost) {
            delete[] data;
            return;
        }
        const std::scoped_lock lock(mutex);
        // The oldest make way for the newest, whose sizes are those most likely asked for next.
        size_t first = 0;
        while (first < blocks.size() &&
               (held + capacity > VertexBlocks::heldAtMost || blocks.size() - first >= mostBlocks)) {
            held -= blocks[first].capacity;
            delete[] blocks[first++].data;
        }
        blocks.erase(blocks.begin(), blocks.begin() + ptrdiff_t(first));
        blocks.push_back({data, capacity});
        held += capacity;
    }

    /// The smallest waiting block that holds `bytes` and is not more than half as large again, or none.
    std::byte* Find(size_t bytes, size_t& capacity) {
        const std::scoped_lock lock(mutex);
        size_t best = blocks.size();
        for (size_t i = 0; i < blocks.size(); ++i) {
            const size_t room = blocks[i].capacity;
            if (room >= bytes && room - bytes <= bytes / 2 && (best == blocks.size() || room < blocks[best].capacity))
                best = i;
        }
        if (best == blocks.size()) return nullptr;
        std::byte* const data = blocks[best].data;
        capacity = blocks[best].capacity;
        held -= capacity;
        blocks.erase(blocks.begin() + ptrdiff_t(best));
        return data;
    }
};

}  // namespace

std::shared_ptr<std::byte> VertexBlocks::Take(size_t bytes) {
    if (bytes < smallest) return {new std::byte[bytes], std::default_delete<std::byte[]>()};
    WaitingBlocks& waiting = WaitingBlocks::Get();
    size_t capacity = 0;
    std::byte* data = waiting.Find(bytes, capacity);
    if (!data) {
        // A little room to spare, in whole pages, so that the block also fits the same mesh once it has grown a
        // little, as a cut object does with the faces of every new hole. Pages never written are never mapped.
        constexpr size_t page = 4096;
        capacity = (bytes + bytes / 4 + page - 1) / page * page;
        data = new std::byte[capacity];
    }
    return {data, [capacity](std::byte* block) { WaitingBlocks::Get().Keep(block, capacity); }};
}

size_t VertexBlocks::HeldBytes() {
    WaitingBlocks& waiting = WaitingBlocks::Get();
    const std::scoped_lock lock(waiting.mutex);
    return waiting.held;
}

size_t VertexBlocks::HeldCount() {
    WaitingBlocks& waiting = WaitingBlocks::Get();
    const std::scoped_lock lock(waiting.mutex);
    return waiting.blocks.size();
}

void VertexBlocks::Drop() {
    WaitingBlocks& waiting = WaitingBlocks::Get();
    std::vector<WaitingBlocks::Block> blocks;
    {
        const std::scoped_lock lock(waiting.mutex);
        blocks.swap(waiting.blocks);
        waiting.held = 0;
    }
    for (const WaitingBlocks::Block& block : blocks) delete[] block.data;
}

namespace {

/// The six axis directions in the order of their runs: +x, +y, +z, -x, -y, -z. Of the three that face a viewer
/// outside a box, most sets are one stretch of this order, read round its end.
constexpr std::array<Vec3, 6> facingOrder{axis::right, axis::up, axis::forward, axis::left, axis::down, axis::back};
constexpr size_t otherFacing = facingOrder.size();

/// The run of a triangle: that of the axis its front points exactly along, else the last, of all the others. A
/// face with its corners on one axis plane, as voxel faces are, has two edge components that are exactly zero.
size_t FacingOf(const Vec3& a, const Vec3& b, const Vec3& c) {
    // A triangle faces where the cross product of its edges points.
    const Vec3 front = Cross(b - a, c - a);
    size_t run = otherFacing;
    for (int axis = 0; axis < 3; ++axis) {
        if (front[axis] == 0.0f) continue;
        if (run != otherFacing || std::isnan(front[axis])) return otherFacing;
        run = size_t(axis) + (front[axis] > 0.0f ? 0 : 3);
    }
    return run;
}

}  // namespace

void Mesh::GroupByFacing() {
    const size_t triangles = TriangleCount();
    std::vector<uint8_t> runOf(triangles);
    std::array<float, otherFacing> least;
    least.fill(std::numeric_limits<float>::max());
    for (size_t t = 0; t < triangles; ++t) {
        const Vec3 a = Position(_indices[t * 3]), b = Position(_indices[t * 3 + 1]), c = Position(_indices[t * 3 + 2]);
        const size_t run = FacingOf(a, b, c);
        runOf[t] = uint8_t(run);
        if (run != otherFacing) least[run] = std::min(least[run], Dot(a, facingOrder[run]));
    }
    ArrangeByFacing(runOf, 1, least);
}

void Mesh::GroupQuadsByFacing(std::span<const uint8_t> facings, const std::array<float, 6>& leastOffsets) {
    ArrangeByFacing(facings.first(std::min(facings.size(), TriangleCount() / 2)), 2, leastOffsets);
}

void Mesh::ArrangeByFacing(std::span<const uint8_t> runs, size_t trianglesEach, std::span<const float> leastOffsets) {
    std::array<uint32_t, otherFacing + 1> counts{};
    for (const uint8_t run : runs) ++counts[std::min<size_t>(run, otherFacing)];
    // Triangles past the entries, if any, face some other way.
    const size_t covered = runs.size() * trianglesEach;
    counts[otherFacing] = counts[otherFacing] * uint32_t(trianglesEach) + uint32_t(TriangleCount() - covered);
    for (size_t run = 0; run < otherFacing; ++run) counts[run] *= uint32_t(trianglesEach);
    _facingRuns.clear();
    std::array<uint32_t, otherFacing + 1> next{};
    uint32_t first = 0;
    for (size_t run = 0; run <= otherFacing; ++run) {
        next[run] = first * 3;
        FacingRun& facing = _facingRuns.emplace_back();
        facing.firstIndex = first * 3;
        facing.indexCount = counts[run] * 3;
        if (run != otherFacing) facing.normal = facingOrder[run], facing.leastOffset = leastOffsets[run];
        first += counts[run];
    }
    _drawnIndices.resize(TriangleCount() * 3);
    // Neighbouring entries mostly share a run, as a mesher finds a layer's faces together: each stretch of one run
    // is copied whole.
    const size_t each = trianglesEach * 3;
    for (size_t entry = 0; entry < runs.size();) {
        const uint8_t run = runs[entry];
        size_t end = entry + 1;
        while (end < runs.size() && runs[end] == run) ++end;
        uint32_t& to = next[std::min<size_t>(run, otherFacing)];
        const size_t count = (end - entry) * each;
        std::memcpy(_drawnIndices.data() + to, _indices.data() + entry * each, count * sizeof(uint32_t));
        to += uint32_t(count);
        entry = end;
    }
    for (size_t t = covered; t < TriangleCount(); ++t) {
        uint32_t& to = next[otherFacing];
        std::copy_n(_indices.begin() + ptrdiff_t(t * 3), 3, _drawnIndices.begin() + ptrdiff_t(to));
        to += 3;
    }
    ++_version;
}

const MeshPtr& CubeMesh() {
    static const MeshPtr cube = [] {
        std::vector<StandardVertex> vertices;
        std::vector<uint32_t> indices;
        const Vec3 normals[6] = {axis::right, axis::left, axis::up, axis::down, axis::forward, axis::back};
        for (const Vec3& n : normals) {
            // Two axes across the face, so that u x v points out of it.
            const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
            const Vec3 v = Cross(n, u);
            const auto first = static_cast<uint32_t>(vertices.size());
            const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (const Vec2& c : corners) {
                StandardVertex vertex;
                vertex.position = n * 0.5f + u * (c.x - 0.5f) + v * (c.y - 0.5f);
                vertex.normal = n;
                vertex.uv = c;
                vertices.push_back(vertex);
            }
            // A triangle faces where the cross product of its edges points: out of the cube.
            for (const uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + i);
        }
        auto mesh = std::make_shared<Mesh>();
        mesh->name = "Cube";
        mesh->Set(std::move(vertices), std::move(indices));
        return mesh;
    }();
    return cube;
}

}  // namespace rf
