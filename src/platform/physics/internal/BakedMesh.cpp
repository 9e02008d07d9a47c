/*
 * Cooks a mesh into collision data and caches the result on the mesh: a convex hull with its face
 * planes, or a tree over welded triangles. HullOf and TreeOf return the cached data while its
 * version matches the mesh's, and otherwise cook and store it anew. BakeMesh calls them for that
 * side effect alone, so that the cost is paid before a collider asks.
 */
#include "platform/physics/internal/BakedMesh.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/Spares.h"

namespace rf::physics {
namespace {

/// The mesh's positions where its vertices hold them, read without a copy.
StridedPoints Positions(const Mesh& mesh) {
    // A view into the mesh's own bytes, valid only while they stay put. No offset is added, so the
    // position must come first in each vertex.
    return {mesh.VertexBytes().data(), mesh.Layout().stride, mesh.VertexCount()};
}

/// The outward plane of one hull face, from Newell's sum, which a sliver of a face cannot throw off.
glm::dvec4 FacePlane(const btConvexHullComputer& hull, int face, const DVec3& inside) {
    const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[face]];
    const btConvexHullComputer::Edge* edge = first;
    DVec3 normal(0.0), sum(0.0);
    int corners = 0;
    do {
        const DVec3 a = Widen(hull.vertices[edge->getSourceVertex()]);
        const DVec3 b = Widen(hull.vertices[edge->getTargetVertex()]);
        // Over a closed loop these terms add up to a normal whose length is twice the face's area:
        // a unit square gives 2.
        normal += DVec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
        sum += a;
        ++corners;
        edge = edge->getNextEdgeOfFace();
    } while (edge != first);
    const double length = glm::length(normal);
    // A face without area has no direction; the zero plane tells CookHull to leave it out.
    if (length <= 1e-18) return glm::dvec4(0.0);
    normal /= length;
    const DVec3 center = sum / double(corners);
    // The inner point settles which way is out, so the order of the corners does not matter.
    if (glm::dot(normal, center - inside) < 0.0) normal = -normal;
    // The offset goes in w, so dot(normal, p) - w is negative for points inside.
    return {normal, glm::dot(normal, center)};
}

/// The mesh's welded points and triangles, from the points given where they fit.
WeldedMesh WeldOf(const Mesh& mesh, std::span<const uint32_t> indices, const Physics::MeshPoints* given,
                  std::vector<Bounds>* boxes) {
    if (given) {
        if (std::optional<WeldedMesh> welded =
                WeldAsGiven(Positions(mesh), indices, given->pointOf, given->firstOf, given->spacing, boxes)) {
            return std::move(*welded);
        }
    }
    // The full weld is the fallback, both without given points and when WeldAsGiven turns them
    // down.
    return Weld(Positions(mesh), indices, boxes);
}

std::shared_ptr<BakedHull> CookHull(const Mesh& mesh, const Physics::MeshPoints* given) {
    auto baked = std::make_shared<BakedHull>();
    // The version is set before any early return, so even an empty result counts as current and
    // the error below is not logged again until the mesh changes.
    baked->version = mesh.Version();
    // A hull needs points only, hence the empty index list.
    const WeldedMesh welded = WeldOf(mesh, {}, given, nullptr);
    if (!welded.finite) {
        Log::Error("[Physics] Mesh '{}' has a point that is not finite: it gets no collider.", mesh.name);
        return baked;
    }
    // Fewer than four points cannot enclose a volume.
    if (welded.points.size() < 4) return baked;
    std::vector<float> coordinates;
    coordinates.reserve(welded.points.size() * 3);
    for (const DVec3& p : welded.points) coordinates.insert(coordinates.end(), {float(p.x), float(p.y), float(p.z)});
    btConvexHullComputer hull;
    // The two zeros switch off Bullet's shrinking, so the hull keeps its full size.
    hull.compute(coordinates.data(), 3 * sizeof(float), static_cast<int>(welded.points.size()), 0.0f, 0.0f);
    DVec3 inside(0.0);
    for (int i = 0; i < hull.vertices.size(); ++i) inside += Widen(hull.vertices[i]);
    // The mean of the vertices lies within a convex hull; the floor of 1 guards against an empty
    // one.
    inside /= std::max(1, hull.vertices.size());
    for (int i = 0; i < hull.vertices.size(); ++i) baked->points.push_back(Widen(hull.vertices[i]));
    for (int face = 0; face < hull.faces.size(); ++face) {
        const glm::dvec4 plane = FacePlane(hull, face, inside);
        if (plane != glm::dvec4(0.0)) baked->planes.push_back(plane);
    }
    // A flat hull has two faces that point apart and no inside: nothing that a convex shape could stand for.
    const bool solid = baked->planes.size() >= 4 && std::ranges::all_of(baked->planes, [&](const glm::dvec4& plane) {
                           return glm::dot(DVec3(plane), inside) - plane.w < -1e-7;
                       });
    // A solid has at least four faces, and the inner point must lie clearly behind each. A hull
    // that fails keeps its points, so it is the empty plane list that marks it.
    if (!solid) baked->planes.clear();
    return baked;
}

std::shared_ptr<BakedTree> CookTree(const Mesh& mesh, const Physics::MeshPoints* given) {
    auto baked = std::make_shared<BakedTree>();
    baked->version = mesh.Version();
    // The boxes are only read while the tree is built: kept for the next cook, their pages are not touched anew.
    static auto& spares = *new Spares<std::vector<Bounds>>;  // never destroyed, so a cook at exit still finds it
    const auto boxes = spares.Take();
    // Welding fills the boxes along with the triangles, and MeshTree reads them below, so the
    // buffer must be held until then.
    WeldedMesh welded = WeldOf(mesh, mesh.Indices(), given, &*boxes);
    if (!welded.finite) {
        Log::Error("[Physics] Mesh '{}' has a point that is not finite: it gets no collider.", mesh.name);
        return baked;
    }
    baked->tree = MeshTree(std::move(welded.points), std::move(welded.triangles), *boxes);
    return baked;
}

template <class Baked>
std::shared_ptr<const Baked> Current(const std::shared_ptr<void>& slot, const Mesh& mesh) {
    // The slot is untyped and the cast unchecked, so each slot must only ever hold one type: hulls
    // in `convexShape`, trees in `concaveShape`.
    auto baked = std::static_pointer_cast<const Baked>(slot);
    return baked && baked->version == mesh.Version() ? baked : nullptr;
}

}  // namespace

