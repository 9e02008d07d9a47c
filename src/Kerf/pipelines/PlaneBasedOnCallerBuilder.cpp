/*
 * Picks the box face whose plane lies nearest to the caller's position and derives a forward
 * direction within that plane.
 */
#include "Kerf/pipelines/PlaneBasedOnCallerBuilder.h"

#include <cmath>

namespace rf::DestructionPipeline::PlaneBasedOnCallerBuilder {

void CalcPlane(const CallerData& callerData, const BoxTrans& t, Vec3& overrideNormal, Vec3& overrideForward) {
    const Vec3 axes[3] = {t.Right(), t.Up(), t.Fwd()};
    const float sizes[3] = {t.sizeX, t.sizeY, t.sizeZ};
    Vec3 normal(0, 1, 0);
    float best = 3.4028235e38f;
    // Distance is to the unbounded plane, from either side. On a tie the earlier face wins, in the
    // order right, up, forward, each positive first.
    for (int face = 0; face < 6; ++face) {
        const Vec3 outward = face % 2 ? -axes[face / 2] : axes[face / 2];
        const Vec3 centre = t.Center() + outward * (sizes[face / 2] * 0.5f);
        const float distance = std::fabs(Dot(outward, callerData.pos - centre));
        if (distance < best) best = distance, normal = outward;
    }
    // Up cannot serve as reference for a face that points along it, because their cross product
    // would vanish.
    const Vec3 reference = std::fabs(Dot(t.Up(), normal)) < 0.999f ? t.Up() : t.Right();
    Vec3 c = Cross(normal, reference);
    if (LengthSquared(c) < 1e-20f) c = Vec3(1, 0, 0);
    c = c / std::sqrt(LengthSquared(c));
    Vec3 forward = Cross(c, normal);
    if (LengthSquared(forward) > 1e-20f) forward = forward / std::sqrt(LengthSquared(forward));
    overrideNormal = normal;
    overrideForward = forward;
}

}  // namespace rf::DestructionPipeline::PlaneBasedOnCallerBuilder
