#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>
#include <optional>
#include <span>

#include "platform/math/Geometry.h"
#include "platform/physics/internal/BulletMath.h"

// Our own shapes: Bullet's ray tests are millimetres off on boxes, so every query runs on these, in double precision,
// and the simulation gets a Bullet shape made from them. Each lives in its collider's frame, the collider object's
// position and rotation, with the object's scale already applied.
namespace rf::physics {

using DVec3 = glm::dvec3;

/// A ray's meeting with a shape, in the shape's frame.
struct LocalHit {
    double distance = 0.0;
    DVec3 normal;
    int triangle = -1;
};

/// Volume, centroid and inertia per unit mass about the centroid, in the collider's frame.
struct MassShare {
    double volume = 0.0;
    DVec3 centroid;
    DVec3 unitInertia;  ///< About the frame's axes through the centroid.
};

/// The margins stay at a few millimetres: voxels are a decimetre and less.
inline constexpr float shapeMargin = 0.004f;

class Geometry {
public:
    virtual ~Geometry() = default;

    /// `direction` need not be unit length; the distance is in its units. Misses when `origin` is inside, and
    /// meets only faces that look towards the ray.
    virtual std::optional<LocalHit> Ray(const DVec3& origin, const DVec3& direction, double maxDistance) const = 0;

    virtual bool Contains(const DVec3& point) const = 0;

    /// The nearest point of the solid; `point` itself inside it.
    virtual DVec3 Closest(const DVec3& point) const;
    virtual Bounds LocalBounds() const = 0;
    virtual MassShare Mass() const;

    /// The simulation's shape, centred on ShapeCenter() in the frame, and tagged with the collider.
    virtual std::unique_ptr<btCollisionShape> MakeShape() const = 0;
    virtual DVec3 ShapeCenter() const { return {}; }

    /// Concave shapes cannot move as part of a dynamic body.
    virtual bool IsConcave() const { return false; }
};

/// A solid part of a body, placed in the body's object space.
struct MassPart {
    MassShare share;
    Pose relative;
};

/// How a body's mass lies: its centre and its principal moments about the principal axes, all in the object's space.
struct MassFrame {
    DVec3 center;
    DVec3 moments;
    glm::dquat axes{1.0, 0.0, 0.0, 0.0};
};

/// The mass shared among the parts by volume, about `center` where one is given. Turned to its principal axes, so
/// that Bullet's diagonal inertia is exact.
MassFrame SpreadMass(std::span<const MassPart> parts, double mass, const std::optional<DVec3>& center);

/// Inertia per unit mass of a solid box of `size`, about its centre.
DVec3 BoxInertia(const DVec3& size);

std::shared_ptr<const Geometry> MakeBox(const DVec3& center, const DVec3& halfExtents);
std::shared_ptr<const Geometry> MakeSphere(const DVec3& center, double radius);
/// `axis` is 0, 1 or 2; `halfLength` is that of the straight part.
std::shared_ptr<const Geometry> MakeCapsule(const DVec3& center, double radius, double halfLength, int axis);

/// The slab test, for boxes of any kind: entry distance and the normal of the face entered.
std::optional<LocalHit> RayBox(const DVec3& origin, const DVec3& direction, const DVec3& center,
                               const DVec3& halfExtents, double maxDistance);

/// The distance at which a ray enters a sphere from outside.
std::optional<double> RaySphere(const DVec3& origin, const DVec3& direction, const DVec3& center, double radius);

/// A triangle seen from its front (clockwise, in our left-handed space), or nothing.
std::optional<double> RayTriangle(const DVec3& origin, const DVec3& direction, const DVec3& a, const DVec3& b,
                                  const DVec3& c, DVec3& normal);

}  // namespace rf::physics
