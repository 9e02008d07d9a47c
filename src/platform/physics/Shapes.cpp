/*
 * Holds the dimensions of the colliders and turns them into physics geometry for a given scale.
 * Setters of sizes and centres refuse values that are not finite, and every setter ends in
 * ShapeChanged, without which the old geometry would stay in use. Box, sphere and capsule work the
 * scale into their dimensions, while mesh and terrain pass it along with shared data.
 */
#include "platform/core/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/internal/MeshGeometry.h"
#include "platform/physics/internal/State.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

using physics::DVec3;

DVec3 Absolute(const Vec3& scale) {
    return glm::abs(DVec3(scale));
}

}  // namespace

void BoxCollider::SetCenter(const Vec3& center) {
    if (!physics::Accepts(IsFinite(center), "box centre", Owner())) return;
    _center = center;
    ShapeChanged();
}
void BoxCollider::SetSize(const Vec3& size) {
    if (!physics::Accepts(IsFinite(size), "box size", Owner())) return;
    // A negative size describes the same box, so only its magnitude is kept.
    _size = glm::abs(size);
    ShapeChanged();
}
std::shared_ptr<const physics::Geometry> BoxCollider::MakeGeometry(const Vec3& scale) const {
    // The centre takes the signed scale, so a mirrored object moves it to the other side; the half
    // extents take the magnitude. On one axis, centre 1 and size 2 at scale -3 give centre -3 and
    // half extent 3.
    return physics::MakeBox(DVec3(_center) * DVec3(scale), DVec3(_size) * Absolute(scale) * 0.5);
}

void SphereCollider::SetCenter(const Vec3& center) {
    if (!physics::Accepts(IsFinite(center), "sphere centre", Owner())) return;
    _center = center;
    ShapeChanged();
}
void SphereCollider::SetRadius(float radius) {
    if (!physics::Accepts(std::isfinite(radius), "sphere radius", Owner())) return;
    _radius = std::abs(radius);
    ShapeChanged();
}
std::shared_ptr<const physics::Geometry> SphereCollider::MakeGeometry(const Vec3& scale) const {
    // A sphere stays round under uneven scale by following the largest axis: radius 0.5 at (1, 2,
    // -3) becomes 1.5.
    return physics::MakeSphere(DVec3(_center) * DVec3(scale), _radius * MaxComponent(glm::abs(scale)));
}

void CapsuleCollider::SetCenter(const Vec3& center) {
    if (!physics::Accepts(IsFinite(center), "capsule centre", Owner())) return;
    _center = center;
    ShapeChanged();
}
void CapsuleCollider::SetRadius(float radius) {
    if (!physics::Accepts(std::isfinite(radius), "capsule radius", Owner())) return;
    _radius = std::abs(radius);
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
    if (!physics::Accepts(std::isfinite(height), "capsule height", Owner())) return;
    _height = std::abs(height);
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int direction) {
    // The direction indexes x, y or z in MakeGeometry, so it must stay within 0 to 2; 5 becomes 2.
    _direction = Clamp(direction, 0, 2);
    ShapeChanged();
}
std::shared_ptr<const physics::Geometry> CapsuleCollider::MakeGeometry(const Vec3& scale) const {
    const Vec3 size = glm::abs(scale);
    const float along = size[_direction];
    // The two axes across the capsule, wrapped by the modulo: for y they are z and x. The larger
    // one sets the radius.
    const float across = std::max(size[(_direction + 1) % 3], size[(_direction + 2) % 3]);
    const double radius = _radius * across;
    // The height includes both caps, so this is half of the straight part alone: height 2 and
    // radius 0.5 leave 0.5. A height below the diameter gives 0, which leaves a sphere.
    const double half = std::max(0.0, _height * along * 0.5 - radius);
    return physics::MakeCapsule(DVec3(_center) * DVec3(scale), radius, half, _direction);
}

void MeshCollider::SetMesh(MeshPtr mesh) {
    _mesh = std::move(mesh);
    ShapeChanged();
}
void MeshCollider::SetConvex(bool convex) {
    _convex = convex;
    ShapeChanged();
}
std::shared_ptr<const physics::Geometry> MeshCollider::MakeGeometry(const Vec3& scale) const {
    // A collider without a mesh is allowed and simply has no geometry.
    if (!_mesh) return nullptr;
    // The baked hull or tree is cached on the mesh without scale, so colliders of different scales
    // share one.
    if (_convex) return physics::MakeHull(physics::HullOf(*_mesh), DVec3(scale));
    return physics::MakeTriangleMesh(physics::TreeOf(*_mesh), DVec3(scale));
}

void TerrainCollider::SetData(std::shared_ptr<const TerrainData> data) {
    _data = std::move(data);
    ShapeChanged();
}
std::shared_ptr<const physics::Geometry> TerrainCollider::MakeGeometry(const Vec3& scale) const {
    return physics::MakeTerrain(_data, DVec3(scale));
}

}  // namespace rf
