#include "platform/render/Mesh.h"

#include <cmath>
#include <cstddef>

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
    ++_version;

    _bounds = bounds ? *bounds : (bytes.empty() ? Bounds() : Bounds::Empty());
    if (bounds) return;
    for (size_t vertex = 0, count = VertexCount(); vertex < count; ++vertex) _bounds.Encapsulate(Position(vertex));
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
