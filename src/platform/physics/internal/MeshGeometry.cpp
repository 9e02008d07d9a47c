/*
 * Serves one baked triangle tree at any non-zero scale, both to the caller's own ray casts and to
 * Bullet's collision. The tree itself is never scaled: queries are divided by the scale on the way
 * in, and triangles or normals are converted on the way out. MakeTriangleMesh checks the input and
 * builds the geometry, whose MakeShape gives Bullet a shape over the same shared tree.
 */
#include "platform/physics/internal/MeshGeometry.h"

#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include "platform/physics/internal/BulletMath.h"

namespace rf::physics {
namespace {

// Both corners are encapsulated afresh because a negative scale swaps them: 1 to 3 on an axis
// scaled by -2 gives -2 and -6, stored as -6 to -2.
Bounds Scaled(const Bounds& bounds, const DVec3& scale) {
    Bounds scaled = Bounds::Empty();
    scaled.Encapsulate(Vec3(DVec3(bounds.min) * scale));
    scaled.Encapsulate(Vec3(DVec3(bounds.max) * scale));
    return scaled;
}

/// Hands Bullet the tree's triangles, scaled, so that the simulation and the rays share one tree.
class TreeShape final : public btConcaveShape {
public:
    TreeShape(std::shared_ptr<const BakedTree> baked, const DVec3& scale) : _baked(std::move(baked)), _scale(scale) {
        // Not CUSTOM_CONCAVE_SHAPE_TYPE: Bullet gives that number to its signed-distance shapes too, and its
        // convex-concave collision then reads this shape as one of those, so that nothing collided with a mesh.
        m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
        _bounds = Scaled(_baked->tree.LocalBounds(), scale);
        setMargin(shapeMargin);
    }

    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override {
        // The margin joins the half size before the rotation. The absolute basis then gives the
        // box's reach along each world axis: half sizes 1, 1 turned 45 degrees about z reach 1.41
        // in x and y.
        const Vec3 half = _bounds.Extents() + getMargin();
        const btMatrix3x3 basis = t.getBasis().absolute();
        const btVector3 center = t(ToBullet(_bounds.Center()));
        const btVector3 reach(basis[0].dot(ToBullet(half)), basis[1].dot(ToBullet(half)), basis[2].dot(ToBullet(half)));
        aabbMin = center - reach;
        aabbMax = center + reach;
    }

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override {
        Bounds box = Bounds::Empty();
        box.Encapsulate(Vec3(Widen(aabbMin) / _scale));
        box.Encapsulate(Vec3(Widen(aabbMax) / _scale));
        const MeshTree& tree = _baked->tree;
        tree.ForEachTriangle(box, [&](int triangle) {
            const auto corners = tree.Corners(triangle);
            btVector3 points[3] = {ToBullet(corners[0] * _scale), ToBullet(corners[1] * _scale),
                                   ToBullet(corners[2] * _scale)};
            // `points` lives on the stack, so the corners are good for the length of this call.
            // The index passed is the triangle's place in the source mesh, not in the tree.
            callback->processTriangle(points, 0, tree.Original(triangle));
        });
    }

    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    void setLocalScaling(const btVector3&) override {}
    // Reports one because the scale is already in the corners that processAllTriangles hands out.
    const btVector3& getLocalScaling() const override { return _unit; }
    const char* getName() const override { return "TreeShape"; }

private:
    std::shared_ptr<const BakedTree> _baked;
    DVec3 _scale;
    Bounds _bounds;
    btVector3 _unit{1, 1, 1};
};

class TriangleMesh final : public Geometry {
public:
    TriangleMesh(std::shared_ptr<const BakedTree> baked, const DVec3& scale)
        : _baked(std::move(baked)), _scale(scale), _bounds(Scaled(_baked->tree.LocalBounds(), scale)) {}

    std::optional<LocalHit> Ray(const DVec3& origin, const DVec3& direction, double maxDistance) const override {
        // The divided direction must not be normalised again. At scale 2, direction 1 becomes 0.5,
        // so a face at 3 in the tree is met at distance 6, its scaled place.
        auto hit = _baked->tree.Ray(origin / _scale, direction / _scale, maxDistance);
        // Normals divide by the scale where points multiply, which keeps them perpendicular to a
        // face stretched unevenly.
        if (hit) hit->normal = glm::normalize(hit->normal / _scale);
        return hit;
    }
    bool Contains(const DVec3&) const override { return false; }
    Bounds LocalBounds() const override { return _bounds; }
    std::unique_ptr<btCollisionShape> MakeShape() const override { return std::make_unique<TreeShape>(_baked, _scale); }
    bool IsConcave() const override { return true; }

private:
    // Must stay declared before `_bounds`, whose initialiser reads the tree through it after the
    // parameter has been moved from.
    std::shared_ptr<const BakedTree> _baked;
    DVec3 _scale;
    Bounds _bounds;
};

}  // namespace

std::shared_ptr<const Geometry> MakeTriangleMesh(std::shared_ptr<const BakedTree> tree, const DVec3& scale) {
    // A zero on any axis is refused since queries divide by the scale; negative factors pass.
    if (!tree || tree->tree.IsEmpty() || glm::any(glm::equal(scale, DVec3(0.0)))) return nullptr;
    return std::make_shared<TriangleMesh>(std::move(tree), scale);
}

}  // namespace rf::physics
