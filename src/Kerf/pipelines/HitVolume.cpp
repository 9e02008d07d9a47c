/*
 * Tests points and lattice boxes against a sphere or a rotated box. Points in box mode go through
 * Local into the hit box's own frame, where each axis is compared alone. A NaN makes a point
 * neither far outside nor inside.
 */
#include "Kerf/pipelines/HitVolume.h"

#include <cmath>

namespace rf::DestructionPipeline {

HitVolume HitVolume::Of(const CallerData& c) {
    HitVolume v;
    v.hit = c.pos;
    v.boxMode = c.boxMode;
    // The root of the square drops the sign of a negative radius.
    v.radius = c.boxMode ? 0.0f : std::sqrt(c.radius * c.radius);
    v.iq = {c.boxIRotX, c.boxIRotY, c.boxIRotZ, c.boxIRotW};
    v.half = Vec3(c.boxBoundsX * 0.5f, c.boxBoundsY * 0.5f, c.boxBoundsZ * 0.5f);
    return v;
}

// Rotates by the unit quaternion iq without a matrix: t is twice the cross product of its vector
// part and v, and the result is v + w t plus the cross product with t.
Vec3 HitVolume::Local(const Vec3& q) const {
    const Vec3 v = q - hit;
    const Vec3 t(v.z * (2 * iq.y) - v.y * (2 * iq.z), v.x * (2 * iq.z) - v.z * (2 * iq.x),
                 v.y * (2 * iq.x) - v.x * (2 * iq.y));
    return {(v.x + t.x * iq.w) + (t.z * iq.y - t.y * iq.z), (v.y + t.y * iq.w) + (t.x * iq.z - t.z * iq.x),
            (v.z + t.z * iq.w) + (t.y * iq.x - t.x * iq.y)};
}

bool HitVolume::FarOutside(const Vec3& p, float slack) const {
    if (!boxMode) return DistanceSq(p) > (slack + radius) * (slack + radius);
    const Vec3 l = Local(p);
    for (int a = 0; a < 3; ++a) {
        const float n = l[a] / half[a], s = slack / half[a];
        if (n > s + 1 || n < -1 - s) return true;
    }
    return false;
}

bool HitVolume::FullyInside(const Vec3& p, float slack) const {
    if (!boxMode) {
        const float g = radius - slack;
        // Without g > 0, radius 1 and slack 3 would give g -2 and accept points up to 2 away.
        return g > 0 && DistanceSq(p) <= g * g;
    }
    const Vec3 l = Local(p);
    for (int a = 0; a < 3; ++a) {
        const float n = l[a] / half[a], s = slack / half[a];
        if (!(n <= 1 - s && n >= s - 1)) return false;
    }
    return true;
}

bool HitVolume::AllCornersInside(const Vec3& centre, const Vec3& extent, const BoxTrans& t) const {
    for (int corner = 0; corner < 8; ++corner) {
        // Sphere and box are both convex, so eight corners inside prove that the whole lattice box
        // is.
        const Vec3 sign((corner & 4) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 1) ? 1.0f : -1.0f);
        const Vec3 world = t.LatticeToWorld(centre + sign * extent);
        if (!boxMode) {
            if (!(DistanceSq(world) <= radius * radius)) return false;
            continue;
        }
        const Vec3 l = Local(world);
        for (int a = 0; a < 3; ++a) {
            const float n = l[a] * (1 / half[a]);
            if (!(n >= -1 && n <= 1)) return false;
        }
    }
    return true;
}

}  // namespace rf::DestructionPipeline
