/*
 * Answers ray, containment, nearest-point and mass queries for a convex solid held twice over: as
 * corner points and as planes, where dot(n, p) = w on a face and less inside. The constructor
 * scales both once and the const queries then only read them. Rays and containment need just the
 * planes, while the nearest point and the simulation's shape come from the points. The mass
 * measure matches the two to find each face's corners.
 */
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>

#include <algorithm>

#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/MeshGeometry.h"

namespace rf::physics {
namespace {

class Hull final : public Geometry {
public:
    Hull(const BakedHull& baked, const DVec3& scale) {
        for (const DVec3& p : baked.points) _points.push_back(p * scale);
        for (const glm::dvec4& plane : baked.planes) {
            // Points are multiplied by the scale, so normals are divided by it to keep dot(n, p) =
            // w. With scale (2, 1, 1) the plane (1, 0, 0), w = 1 becomes (0.5, 0, 0), w = 1, and
            // after normalizing (1, 0, 0), w = 2.
            const DVec3 normal = DVec3(plane) / scale;
            const double length = glm::length(normal);
            _planes.emplace_back(normal / length, plane.w / length);
        }
        _bounds = Bounds::Empty();
        for (const DVec3& p : _points) _bounds.Encapsulate(Vec3(p));
        _mass = MeasureMass();
    }

    std::optional<LocalHit> Ray(const DVec3& origin, const DVec3& direction, double maxDistance) const override {
        // Planes facing the ray push the entry later, the others pull the exit nearer. For a cube
        // of half size 1, a ray from x = -3 along +x enters at 2 and leaves at 4. Starting the
        // exit at maxDistance drops farther hits.
        double enter = -std::numeric_limits<double>::infinity(), exit = maxDistance;
        DVec3 normal(0.0);
        for (const glm::dvec4& plane : _planes) {
            const DVec3 n(plane);
            const double along = glm::dot(n, direction), height = glm::dot(n, origin) - plane.w;
            if (along == 0.0) {
                if (height > 0.0) return std::nullopt;
                continue;
            }
            const double t = -height / along;
            if (along < 0.0 && t > enter) {
                enter = t;
                normal = n;
            } else if (along > 0.0) {
                exit = std::min(exit, t);
            }
        }
        // The entry is negative when the origin is already inside, and the normal is still zero
        // when no plane faced the ray.
        if (normal == DVec3(0.0) || enter < 0.0 || enter > exit) return std::nullopt;
        return LocalHit{enter, normal};
    }

    bool Contains(const DVec3& point) const override {
        return std::ranges::all_of(_planes, [&](const auto& plane) { return glm::dot(DVec3(plane), point) < plane.w; });
    }

    DVec3 Closest(const DVec3& point) const override {
        if (Contains(point)) return point;
        btConvexHullShape hull;
        for (const DVec3& p : _points) hull.addPoint(ToBullet(p), false);
        hull.recalcLocalAabb();
        // Must come before the detector is built, as that reads the margins in its constructor.
        // Bullet's default margin would put the surface outside the points.
        hull.setMargin(0.0f);
        btSphereShape probe(0.0f);
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver depth;
        btGjkPairDetector detector(&probe, &hull, &simplex, &depth);
        btGjkPairDetector::ClosestPointInput input;
        input.m_transformA.setIdentity();
        input.m_transformA.setOrigin(ToBullet(point));
        input.m_transformB.setIdentity();
        btPointCollector output;
        detector.getClosestPoints(input, output, nullptr);
        // The hull is the detector's second shape, the one the reported point lies on. Without a
        // result the nearest point of the bounds is returned.
        return output.m_hasResult ? Widen(output.m_pointInWorld) : DVec3(_bounds.ClosestPoint(Vec3(point)));
    }

    Bounds LocalBounds() const override { return _bounds; }
    MassShare Mass() const override { return _mass; }

    std::unique_ptr<btCollisionShape> MakeShape() const override {
        auto shape = std::make_unique<btConvexHullShape>();
        for (const DVec3& p : _points) shape->addPoint(ToBullet(p), false);
        shape->recalcLocalAabb();
        shape->setMargin(shapeMargin);
        return shape;
    }

private:
    /// Pyramids from an inner point to every face.
    MassShare MeasureMass() const {
        const DVec3 inside = DVec3(_bounds.Center());
        double volume = 0.0;
        DVec3 moment(0.0);
        for (const glm::dvec4& plane : _planes) {
            const DVec3 n(plane);
            std::vector<DVec3> face;
            for (const DVec3& p : _points) {
                if (std::abs(glm::dot(n, p) - plane.w) < 1e-6) face.push_back(p);
            }
            if (face.size() < 3) continue;
            DVec3 middle(0.0);
            for (const DVec3& p : face) middle += p;
            middle /= double(face.size());
            const DVec3 u = glm::normalize(face[0] - middle), v = glm::cross(n, u);
            std::ranges::sort(
                face, {}, [&](const DVec3& p) { return std::atan2(glm::dot(p - middle, v), glm::dot(p - middle, u)); });
            double area = 0.0;
            for (size_t i = 0; i < face.size(); ++i) {
                area += glm::length(glm::cross(face[i] - middle, face[(i + 1) % face.size()] - middle)) * 0.5;
            }
            // The height is signed, so a face that has the bounds' centre on its outer side
            // subtracts. For the corner tetrahedron with unit legs the three square-on faces give
            // 1/12 each and the slanted one -1/12, together the right 1/6.
            const double pyramid = area * (plane.w - glm::dot(n, inside)) / 3.0;
            volume += pyramid;
            moment += pyramid * (inside + 0.75 * (middle - inside));
        }
        return {volume, volume > 0.0 ? moment / volume : inside, BoxInertia(DVec3(_bounds.Size()))};
    }

    std::vector<DVec3> _points;
    std::vector<glm::dvec4> _planes;
    Bounds _bounds;
    MassShare _mass;
};

}  // namespace

std::shared_ptr<const Geometry> MakeHull(std::shared_ptr<const BakedHull> hull, const DVec3& scale) {
    // The constructor divides normals by the scale, so no component may be zero; a negative one
    // mirrors the hull.
    if (!hull || !hull->IsUsable() || glm::any(glm::equal(scale, DVec3(0.0)))) return nullptr;
    return std::make_shared<Hull>(*hull, scale);
}

}  // namespace rf::physics
