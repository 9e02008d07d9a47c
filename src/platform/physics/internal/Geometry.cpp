/*
 * Answers ray, containment and nearest-point queries on boxes, spheres and capsules in double
 * precision, and builds matching Bullet shapes in single precision. The three solids are reached
 * through factories that return them as shared pointers to const Geometry, and no method changes
 * them after construction. Their ray queries share two rules: a ray that starts inside hits
 * nothing, and distances are multiples of the direction's length, so they are true distances only
 * for a unit direction. Bullet's primitives are centred on their own origin, so a shape from
 * MakeShape has to be placed with the offset from ShapeCenter. SpreadMass merges the mass shares
 * of several placed parts into one centre, principal moments and principal axes.
 */
#include "platform/physics/internal/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/internal/BulletMath.h"

namespace rf::physics {
namespace {

constexpr double pi = 3.14159265358979323846;

class Box final : public Geometry {
public:
    Box(const DVec3& center, const DVec3& half) : _center(center), _half(half) {}

    std::optional<LocalHit> Ray(const DVec3& origin, const DVec3& direction, double maxDistance) const override {
        if (Contains(origin)) return std::nullopt;
        return RayBox(origin, direction, _center, _half, maxDistance);
    }
    bool Contains(const DVec3& p) const override {
        const DVec3 d = glm::abs(p - _center);
        // Strict comparisons leave the surface outside, so a ray that starts on a face and heads
        // inward still hits at distance 0.
        return d.x < _half.x && d.y < _half.y && d.z < _half.z;
    }
    DVec3 Closest(const DVec3& p) const override { return glm::clamp(p, _center - _half, _center + _half); }
    Bounds LocalBounds() const override { return {Vec3(_center - _half), Vec3(_center + _half)}; }
    MassShare Mass() const override { return {8.0 * _half.x * _half.y * _half.z, _center, BoxInertia(_half * 2.0)}; }
    std::unique_ptr<btCollisionShape> MakeShape() const override {
        auto shape = std::make_unique<btBoxShape>(ToBullet(_half));
        // The margin lies within the box's extents, so it is capped at half the smallest half
        // extent to leave a thin box a core. A half extent of 0.02 allows at most 0.01.
        shape->setMargin(static_cast<float>(std::min<double>(shapeMargin, 0.5 * MinComponent(Vec3(_half)))));
        return shape;
    }
    DVec3 ShapeCenter() const override { return _center; }

private:
    DVec3 _center;
    // Half extents, not full sizes. They must not be negative, or the clamp in Closest gets a
    // lower limit above its upper one.
    DVec3 _half;
};

class Sphere final : public Geometry {
public:
    Sphere(const DVec3& center, double radius) : _center(center), _radius(radius) {}

    std::optional<LocalHit> Ray(const DVec3& origin, const DVec3& direction, double maxDistance) const override {
        const std::optional<double> t = RaySphere(origin, direction, _center, _radius);
        if (!t || *t > maxDistance) return std::nullopt;
        return LocalHit{*t, glm::normalize(origin + direction * *t - _center)};
    }
    bool Contains(const DVec3& p) const override { return glm::dot(p - _center, p - _center) < _radius * _radius; }
    DVec3 Closest(const DVec3& p) const override {
        const DVec3 offset = p - _center;
        const double length = glm::length(offset);
        // A point inside is its own answer, which also keeps a point at the centre from dividing
        // by zero. With radius 2, a point 5 away is scaled by 0.4 onto the surface.
        return length <= _radius ? p : _center + offset * (_radius / length);
    }
    Bounds LocalBounds() const override { return Bounds::FromCenter(Vec3(_center), Vec3(float(_radius * 2.0))); }
    MassShare Mass() const override {
        return {4.0 / 3.0 * pi * _radius * _radius * _radius, _center, DVec3(0.4 * _radius * _radius)};
    }
    std::unique_ptr<btCollisionShape> MakeShape() const override {
        return std::make_unique<btSphereShape>(static_cast<float>(_radius));
    }
    DVec3 ShapeCenter() const override { return _center; }

private:
    DVec3 _center;
    double _radius;
};

class Capsule final : public Geometry {
public:
    Capsule(const DVec3& center, double radius, double halfLength, int axis)
        : _center(center), _radius(radius), _halfLength(halfLength), _axis(axis) {}

