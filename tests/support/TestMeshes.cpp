/*
 * Builds a cube of edge 1 around the origin on the first call and returns that same shared mesh
 * from then on.
 */
#include "support/TestMeshes.h"

#include <array>

namespace rf {

MeshPtr UnitCube() {
    static const MeshPtr cube = [] {
        std::vector<StandardVertex> vertices;
        std::vector<uint32_t> indices;
        // Opposite faces list their u and v in different orders so that all six wind alike seen
        // from outside; swapping one pair would turn that face inside out.
        const std::array<std::array<Vec3, 3>, 6> faces{{{axis::right, axis::up, axis::forward},
                                                        {axis::left, axis::forward, axis::up},
                                                        {axis::up, axis::forward, axis::right},
                                                        {axis::down, axis::right, axis::forward},
                                                        {axis::forward, axis::right, axis::up},
                                                        {axis::back, axis::up, axis::right}}};
        for (const auto& [normal, u, v] : faces) {
            const uint32_t first = uint32_t(vertices.size());
            const Vec3 base = (normal - u - v) * 0.5f;
            // Corners are not shared between faces, since each needs its own face's normal: 24
            // vertices for 36 indices.
            for (const Vec3& corner : {base, base + u, base + v, base + u + v}) vertices.push_back({corner, normal});
            for (const uint32_t i : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(first + i);
        }
        auto mesh = std::make_shared<Mesh>();
        mesh->Set(std::move(vertices), std::move(indices));
        return mesh;
    }();
    return cube;
}

}  // namespace rf
