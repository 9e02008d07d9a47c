#include "platform/render/Mesh.h"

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

}  // namespace rf
