/*
 * Decides whether cuboids, spheres, points and segments meet, using arithmetic on its arguments
 * alone. The overlap overloads unpack their arguments down to a raw function, which first compares
 * bounding spheres and then looks for a separating axis. The sphere, point, segment and
 * containment tests instead turn the other shape into the cuboid's own frame, where the cuboid is
 * centred on the origin and aligned with the axes. Sizes come in full and are halved before use.
 * Only the raw sphere test scales its quaternion to unit length; the others use it as given, so it
 * must already be a unit one to act as a pure rotation.
 */
#include "Kerf/pipelines/BoxCollisionUtil.h"

#include <array>
#include <cmath>

namespace rf::BoxCollisionUtil {
namespace {

// Serves both as padding in the axis test and as the least squared length of a usable quaternion.
constexpr float epsilon = 1e-6f;

using Axes = std::array<Vec3, 3>;

/// The columns of the rotation matrix of an unnormalised quaternion.
Axes AxesOf(float x, float y, float z, float w) {
    // Each column is where a local axis points in the world. A quarter turn about y, (0, 0.7071,
    // 0, 0.7071), sends x to (0, 0, -1). The formula assumes unit length and does not divide by
    // it.
    return {Vec3(1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w)),
            Vec3(2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w)),
            Vec3(2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y))};
}

/// The fifteen axes of the separating-axis test; `d` runs from A's centre to B's.
bool SeparatingAxisOverlap(const Vec3& d, const Axes& a, const Vec3& hA, const Axes& b, const Vec3& hB) {
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Row i, column j is the cosine between axis i of A and axis j of B, which expresses B
            // in A's frame; all fifteen tests reuse it.
            r[i][j] = Dot(a[i], b[j]);
            // When two edges are nearly parallel their cross product is almost zero, and rounding
            // alone could then report a gap. The padding tips such cases towards overlap.
            absR[i][j] = std::fabs(r[i][j]) + epsilon;
        }
    }
    const float t[3] = {Dot(d, a[0]), Dot(d, a[1]), Dot(d, a[2])};
    for (int i = 0; i < 3; ++i) {
        // A's face axes: the boxes are apart if the centre distance exceeds both reaches added
        // together. Aligned unit cubes 1.2 apart on x give 1.2 > 0.5 + 0.5 and are separate; at
        // 1.0 they touch and pass.
        if (std::fabs(t[i]) > hA[i] + hB[0] * absR[i][0] + hB[1] * absR[i][1] + hB[2] * absR[i][2]) return false;
    }
    for (int j = 0; j < 3; ++j) {
        // B's face axes, with the roles swapped: absR is now read down a column.
        if (std::fabs(Dot(d, b[j])) > hB[j] + hA[0] * absR[0][j] + hA[1] * absR[1][j] + hA[2] * absR[2][j]) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The nine edge axes, a[i] × b[j]. The cross product is expanded into terms already at
            // hand, and hA[i] and hB[j] drop out because the axis is perpendicular to both edges.
            // It is not normalised, which is harmless as both sides scale alike.
            const float left = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            const float right =
                hA[i1] * absR[i2][j] + hA[i2] * absR[i1][j] + hB[j1] * absR[i][j2] + hB[j2] * absR[i][j1];
            if (left > right) return false;
        }
    }
    // For two convex boxes, no gap on these fifteen axes means that they overlap.
    return true;
}

// A cheap rejection by bounding spheres, in squares to spare a root. Unit cubes reach 0.866 each,
// 1.732 together, so centres 2 apart give 4 > 3 and are far. A false result settles nothing; the
// axis test must follow.
bool FarApart(const Vec3& d, const Vec3& hA, const Vec3& hB) {
    const float reach = Length(hA) + Length(hB);
    return LengthSquared(d) > reach * reach;
}

/// Rotates v by the unit quaternion q, using v' = v + w·t + q×t with t = 2·(q×v).
Vec3 Rotate(const Vec3& q, float w, const Vec3& v) {
    // Here q is just the vector part. For a quarter turn about z and v = (1, 0, 0), t is (0,
    // 1.414, 0) and the result (0, 1, 0). Negating q while keeping w gives the inverse turn, which
    // callers use to go from world to box frame.
    const Vec3 t = 2.0f * Cross(q, v);
    return v + w * t + Cross(q, t);
}

