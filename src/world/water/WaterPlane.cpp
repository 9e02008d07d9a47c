/*
 * Rebuilds the water grid from the component's fields and hands the mesh to the owner's
 * MeshFilter. SetSegments changes the density and goes through GenerateMesh, which passes the
 * fields to the static BuildMesh. That one clamps its own copies, lays out the vertices row by
 * row, then writes the indices tile by tile, so that each mesh part is one unbroken index range.
 */
#include "world/water/WaterPlane.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/scene/SceneObject.h"

namespace rf {

void WaterPlane::SetSegments(int segments) {
    _segmentsX = segments;
    _segmentsZ = segments;
    GenerateMesh();
}

void WaterPlane::GenerateMesh() {
    MeshPtr mesh = BuildMesh(_width, _length, _segmentsX, _segmentsZ);
    mesh->name = fmt::format("WaterPlaneMesh_{}x{}", _segmentsX, _segmentsZ);
    // The pointer is followed unchecked, relying on the MeshFilter that the class lists under
    // Requires.
    Owner().Get<MeshFilter>()->mesh = std::move(mesh);
}

MeshPtr WaterPlane::BuildMesh(float width, float length, int segX, int segZ) {
    // The fields' limits hold here too, so that a bad value cannot ask for an empty or enormous grid.
    width = std::max(width, 0.1f);
    length = std::max(length, 0.1f);
    segX = std::clamp(segX, 1, 500);
    segZ = std::clamp(segZ, 1, 500);
    std::vector<StandardVertex> vertices;
    vertices.reserve(size_t(segX + 1) * size_t(segZ + 1));
    for (int i = 0; i <= segZ; ++i) {
        for (int j = 0; j <= segX; ++j) {
            const float u = float(j) / float(segX), v = float(i) / float(segZ);
            vertices.push_back({{(u - 0.5f) * width, 0.0f, (v - 0.5f) * length}, axis::up, {u, v}});
        }
    }
    // A row holds segX + 1 vertices, one more than its cells: with 30 cells, vertex (1, 0) has
    // index 31.
    const auto index = [segX](int i, int j) { return uint32_t(i * (segX + 1) + j); };
    std::vector<uint32_t> indices;
    indices.reserve(size_t(segX) * size_t(segZ) * 6);
    // Square tiles of cells, each culled alone, so that the sea behind the camera or beside its view is not drawn.
    std::vector<MeshPart> parts;
    for (int tileZ = 0; tileZ < segZ; tileZ += tileCells) {
        for (int tileX = 0; tileX < segX; tileX += tileCells) {
            MeshPart& part = parts.emplace_back();
            part.firstIndex = uint32_t(indices.size());
            // The last tile of a row or column may be smaller: 25 cells give tiles of 10, 10 and
            // 5.
            const int endZ = std::min(tileZ + tileCells, segZ), endX = std::min(tileX + tileCells, segX);
            for (int i = tileZ; i < endZ; ++i) {
                for (int j = tileX; j < endX; ++j) {
                    const uint32_t a = index(i, j), b = index(i, j + 1), c = index(i + 1, j), d = index(i + 1, j + 1);
                    // Both triangles share the diagonal a-d and wind the same way, so the whole
                    // grid faces one side.
                    indices.insert(indices.end(), {a, c, d, a, d, b});
                }
            }
            part.indexCount = uint32_t(indices.size()) - part.firstIndex;
            // Positions grow with both indices, so the tile's first and last vertices are its
            // lowest and highest corners.
            const Vec3 low = vertices[index(tileZ, tileX)].position, high = vertices[index(endZ, endX)].position;
            part.bounds = {low - Vec3(0.0f, swellReach, 0.0f), high + Vec3(0.0f, swellReach, 0.0f)};
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->Set(std::move(vertices), std::move(indices));
    mesh->SetParts(std::move(parts));
    return mesh;
}

}  // namespace rf