    std::optional<LocalHit> Ray(const DVec3& origin, const DVec3& direction, double maxDistance) const override {
        // Needed before the parts are tried: from inside the straight part, a ray could otherwise
        // hit the buried half of a cap's sphere.
        if (Contains(origin)) return std::nullopt;
        std::optional<LocalHit> best;
        const auto consider = [&](double t, const DVec3& normal) {
            if (t >= 0.0 && t <= maxDistance && (!best || t < best->distance)) best = LocalHit{t, normal};
        };
        // Both caps are tested as whole spheres. Their buried halves do no harm from outside,
        // because the ray crosses the real surface first and the smallest distance wins.
        for (const double end : {-_halfLength, _halfLength}) {
            const DVec3 cap = _center + Axis() * end;
            if (const auto t = RaySphere(origin, direction, cap, _radius)) {
                consider(*t, glm::normalize(origin + direction * *t - cap));
            }
        }
        if (const auto t = RayCylinder(origin, direction)) {
            const DVec3 p = origin + direction * *t - _center;
            // Removing the part along the axis leaves the normal purely radial.
            consider(*t, glm::normalize(p - Axis() * glm::dot(p, Axis())));
        }
        return best;
    }
    bool Contains(const DVec3& p) const override {
        const DVec3 q = Segment(p);
        return glm::dot(p - q, p - q) < _radius * _radius;
    }
    DVec3 Closest(const DVec3& p) const override {
        const DVec3 q = Segment(p);
        const double length = glm::length(p - q);
        return length <= _radius ? p : q + (p - q) * (_radius / length);
    }
    Bounds LocalBounds() const override {
        return Bounds::FromCenter(Vec3(_center), Vec3(float(_radius * 2.0)) + Vec3(Axis() * (_halfLength * 2.0)));
    }
    MassShare Mass() const override {
        // The volume is exact, a cylinder plus the two caps as one sphere, but the inertia is that
        // of the solid bounding box. Radius 1 and half length 1 along x give a box of 4 by 2 by 2.
        const double volume = pi * _radius * _radius * (2.0 * _halfLength + 4.0 / 3.0 * _radius);
        return {volume, _center, BoxInertia(DVec3(LocalBounds().Size()))};
    }
    std::unique_ptr<btCollisionShape> MakeShape() const override {
        // Bullet's capsule height is the distance between the cap centres, without the caps, hence
        // twice the half length.
        const float radius = static_cast<float>(_radius), height = static_cast<float>(2.0 * _halfLength);
        if (_axis == 0) return std::make_unique<btCapsuleShapeX>(radius, height);
        if (_axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, height);
        return std::make_unique<btCapsuleShape>(radius, height);
    }
    DVec3 ShapeCenter() const override { return _center; }

private:
    DVec3 Axis() const {
        DVec3 axis(0.0);
        axis[_axis] = 1.0;
        return axis;
    }
    // Nearest point on the segment between the cap centres. Contains and Closest then treat the
    // capsule as a sphere around that point.
    DVec3 Segment(const DVec3& p) const {
        return _center + Axis() * std::clamp(glm::dot(p - _center, Axis()), -_halfLength, _halfLength);
    }
    /// The straight part only: where the ray enters the infinite cylinder within the segment's length.
    std::optional<double> RayCylinder(const DVec3& origin, const DVec3& direction) const {
        const DVec3 o = origin - _center, axis = Axis();
        // Dropping the components along the axis reduces the problem to a ray against a circle.
        const DVec3 op = o - axis * glm::dot(o, axis), dp = direction - axis * glm::dot(direction, axis);
        const double a = glm::dot(dp, dp), b = glm::dot(op, dp), c = glm::dot(op, op) - _radius * _radius;
        // A ray parallel to the axis, or one that starts within the infinite cylinder, can enter
        // the capsule only through a cap, so it is left to the sphere tests.
        if (a <= 0.0 || c < 0.0 || b >= 0.0) return std::nullopt;
        const double discriminant = b * b - a * c;
        if (discriminant < 0.0) return std::nullopt;
        const double t = (-b - std::sqrt(discriminant)) / a;
        if (std::abs(glm::dot(o + direction * t, axis)) > _halfLength) return std::nullopt;
        return t;
    }

