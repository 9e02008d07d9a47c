#pragma once

#include <memory>
#include <optional>

#include "platform/math/Geometry.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"

namespace rf {

namespace physics {
class Geometry;
struct ColliderState;
class World;
}  // namespace physics

/// A solid (or, as a trigger, a sensing) shape on a scene object. It belongs to the nearest running Rigidbody on
/// its object or above it, and is static without one. Its pose and scale are its object's.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    /// A trigger reports overlaps and pushes nothing.
    bool IsTrigger() const { return _trigger; }
    void SetTrigger(bool trigger);

    /// Null uses the default material.
    const PhysicMaterialPtr& Material() const { return _material; }
    void SetMaterial(PhysicMaterialPtr material);

    /// The body that moves this collider; null while it is static or not running.
    Rigidbody* AttachedBody() const;

    /// The world-space box around the collider, also while it is disabled.
    Bounds WorldBounds() const;

    /// The point of the collider nearest to `point`; `point` itself when inside. Exact for boxes, spheres,
    /// capsules and convex meshes; the bounds' nearest point for the others.
    Vec3 ClosestPoint(const Vec3& point) const;

    /// This collider alone, back faces skipped. Misses when the ray starts inside it.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformChanged(const TransformChange& change) override;
    void OnLayerChanged() override;
    /// The world's own writes move a body's colliders along with it: nothing to redo.
    static constexpr SimulatedPoses hearsSimulatedPoses = SimulatedPoses::None;

protected:
    /// For subclasses: their shape's values changed.
    void ShapeChanged();

private:
    friend class physics::World;
    friend class Physics;

    /// The shape in the collider's frame (its object's position and rotation), with `scale` applied.
    /// Null when there is nothing to collide with, such as an empty mesh.
    virtual std::shared_ptr<const physics::Geometry> MakeGeometry(const Vec3& scale) const = 0;

    std::unique_ptr<physics::ColliderState> _state;
    PhysicMaterialPtr _material;
    bool _trigger = false;
};

/// A box around `center` of `size`, in the object's space.
class BoxCollider final : public Collider {
public:
    Vec3 Center() const { return _center; }
    Vec3 Size() const { return _size; }
    void SetCenter(const Vec3& center);
    void SetSize(const Vec3& size);

private:
    std::shared_ptr<const physics::Geometry> MakeGeometry(const Vec3& scale) const override;

    Vec3 _center;
    Vec3 _size{1.0f};
};

class SphereCollider final : public Collider {
public:
    Vec3 Center() const { return _center; }
    float Radius() const { return _radius; }
    void SetCenter(const Vec3& center);
    void SetRadius(float radius);

private:
    std::shared_ptr<const physics::Geometry> MakeGeometry(const Vec3& scale) const override;

    Vec3 _center;
    float _radius = 0.5f;
};

/// A cylinder with round caps; `height` includes the caps. Its axis is x, y or z (0, 1, 2) of the object.
class CapsuleCollider final : public Collider {
public:
    Vec3 Center() const { return _center; }
    float Radius() const { return _radius; }
    float Height() const { return _height; }
    int Direction() const { return _direction; }
    void SetCenter(const Vec3& center);
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(int direction);

private:
    std::shared_ptr<const physics::Geometry> MakeGeometry(const Vec3& scale) const override;

    Vec3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace rf