bool SphereAgainstLocalBox(const Vec3& local, float radius, const Vec3& size) {
    const Vec3 half = size * 0.5f;
    // The nearest point of the box to the sphere's centre. A centre inside is its own nearest
    // point, so the distance is 0. The clamp needs half to be non-negative, which both callers
    // ensure by rejecting sizes that are not positive.
    const Vec3 closest = glm::clamp(local, -half, half);
    return LengthSquared(local - closest) <= radius * radius;
}

}  // namespace

bool CheckSATOverlapRaw(float pAx, float pAy, float pAz, float qAx, float qAy, float qAz, float qAw, float sAx,
                        float sAy, float sAz, float pBx, float pBy, float pBz, float qBx, float qBy, float qBz,
                        float qBw, float sBx, float sBy, float sBz) {
    const Vec3 hA = Vec3(sAx, sAy, sAz) * 0.5f, hB = Vec3(sBx, sBy, sBz) * 0.5f;
    const Vec3 d = Vec3(pBx, pBy, pBz) - Vec3(pAx, pAy, pAz);
    // Done before the rotation matrices are built, so distant pairs cost little.
    if (FarApart(d, hA, hB)) return false;
    return SeparatingAxisOverlap(d, AxesOf(qAx, qAy, qAz, qAw), hA, AxesOf(qBx, qBy, qBz, qBw), hB);
}

bool CheckSATOverlapRawBIdentity(float pAx, float pAy, float pAz, float qAx, float qAy, float qAz, float qAw, float sAx,
                                 float sAy, float sAz, float pBx, float pBy, float pBz, float sBx, float sBy,
                                 float sBz) {
    const Vec3 hA = Vec3(sAx, sAy, sAz) * 0.5f, hB = Vec3(sBx, sBy, sBz) * 0.5f;
    const Vec3 d = Vec3(pBx, pBy, pBz) - Vec3(pAx, pAy, pAz);
    if (FarApart(d, hA, hB)) return false;
    // The world axes take the place of B's columns, in the x, y, z order by which hB is indexed.
    return SeparatingAxisOverlap(d, AxesOf(qAx, qAy, qAz, qAw), hA, {axis::right, axis::up, axis::forward}, hB);
}

bool IsSphereIntersectingCuboidRaw(float sphereCenterX, float sphereCenterY, float sphereCenterZ, float sphereRadius,
                                   float cuboidPositionX, float cuboidPositionY, float cuboidPositionZ,
                                   float cuboidRotationX, float cuboidRotationY, float cuboidRotationZ,
                                   float cuboidRotationW, float cuboidScaleX, float cuboidScaleY, float cuboidScaleZ) {
    const float n2 = cuboidRotationX * cuboidRotationX + cuboidRotationY * cuboidRotationY +
                     cuboidRotationZ * cuboidRotationZ + cuboidRotationW * cuboidRotationW;
    // Keeps the division by the length below away from zero.
    if (n2 < epsilon) return false;
    if (cuboidScaleX <= 0 || cuboidScaleY <= 0 || cuboidScaleZ <= 0) return false;
    // Scales all four components: (0, 0, 0, 2) has n2 = 4 and inv = 0.5, which gives the identity.
    const float inv = 1.0f / std::sqrt(n2);
    const Vec3 conjugate = -Vec3(cuboidRotationX, cuboidRotationY, cuboidRotationZ) * inv;
    const Vec3 offset =
        Vec3(sphereCenterX, sphereCenterY, sphereCenterZ) - Vec3(cuboidPositionX, cuboidPositionY, cuboidPositionZ);
    return SphereAgainstLocalBox(Rotate(conjugate, cuboidRotationW * inv, offset), sphereRadius,
                                 Vec3(cuboidScaleX, cuboidScaleY, cuboidScaleZ));
}