    DVec3 _center;
    double _radius;
    double _halfLength;
    // Index of the long axis: 0, 1 or 2 for x, y or z. It indexes a vector unchecked.
    int _axis;
};

}  // namespace

// Shares the mass among the parts by volume, as if they had one density, and sums their inertia
// about the frame's centre. A given centre replaces the volume-weighted one, and the inertia is
// then taken about it.
MassFrame SpreadMass(std::span<const MassPart> parts, double mass, const std::optional<DVec3>& center) {
    double volume = 0.0;
    DVec3 moment(0.0);
    for (const MassPart& part : parts) {
        volume += part.share.volume;
        moment += part.share.volume * part.relative.Apply(part.share.centroid);
    }
    MassFrame frame;
    frame.center = center ? *center : volume > 0.0 ? moment / volume : DVec3(0.0);
    const auto diagonal = [](const DVec3& v) { return glm::dmat3{v.x, 0, 0, 0, v.y, 0, 0, 0, v.z}; };
    glm::dmat3 tensor(0.0);
    for (const MassPart& part : parts) {
        const double partMass = volume > 0.0 ? mass * part.share.volume / volume : 0.0;
        const glm::dmat3 turn = glm::mat3_cast(part.relative.rotation);
        const DVec3 d = part.relative.Apply(part.share.centroid) - frame.center;
        // Turns the part's own inertia into the common frame; the next line moves it to the common
        // centre by the parallel axis theorem. An offset of (2, 0, 0) adds 0, 4 and 4 times the
        // part's mass on the diagonal.
        tensor += partMass * (turn * diagonal(part.share.unitInertia) * glm::transpose(turn));
        tensor += partMass * (glm::dot(d, d) * glm::dmat3(1.0) - glm::outerProduct(d, d));
    }
    // Without volume no part received mass and the tensor is still zero, so the body gets the
    // inertia of a unit cube: (1 + 1) / 12 = 1/6 per unit of mass.
    if (volume <= 0.0) tensor = glm::dmat3(mass / 6.0);
    // glm indexes by column first while Bullet's constructor takes rows, hence the swapped
    // indices.
    const auto at = [&](int row, int column) { return static_cast<float>(tensor[column][row]); };
    btMatrix3x3 matrix{at(0, 0), at(0, 1), at(0, 2), at(1, 0), at(1, 1), at(1, 2), at(2, 0), at(2, 1), at(2, 2)};
    btMatrix3x3 axes;
    // Leaves the principal moments on the diagonal of `matrix` and puts in `axes` the rotation
    // from the principal frame back to the parts' common frame.
    matrix.diagonalize(axes, 1e-9f, 32);
    btQuaternion turn;
    axes.getRotation(turn);
    frame.moments = DVec3(matrix[0][0], matrix[1][1], matrix[2][2]);
    // glm's constructor takes w first. Normalizing in double removes the rounding left by Bullet's
    // floats.
    frame.axes = glm::normalize(glm::dquat(turn.w(), turn.x(), turn.y(), turn.z()));
    return frame;
}

// Inertia of a solid box per unit of mass, from full edge lengths; callers holding half extents
// must double them.
DVec3 BoxInertia(const DVec3& size) {
    const DVec3 s = size * size;
    return DVec3(s.y + s.z, s.x + s.z, s.x + s.y) / 12.0;
}

DVec3 Geometry::Closest(const DVec3& point) const {
    const Bounds bounds = LocalBounds();
    return glm::clamp(point, DVec3(bounds.min), DVec3(bounds.max));
}

// Fallback for a geometry without its own version: the bounding box is taken as solid, which
// overstates the volume of anything that doesn't fill it.
MassShare Geometry::Mass() const {
    const Bounds bounds = LocalBounds();
    const DVec3 size(bounds.Size());
    return {size.x * size.y * size.z, DVec3(bounds.Center()), BoxInertia(size)};
}

// Slab test: the ray is inside the box where its intervals between the three pairs of faces
// overlap. From (-3, 0, 0) along +x to a box of half extent 1 at the origin, x gives 2 to 4, so
// the hit is at 2 with normal (-1, 0, 0).
std::optional<LocalHit> RayBox(const DVec3& origin, const DVec3& direction, const DVec3& center,
                               const DVec3& halfExtents, double maxDistance) {
    double enter = -std::numeric_limits<double>::infinity(), exit = maxDistance;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        const double low = center[i] - halfExtents[i], high = center[i] + halfExtents[i];
        // A ray parallel to these faces never crosses them, so it either misses or is
        // unconstrained on this axis. Dividing here could give 0/0.
        if (direction[i] == 0.0) {
            if (origin[i] < low || origin[i] > high) return std::nullopt;
            continue;
        }
        double near = (low - origin[i]) / direction[i], far = (high - origin[i]) / direction[i];
        if (near > far) std::swap(near, far);
        if (near > enter) {
            enter = near;
            enterAxis = i;
        }
        exit = std::min(exit, far);
    }
    // No entering axis means a zero direction, and a negative entry means the ray starts inside or
    // past the box. As `exit` began at the maximum distance, the last test also rejects hits
    // beyond it.
    if (enterAxis < 0 || enter < 0.0 || enter > exit) return std::nullopt;
    DVec3 normal(0.0);
    normal[enterAxis] = direction[enterAxis] > 0.0 ? -1.0 : 1.0;
    return LocalHit{enter, normal};
}

