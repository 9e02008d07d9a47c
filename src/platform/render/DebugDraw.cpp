/*
 * Collects coloured line segments and draws them all as one mesh of index pairs. Rays, boxes and
 * spheres are broken down into calls of Line, so its check and its expiry time apply to them as
 * well. Render rebuilds the mesh from the segments still held, and EndFrame then drops the expired
 * ones. Render has to come first in a frame, or lines of duration 0 would go before they were
 * seen.
 */
#include "platform/render/DebugDraw.h"

#include "platform/core/Static.h"
#include "platform/core/Time.h"
#include "platform/math/Rotation.h"
#include "platform/render/RenderFrame.h"

namespace rf {
namespace {

struct Segment {
    Vec3 from;
    Vec3 to;
    Color32 color;
    float until;
};

struct Lines {
    std::vector<Segment> segments;
    MeshPtr mesh = std::make_shared<Mesh>();
    MaterialPtr material;
    std::vector<StandardVertex> vertices;
    std::vector<uint32_t> indices;
};

Static<Lines> lines;

}  // namespace

void DebugDraw::Line(const Vec3& from, const Vec3& to, const Color& color, float duration) {
    // A NaN or infinite end point drops the whole line.
    if (!IsFinite(from) || !IsFinite(to)) return;
    // Expiry is in unscaled time, so changing the game's time scale doesn't change how long a line
    // stays. A negative duration counts as 0.
    lines->segments.push_back({from, to, Color32::From(color), Time::UnscaledNow() + std::max(duration, 0.0f)});
}

void DebugDraw::Ray(const Vec3& origin, const Vec3& direction, const Color& color, float duration) {
    Line(origin, origin + direction, color, duration);
}

void DebugDraw::Box(const Vec3& center, const Vec3& size, const Quat& rotation, const Color& color, float duration) {
    const auto corner = [&](int i) {
        // The three low bits of i choose the side on x, y and z: corner 5 (binary 101) is at (0.5,
        // -0.5, 0.5) times the size, before rotation.
        const Vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        return center + rotation * (sign * size);
    };
    for (int i = 0; i < 8; ++i) {
        for (const int bit : {1, 2, 4}) {
            // Two corners share an edge when their numbers differ in one bit. Starting only from
            // the corner where that bit is clear gives each of the 12 edges once: corner 0 draws
            // to 1, 2 and 4, corner 7 draws none.
            if (!(i & bit)) Line(corner(i), corner(i | bit), color, duration);
        }
    }
}

void DebugDraw::Box(const Bounds& bounds, const Color& color, float duration) {
    Box(bounds.Center(), bounds.Size(), Quat(), color, duration);
}

void DebugDraw::Sphere(const Vec3& center, float radius, const Color& color, float duration) {
    constexpr int steps = 24;
    for (int axisIndex = 0; axisIndex < 3; ++axisIndex) {
        for (int i = 0; i < steps; ++i) {
            // Each circle lies in the plane of the two axes after axisIndex, wrapping round: 0
            // gives y and z, 2 gives x and y. Steps are 15 degrees apart, and point(24) comes back
            // to point(0) to close the circle.
            const auto point = [&](int step) {
                const float angle = float(step) / steps * 2.0f * pi;
                Vec3 offset(0.0f);
                offset[(axisIndex + 1) % 3] = std::cos(angle) * radius;
                offset[(axisIndex + 2) % 3] = std::sin(angle) * radius;
                return center + offset;
            };
            Line(point(i), point(i + 1), color, duration);
        }
    }
}

size_t DebugDraw::LineCount() {
    return lines->segments.size();
}

void DebugDraw::Render(RenderFrame& frame) {
    Lines& all = lines;
    if (all.segments.empty()) return;
    if (!all.material) all.material = Material::Create("Hidden/Rubblefield/Lines");
    // The last Render moved both vectors into the mesh, which leaves their contents unspecified,
    // so they are cleared before being filled again.
    all.vertices.clear();
    all.indices.clear();
    for (const Segment& segment : all.segments) {
        for (const Vec3& point : {segment.from, segment.to}) {
            all.indices.push_back(uint32_t(all.vertices.size()));
            all.vertices.push_back({point, axis::up, {}, segment.color});
        }
    }
    // Passed to the mesh as its bounds, whatever the segments really span.
    const Bounds everywhere{Vec3(-infinity), Vec3(infinity)};
    all.mesh->Set(std::move(all.vertices), std::move(all.indices), &everywhere);
    DrawItem item;
    item.mesh = all.mesh.get();
    item.material = all.material.get();
    item.lines = true;
    frame.Draw(item, 0);
}

void DebugDraw::EndFrame() {
    const float now = Time::UnscaledNow();
    std::erase_if(lines->segments, [now](const Segment& segment) { return segment.until <= now; });
}

}  // namespace rf