bool IsSphereIntersectingCuboidRawIdentity(float sphereCenterX, float sphereCenterY, float sphereCenterZ,
                                           float sphereRadius, float cuboidPositionX, float cuboidPositionY,
                                           float cuboidPositionZ, float cuboidScaleX, float cuboidScaleY,
                                           float cuboidScaleZ) {
    if (cuboidScaleX <= 0 || cuboidScaleY <= 0 || cuboidScaleZ <= 0) return false;
    // Without a rotation the offset from the centre is already in the box's frame.
    const Vec3 local =
        Vec3(sphereCenterX, sphereCenterY, sphereCenterZ) - Vec3(cuboidPositionX, cuboidPositionY, cuboidPositionZ);
    return SphereAgainstLocalBox(local, sphereRadius, Vec3(cuboidScaleX, cuboidScaleY, cuboidScaleZ));
}

// The other overloads all end up here, so a change to the forwarding affects every one of them.
bool CheckSATOverlap(const Vec3& posA, const Vec4& rotA, const Vec3& sizeA, const Vec3& posB, const Vec4& rotB,
                     const Vec3& sizeB) {
    return CheckSATOverlapRaw(posA.x, posA.y, posA.z, rotA.x, rotA.y, rotA.z, rotA.w, sizeA.x, sizeA.y, sizeA.z, posB.x,
                              posB.y, posB.z, rotB.x, rotB.y, rotB.z, rotB.w, sizeB.x, sizeB.y, sizeB.z);
}
bool CheckSATOverlap(const Vec3& posA, const Vec4& rotA, const Vec3& sizeA, const Vec3& posB, const Vec4& rotB,
                     float sizeBX, float sizeBY, float sizeBZ) {
    return CheckSATOverlap(posA, rotA, sizeA, posB, rotB, Vec3(sizeBX, sizeBY, sizeBZ));
}
bool CheckSATOverlap(const Vec3& posA, float rotAX, float rotAY, float rotAZ, float rotAW, const Vec3& sizeA,
                     const Vec3& posB, float rotBX, float rotBY, float rotBZ, float rotBW, const Vec3& sizeB) {
    return CheckSATOverlap(posA, Vec4(rotAX, rotAY, rotAZ, rotAW), sizeA, posB, Vec4(rotBX, rotBY, rotBZ, rotBW),
                           sizeB);
}
bool CheckSATOverlap(const Vec3& posA, const Quat& rotA, const Vec3& sizeA, const Vec3& posB, float rotBX, float rotBY,
                     float rotBZ, float rotBW, const Vec3& sizeB) {
    // Components are read by name, so the order in which Quat stores them does not matter.
    return CheckSATOverlap(posA, rotA.x, rotA.y, rotA.z, rotA.w, sizeA, posB, rotBX, rotBY, rotBZ, rotBW, sizeB);
}
bool CheckSATOverlap(const Vec3& posA, const Quat& rotA, const Vec3& sizeA, const Vec3& posB, const Quat& rotB,
                     const Vec3& sizeB) {
    return CheckSATOverlap(posA, rotA, sizeA, posB, rotB.x, rotB.y, rotB.z, rotB.w, sizeB);
}
bool IsSphereIntersectingCuboid(const Vec3& sphereCenter, float sphereRadius, const Vec3& cuboidPosition,
                                float cuboidRotationX, float cuboidRotationY, float cuboidRotationZ,
                                float cuboidRotationW, const Vec3& cuboidSize) {
    return IsSphereIntersectingCuboidRaw(sphereCenter.x, sphereCenter.y, sphereCenter.z, sphereRadius, cuboidPosition.x,
                                         cuboidPosition.y, cuboidPosition.z, cuboidRotationX, cuboidRotationY,
                                         cuboidRotationZ, cuboidRotationW, cuboidSize.x, cuboidSize.y, cuboidSize.z);
}
bool IsSphereIntersectingCuboid(const Vec3& sphereCenter, float sphereRadius, const Vec3& cuboidPosition,
                                const Vec4& cuboidRotation, const Vec3& cuboidSize) {
    return IsSphereIntersectingCuboid(sphereCenter, sphereRadius, cuboidPosition, cuboidRotation.x, cuboidRotation.y,
                                      cuboidRotation.z, cuboidRotation.w, cuboidSize);
}

