#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Geometry.h"

namespace rf {

/// The values are the attributes' locations in the shaders.
enum class VertexAttribute : uint8_t { Position, Normal, Tangent, Color, Uv0, Uv1, Uv2 };
enum class VertexFormat : uint8_t { Float32, Float16, UNorm8, SNorm8, UNorm16, SNorm16 };

/// How one interleaved vertex is laid out. It begins with its position, as three floats.
struct VertexLayout {
    struct Element {
        VertexAttribute attribute;
        VertexFormat format;
        uint8_t components;
        uint8_t offset;

        bool operator==(const Element&) const = default;
    };
    std::vector<Element> elements;
    size_t stride = 0;

    bool operator==(const VertexLayout&) const = default;
};

/// The vertex of ordinary meshes. Any struct with such a Layout function can be a mesh's vertex.
struct StandardVertex {
    Vec3 position;
    Vec3 normal = axis::up;
    Vec2 uv;
    Color32 color{255, 255, 255, 255};

    static const VertexLayout& Layout();
};

/// Blocks of room for vertices, recycled: a block that its last holder lets go of waits, within a bounded total, for
/// the next request of about its size. Meshes rebuilt again and again, as a cut object's are, then write into memory
/// the system has already mapped instead of taking fresh pages each time. Any thread may take and free blocks.
class VertexBlocks {
public:
    /// Blocks smaller than this come and go through the ordinary heap, which reuses them well enough.
    static constexpr size_t smallest = size_t(64) << 10;
    /// The most that waiting blocks hold together.
    static constexpr size_t heldAtMost = size_t(1) << 20;

    /// Room for at least `bytes`, not cleared: a waiting block when one fits without wasting too much of it. The
    /// block goes back to wait when the last copy of the pointer is gone.
    static std::shared_ptr<std::byte> Take(size_t bytes);
    /// What the waiting blocks hold now, and how many they are.
    static size_t HeldBytes();
    static size_t HeldCount();
    /// Gives the waiting blocks back to the system.
    static void Drop();
};

/// Room for vertices that are written once, in place, and then taken over by a mesh. It is not cleared, and may hold
/// another mesh's old vertices: write every vertex before a mesh holds it.
template <class Vertex>
class VertexStorage {
    static_assert(std::is_trivially_destructible_v<Vertex>);

public:
    VertexStorage() = default;
    explicit VertexStorage(size_t count)
        : _bytes(count ? VertexBlocks::Take(count * sizeof(Vertex)) : nullptr), _count(count) {}

    /// Starts the life of vertex `index` with its value.
    void Write(size_t index, const Vertex& vertex) { new (_bytes.get() + index * sizeof(Vertex)) Vertex(vertex); }

    /// The room itself, for a writer that stores whole vertices a few bytes at a time.
    std::byte* Bytes() { return _bytes.get(); }
    Vertex* data() { return std::launder(reinterpret_cast<Vertex*>(_bytes.get())); }
    size_t size() const { return _count; }
    Vertex* begin() { return data(); }
    Vertex* end() { return data() + _count; }
    std::shared_ptr<const void> Release() { return std::move(_bytes); }

private:
    std::shared_ptr<std::byte> _bytes;
    size_t _count = 0;
};

/// A run of a renderer's indices that is culled on its own, within the bounds of the triangles it draws.
struct MeshPart {
    Bounds bounds;  ///< In the world, as a renderer hands it out; in the mesh's frame, as a mesh holds it.
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// A run of a mesh's drawn triangles that all face one way, along `normal` in the mesh's frame: each lies on a plane
/// normal · p = d with d at least `leastOffset`, so that a viewer on the back side of every such plane, where
/// normal · eye <= leastOffset, sees each of them from behind.
struct FacingRun {
    Vec3 normal{0.0f};
    float leastOffset = 0.0f;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// Indexed triangles, clockwise from the front. Kept readable in memory, and uploaded when first drawn.
/// Shared through MeshPtr. Any thread may fill a mesh that no other is using.
class Mesh {
public:
    std::string name;

    /// Takes over the buffers, and measures the bounds unless they are given.
    template <class Vertex>
    void Set(std::vector<Vertex> vertices, std::vector<uint32_t> indices, const Bounds* bounds = nullptr) {
        auto storage = std::make_shared<std::vector<Vertex>>(std::move(vertices));
        const auto bytes = std::as_bytes(std::span(*storage));
        Adopt(Vertex::Layout(), std::move(storage), bytes, std::move(indices), bounds);
    }
    template <class Vertex>
    void Set(VertexStorage<Vertex> vertices, std::vector<uint32_t> indices, const Bounds* bounds = nullptr) {
        const auto bytes = std::as_bytes(std::span(vertices.data(), vertices.size()));
        Adopt(Vertex::Layout(), vertices.Release(), bytes, std::move(indices), bounds);
    }
    void Clear() { Set(std::vector<StandardVertex>(), {}); }

