/*
 * Builds camera-facing ribbons for lines and trails. LineRenderer takes its points from a list
 * that others set, while TrailRenderer records its object's path in OnUpdate and drops points as
 * they age. Both pass their points to BuildRibbon in PrepareMesh, which rewrites the renderer's
 * own mesh for the given view, so a returned mesh holds only until the next call.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

// The ribbon reaches half its width to either side of the points, hence the padding.
Bounds Around(std::span<const Vec3> points, float width) {
    Bounds bounds = Bounds::Empty();
    for (const Vec3& point : points) bounds.Encapsulate(point);
    return points.empty() ? Bounds() : bounds.Padded(width * 0.5f);
}

}  // namespace

void BuildRibbon(Mesh& mesh, std::span<const Vec3> points, const Vec3& eye, const std::function<float(float)>& width,
                 const std::function<Color(float)>& color) {
    std::vector<StandardVertex> vertices;
    std::vector<uint32_t> indices;
    const size_t count = points.size();
    // Fewer than two points make an empty mesh, and the division by count - 1 below is never by
    // zero.
    for (size_t i = 0; i < count && count >= 2; ++i) {
        // The direction runs from the previous point to the next, which smooths corners; the two
        // ends use their only neighbour.
        const Vec3 tangent = Normalized(points[std::min(i + 1, count - 1)] - points[i > 0 ? i - 1 : 0]);
        Vec3 side = Normalized(Cross(tangent, eye - points[i]));
        // Looking straight along the line leaves no sideways direction, so any perpendicular one
        // serves to keep the ribbon's width.
        if (NearlyZero(side)) side = Perpendicular(tangent);
        const float t = float(i) / float(count - 1);
        const Vec3 half = side * (width(t) * 0.5f);
        const Color32 packed = Color32::From(color(t));
        vertices.push_back({points[i] - half, Normalized(eye - points[i]), {t, 0.0f}, packed});
        vertices.push_back({points[i] + half, Normalized(eye - points[i]), {t, 1.0f}, packed});
        if (i == 0) continue;
        // Each point after the first closes a quad with the pair before it: at i = 1, b is 2 and
        // the triangles are 0, 1, 2 and 2, 1, 3.
        const uint32_t b = uint32_t(i * 2);
        for (const uint32_t index : {b - 2, b - 1, b, b, b - 1, b + 1}) indices.push_back(index);
    }
    const Bounds bounds = Around(points, std::max(width(0.0f), width(1.0f)));
    mesh.Set(std::move(vertices), std::move(indices), &bounds);
}

Bounds LineRenderer::WorldBounds() const {
    const Bounds local = Around(positions, std::max({WidthAt(0.0f), WidthAt(0.5f), WidthAt(1.0f)}));
    return useWorldSpace ? local : local.Transformed(Owner().LocalToWorld());
}

const Mesh* LineRenderer::PrepareMesh(const CameraView& view, Mat4& localToWorld) {
    if (positions.size() < 2) return nullptr;
    std::vector<Vec3> points = positions;
    // Repeating the first point closes the loop: four positions become five points and four quads.
    if (loop) points.push_back(points.front());
    localToWorld = useWorldSpace ? Mat4(1.0f) : Owner().LocalToWorld();
    // The eye must be in the same space as the points, or the ribbon would turn the wrong way.
    const Vec3 eye = useWorldSpace ? view.position : Owner().InverseTransformPoint(view.position);
    BuildRibbon(
        *_mesh, points, eye, [this](float t) { return WidthAt(t); },
        [this](float t) { return startColor * (1.0f - t) + endColor * t; });
    return _mesh.get();
}

float LineRenderer::WidthAt(float t) const {
    return widthCurve.keys.empty() ? glm::mix(startWidth, endWidth, t) : widthCurve.Evaluate(t) * widthMultiplier;
}

// Points are added in order of time, so the expired ones are at the front. They are dropped even
// when not emitting, so that a stopped trail still shrinks away.
void TrailRenderer::OnUpdate() {
    const float now = Time::Now();
    while (!_points.empty() && now - _points.front().born > time) _points.pop_front();
    if (!emitting) return;
    const Vec3 here = Owner().Position();
    if (_points.empty() || Distance(_points.back().position, here) >= minVertexDistance) {
        _points.push_back({here, now});
    }
}

Bounds TrailRenderer::WorldBounds() const {
    Bounds bounds = Bounds::Empty();
    for (const Point& point : _points) bounds.Encapsulate(point.position);
    // The ribbon starts at the object itself, which may have moved on since the last recorded
    // point.
    bounds.Encapsulate(Owner().Position());
    return bounds.Padded(std::max(startWidth, endWidth));
}

const Mesh* TrailRenderer::PrepareMesh(const CameraView& view, Mat4& localToWorld) {
    if (_points.empty()) return nullptr;
    // Newest first, so that the trail starts at the object.
    std::vector<Vec3> points{Owner().Position()};
    for (auto point = _points.rbegin(); point != _points.rend(); ++point) points.push_back(point->position);
    if (points.size() < 2) return nullptr;
    // Recorded positions are already in world space.
    localToWorld = Mat4(1.0f);
    BuildRibbon(
        *_mesh, points, view.position, [this](float t) { return glm::mix(startWidth, endWidth, t); },
        [this](float t) { return startColor * (1.0f - t) + endColor * t; });
    return _mesh.get();
}

}  // namespace rf
