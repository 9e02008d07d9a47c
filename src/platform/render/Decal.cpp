/*
 * Gives a decal its box: one unit cube shared by all projectors, stretched by `size` and placed by
 * the owner's transform. WorldBounds and PrepareMesh both start from `size` and the same matrix,
 * so a change to one must be matched in the other.
 */
#include "platform/render/Decal.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/SceneObject.h"

namespace rf {

const MeshPtr& DecalProjector::Cube() {
    // Built on the first call and kept for the rest of the program.
    static const MeshPtr cube = [] {
        std::vector<StandardVertex> vertices;
        vertices.reserve(8);
        for (int i = 0; i < 8; ++i) {
            vertices.push_back({{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f}});
        }
        // Clockwise from outside on each face.
        std::vector<uint32_t> indices{0, 2, 1, 1, 2, 3, 4, 5, 6, 6, 5, 7, 0, 1, 4, 4, 1, 5,
                                      2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 5, 3, 7};
        auto mesh = std::make_shared<Mesh>();
        mesh->name = "Decal cube";
        mesh->Set(std::move(vertices), std::move(indices));
        return mesh;
    }();
    return cube;
}

Bounds DecalProjector::WorldBounds() const {
    return Bounds::FromCenter(Vec3(0.0f), size).Transformed(Owner().LocalToWorld());
}

const Mesh* DecalProjector::PrepareMesh(const CameraView&, Mat4& localToWorld) {
    // The scale acts before the object's transform, along the object's own axes: with size 0.2, a
    // corner at 0.5 moves to 0.1.
    localToWorld = glm::scale(Owner().LocalToWorld(), size);
    return Cube().get();
}

}  // namespace rf