    const VertexLayout& Layout() const { return *_layout; }
    size_t VertexCount() const { return _vertexBytes.size() / _layout->stride; }
    size_t TriangleCount() const { return _indices.size() / 3; }
    std::span<const std::byte> VertexBytes() const { return _vertexBytes; }
    /// The triangles in the order they were built, which colliders and ray hits number them by.
    std::span<const uint32_t> Indices() const { return _indices; }

    /// Orders the drawn triangles by the way they face: a run for each direction along the axes, then the rest.
    /// For meshes of axis-aligned faces, such as voxels, so that the renderer can leave out a run that faces away
    /// from the viewer whole. Indices() keeps the built order; the mesh's next Set undoes this.
    void GroupByFacing();
    /// The same for a mesh built of quads whose facings and planes its builder knows, which spares reading the
    /// vertices: quad q is triangles 2q and 2q + 1, and `facings[q]` is its run, FacingRunOf its axis and side.
    /// `leastOffsets` holds each run's least offset along its normal, in the order of the runs: +x, +y, +z, -x, -y,
    /// -z, with the largest float for a run without quads.
    void GroupQuadsByFacing(std::span<const uint8_t> facings, const std::array<float, 6>& leastOffsets);
    /// The run of faces that point along `axis` (0 to 2), to its positive side or not.
    static uint8_t FacingRunOf(int axis, bool positive) { return uint8_t(axis + (positive ? 0 : 3)); }
    /// The runs of the drawn order, empty unless grouped by facing.
    std::span<const FacingRun> FacingRuns() const { return _facingRuns; }
    /// Runs of the built order that are culled alone, within their bounds, so that a large mesh costs only what of it
    /// is in view. The bounds may reach past the vertices, for a shader that moves them. Not for a mesh grouped by
    /// facing; the mesh's next Set drops them.
    void SetParts(std::vector<MeshPart> parts) { _parts = std::move(parts); }
    std::span<const MeshPart> Parts() const { return _parts; }

    /// The triangles as drawn: in facing runs when grouped, else as built.
    std::span<const uint32_t> DrawnIndices() const { return _facingRuns.empty() ? Indices() : _drawnIndices; }

    /// Empty when the mesh has another kind of vertex.
    template <class Vertex>
    std::span<const Vertex> Vertices() const {
        if (_layout != &Vertex::Layout()) return {};
        return {reinterpret_cast<const Vertex*>(_vertexBytes.data()), VertexCount()};
    }

    Vec3 Position(size_t vertex) const {
        Vec3 position;
        std::memcpy(&position.x, _vertexBytes.data() + vertex * _layout->stride, sizeof(position));
        return position;
    }

    const Bounds& LocalBounds() const { return _bounds; }
    void SetLocalBounds(const Bounds& bounds) { _bounds = bounds; }

    /// Rises with every change of content, so that what was derived from the mesh can tell that it is stale.
    uint32_t Version() const { return _version; }

    /// What the renderer and the physics derive from a mesh lives and dies with it. Each slot has one writer.
    struct Derived {
        std::shared_ptr<void> graphics;
        std::shared_ptr<void> convexShape;
        std::shared_ptr<void> concaveShape;
    };
    mutable Derived derived;

private:
    void Adopt(const VertexLayout& layout, std::shared_ptr<const void> storage, std::span<const std::byte> bytes,
               std::vector<uint32_t> indices, const Bounds* bounds);
    /// Lays the drawn order out by run, `trianglesEach` triangles for each entry of `runs`.
    void ArrangeByFacing(std::span<const uint8_t> runs, size_t trianglesEach, std::span<const float> leastOffsets);

    const VertexLayout* _layout = &StandardVertex::Layout();
    std::shared_ptr<const void> _vertexStorage;
    std::span<const std::byte> _vertexBytes;
    std::vector<uint32_t> _indices;
    std::vector<uint32_t> _drawnIndices;  ///< Grouped by facing; empty unless grouped.
    std::vector<FacingRun> _facingRuns;
    std::vector<MeshPart> _parts;
    Bounds _bounds;
    uint32_t _version = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

/// The built-in cube: one metre, centred, with a normal and a full uv square on each face. Shared; never change it.
const MeshPtr& CubeMesh();

}  // namespace rf