std::shared_ptr<const BakedHull> HullOf(const Mesh& mesh, const Physics::MeshPoints* given) {
    // Given points are ignored when a current hull exists; they only matter to a new cook.
    if (auto baked = Current<BakedHull>(mesh.derived.convexShape, mesh)) return baked;
    auto baked = CookHull(mesh, given);
    mesh.derived.convexShape = baked;
    return baked;
}

std::shared_ptr<const BakedTree> TreeOf(const Mesh& mesh, const Physics::MeshPoints* given) {
    if (auto baked = Current<BakedTree>(mesh.derived.concaveShape, mesh)) return baked;
    auto baked = CookTree(mesh, given);
    // Replaces an outdated tree in the cache; anyone still holding the old one keeps it alive
    // through their own pointer.
    mesh.derived.concaveShape = baked;
    return baked;
}

}  // namespace rf::physics

namespace rf {

void Physics::BakeMesh(const Mesh& mesh, bool convex) {
    if (convex) {
        // The returned pointer can be dropped, since the mesh keeps its own reference.
        physics::HullOf(mesh);
    } else {
        physics::TreeOf(mesh);
    }
}

void Physics::BakeMesh(const Mesh& mesh, bool convex, const MeshPoints& points) {
    if (convex) {
        physics::HullOf(mesh, &points);
    } else {
        physics::TreeOf(mesh, &points);
    }
}

}  // namespace rf
