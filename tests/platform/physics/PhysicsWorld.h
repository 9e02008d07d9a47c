#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "support/Matchers.h"
#include "support/TestWorld.h"

namespace rf {

/// A box of 8 corners and 12 triangles around the origin, clockwise seen from outside, as a model would have it.
inline MeshPtr BoxMesh(const Vec3& halfExtents) {
    std::vector<StandardVertex> vertices;
    for (int i = 0; i < 8; ++i) {
        vertices.push_back({Vec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f) * halfExtents});
    }
    // Each face as a loop of corners, split in two and wound so that its front faces out; -z comes last.
    const int faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    std::vector<uint32_t> indices;
    for (const auto& f : faces) {
        for (const auto& [a, b, c] : {std::array{f[0], f[1], f[2]}, std::array{f[0], f[2], f[3]}}) {
            const Vec3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
            const bool outward = Dot(Cross(pb - pa, pc - pa), pa + pb + pc) > 0.0f;
            for (const int corner : outward ? std::array{a, b, c} : std::array{a, c, b})
                indices.push_back(uint32_t(corner));
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->Set(std::move(vertices), std::move(indices));
    return mesh;
}

/// A test world with a floor and helpers that make bodies, stepped in physics steps.
class PhysicsWorld : public TestWorld {
public:
    PhysicsWorld() { frameTime = Seconds(0.02); }

    /// A static box.
    BoxCollider& AddBox(const Vec3& position, const Vec3& size, const Quat& rotation = {}) {
        SceneObject& object = SceneObject::Create("Box");
        object.SetPose(position, rotation);
        BoxCollider& box = object.Add<BoxCollider>();
        box.SetSize(size);
        return box;
    }

    /// A top of y = 0, 40 m wide.
    BoxCollider& AddFloor() { return AddBox({0, -0.5f, 0}, {40, 1, 40}); }

    /// A box-shaped body.
    Rigidbody& AddBody(const Vec3& position, const Vec3& size, float mass = 1.0f) {
        SceneObject& object = SceneObject::Create("Body");
        object.SetPosition(position);
        object.Add<BoxCollider>().SetSize(size);
        Rigidbody& body = object.Add<Rigidbody>();
        body.SetMass(mass);
        return body;
    }

    void Steps(int count) { Step(count); }
};

}  // namespace rf