bool BroadDiagRadiusCheck(const Vec3& posA, const Vec3& sizeA, const Vec3& posB, const Vec3& sizeB) {
    // Half the diagonal: size (2, 2, 2) gives sqrt(0.25 · 12) = 1.732. No rotation is needed, as
    // this sphere encloses the box however it is turned. Hence false rules out an overlap, while
    // true only allows one.
    const float rA = std::sqrt(0.25f * LengthSquared(sizeA)), rB = std::sqrt(0.25f * LengthSquared(sizeB));
    return LengthSquared(posA - posB) <= (rA + rB) * (rA + rB);
}

Vec3 RotateVectorByQuaternion(const Vec3& v, const Vec4& q) {
    return Rotate(Vec3(q), q.w, v);
}

bool IsPointInsideCuboid(const Vec3& point, const Vec3& cuboidPos, const Vec4& cuboidRot, const Vec3& cuboidScale) {
    const Vec3 local = Rotate(-Vec3(cuboidRot), cuboidRot.w, point - cuboidPos);
    for (int a = 0; a < 3; ++a) {
        // Written as a negated comparison so that NaN counts as outside. With a size of 0 the
        // quotient is infinite or NaN, and no point is inside.
        if (!(std::fabs(local[a]) / (cuboidScale[a] / 2) <= 1)) return false;
    }
    return true;
}

bool RayIntersectsCuboid(const Vec3& cuboidPos, const Quat& cuboidRot, const Vec3& cuboidSize, const Vec3& rayStart,
                         const Vec3& rayEnd) {
    const Vec4 conjugate(-cuboidRot.x, -cuboidRot.y, -cuboidRot.z, cuboidRot.w);
    const Vec3 start = RotateVectorByQuaternion(rayStart - cuboidPos, conjugate);
    // Not normalised: t = 0 is the start of the segment and t = 1 its end, which is why the
    // interval below begins as 0 to 1.
    const Vec3 dir = RotateVectorByQuaternion(rayEnd - cuboidPos, conjugate) - start;
    float tMin = 0, tMax = 1;
    for (int a = 0; a < 3; ++a) {
        const float half = cuboidSize[a] / 2;
        // Nearly parallel to this pair of faces, so dividing would be meaningless; the start alone
        // tells whether the segment lies between them.
        if (std::fabs(dir[a]) < 1e-8f) {
            if (start[a] < -half || start[a] > half) return false;
            continue;
        }
        const float t1 = (-half - start[a]) / dir[a], t2 = (half - start[a]) / dir[a];
        // The interval shrinks to the part between all the face pairs so far; min and max sort
        // entry from exit for either direction. For size 2 and a segment from x = -3 to 3, it
        // becomes 1/3 to 2/3, a hit. Ending at x = -2 instead, entry would be at t = 2, beyond 1,
        // a miss.
        tMin = std::max(tMin, std::min(t1, t2));
        tMax = std::min(tMax, std::max(t1, t2));
        if (tMin > tMax) return false;
    }
    return true;
}

int IsCuboidFullyWithinCuboid(const Vec3& posA, const Vec4& rotA, const Vec3& sizeA, const Vec3& posB, const Vec4& rotB,
                              const Vec3& sizeB) {
    const Axes a = AxesOf(rotA.x, rotA.y, rotA.z, rotA.w);
    const Vec3 hA = sizeA * 0.5f, hB = sizeB * 0.5f;
    // Boxes are convex, so A lies within B once its eight corners do. The three bits of the
    // counter choose the signs: corner 5, binary 101, is (1, -1, 1).
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign((corner & 4) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 1) ? 1 : -1);
        const Vec3 world = posA + a[0] * (sign.x * hA.x) + a[1] * (sign.y * hA.y) + a[2] * (sign.z * hA.z);
        // Dividing by the half size turns B into the cube from -1 to 1. A size of 0 in B gives
        // infinity or NaN, which the negated test below rejects.
        const Vec3 local = Rotate(-Vec3(rotB), rotB.w, world - posB) / hB;
        for (int k = 0; k < 3; ++k) {
            if (!(local[k] >= -1 && local[k] <= 1)) return 0;
        }
    }
    return 1;
}

}  // namespace rf::BoxCollisionUtil