std::optional<double> RaySphere(const DVec3& origin, const DVec3& direction, const DVec3& center, double radius) {
    const DVec3 o = origin - center;
    const double a = glm::dot(direction, direction), b = glm::dot(o, direction), c = glm::dot(o, o) - radius * radius;
    // Rejects a zero direction, a start inside the sphere and a ray not approaching the centre.
    // What remains has its nearer root at zero or more: from 5 away with radius 1, a = 1, b = -5,
    // c = 24, so t = 4.
    if (a <= 0.0 || c < 0.0 || b >= 0.0) return std::nullopt;
    const double discriminant = b * b - a * c;
    if (discriminant < 0.0) return std::nullopt;
    return (-b - std::sqrt(discriminant)) / a;
}

std::optional<double> RayTriangle(const DVec3& origin, const DVec3& direction, const DVec3& a, const DVec3& b,
                                  const DVec3& c, DVec3& normal) {
    const DVec3 ab = b - a, ac = c - a;
    const DVec3 n = glm::cross(ab, ac);
    const double facing = glm::dot(direction, n);
    // Only the side that the normal ab x ac points to can be hit. The negated test also rejects a
    // triangle without area, whose normal is zero, and NaN.
    if (!(facing < 0.0)) return std::nullopt;
    const DVec3 ao = origin - a;
    const double t = -glm::dot(ao, n) / facing;
    if (t < 0.0) return std::nullopt;
    // Barycentric signs from the edges, so that a ray through a shared edge meets one of the two triangles.
    const DVec3 p = ao + direction * t;
    // `u` and `v` are the weights of b and c multiplied by `w`, so they are compared with `w` and
    // no division is needed.
    const double u = glm::dot(glm::cross(p, ac), n), v = glm::dot(glm::cross(ab, p), n), w = glm::dot(n, n);
    if (u < 0.0 || v < 0.0 || u + v > w) return std::nullopt;
    // `normal` is written only on a hit. No maximum distance is applied here, so a caller that has
    // one must check the result.
    normal = n / std::sqrt(w);
    return t;
}

std::shared_ptr<const Geometry> MakeBox(const DVec3& center, const DVec3& halfExtents) {
    return std::make_shared<Box>(center, halfExtents);
}
std::shared_ptr<const Geometry> MakeSphere(const DVec3& center, double radius) {
    return std::make_shared<Sphere>(center, radius);
}
std::shared_ptr<const Geometry> MakeCapsule(const DVec3& center, double radius, double halfLength, int axis) {
    return std::make_shared<Capsule>(center, radius, halfLength, axis);
}

}  // namespace rf::physics
