#pragma once

#include "platform/render/Renderer.h"

namespace rf {

/// Projects its material onto whatever lies inside its box, along the box's z. Bullet holes, scorch marks.
/// The box is centred on the object; `size` is in the object's units.
class DecalProjector : public Renderer {
public:
    Vec3 size{0.2f, 0.2f, 0.2f};

    DecalProjector() { shadowCasting = ShadowCasting::Off; }

    /// The unit cube that every decal draws.
    static const MeshPtr& Cube();

    Bounds WorldBounds() const override;
    const Mesh* PrepareMesh(const CameraView& view, Mat4& localToWorld) override;
};

}  // namespace rf
