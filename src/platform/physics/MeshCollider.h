#pragma once

#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

namespace rf {

/// A triangle mesh, or the convex hull of its points. A concave one collides only with bodies, and only as a static
/// or kinematic collider. The cooked shape is kept on the mesh, so bake it on a worker first (Physics::BakeMesh).
class MeshCollider final : public Collider {
public:
    const MeshPtr& Mesh() const { return _mesh; }
    bool Convex() const { return _convex; }

    /// Flags that say how the mesh is to be cooked. Kept for those who read them; welding is always done.
    uint32_t cookingOptions = 30;

    void SetMesh(MeshPtr mesh);
    void SetConvex(bool convex);

private:
    std::shared_ptr<const physics::Geometry> MakeGeometry(const Vec3& scale) const override;

    MeshPtr _mesh;
    bool _convex = false;
};

}  // namespace rf
