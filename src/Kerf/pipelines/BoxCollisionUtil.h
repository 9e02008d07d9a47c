#pragma once

#include "platform/math/Rotation.h"

/// Pure tests on cuboids, safe on any thread. A cuboid is its centre, its rotation (x, y, z, w, not normalised by the
/// box tests) and its full size. Touching counts as overlapping everywhere.
namespace rf::BoxCollisionUtil {

/// Separating-axis test of two oriented cuboids.
bool CheckSATOverlapRaw(float pAx, float pAy, float pAz, float qAx, float qAy, float qAz, float qAw, float sAx,
                        float sAy, float sAz, float pBx, float pBy, float pBz, float qBx, float qBy, float qBz,
                        float qBw, float sBx, float sBy, float sBz);

/// The same with B along the world axes.
bool CheckSATOverlapRawBIdentity(float pAx, float pAy, float pAz, float qAx, float qAy, float qAz, float qAw, float sAx,
                                 float sAy, float sAz, float pBx, float pBy, float pBz, float sBx, float sBy,
                                 float sBz);

/// False for a quaternion of squared length under 1e-6 and for a size that is not positive.
bool IsSphereIntersectingCuboidRaw(float sphereCenterX, float sphereCenterY, float sphereCenterZ, float sphereRadius,
                                   float cuboidPositionX, float cuboidPositionY, float cuboidPositionZ,
                                   float cuboidRotationX, float cuboidRotationY, float cuboidRotationZ,
                                   float cuboidRotationW, float cuboidScaleX, float cuboidScaleY, float cuboidScaleZ);
bool IsSphereIntersectingCuboidRawIdentity(float sphereCenterX, float sphereCenterY, float sphereCenterZ,
                                           float sphereRadius, float cuboidPositionX, float cuboidPositionY,
                                           float cuboidPositionZ, float cuboidScaleX, float cuboidScaleY,
                                           float cuboidScaleZ);

// The vector forms forward to the raw ones.
bool CheckSATOverlap(const Vec3& posA, const Quat& rotA, const Vec3& sizeA, const Vec3& posB, const Quat& rotB,
                     const Vec3& sizeB);
bool CheckSATOverlap(const Vec3& posA, const Quat& rotA, const Vec3& sizeA, const Vec3& posB, float rotBX, float rotBY,
                     float rotBZ, float rotBW, const Vec3& sizeB);
bool CheckSATOverlap(const Vec3& posA, float rotAX, float rotAY, float rotAZ, float rotAW, const Vec3& sizeA,
                     const Vec3& posB, float rotBX, float rotBY, float rotBZ, float rotBW, const Vec3& sizeB);
bool CheckSATOverlap(const Vec3& posA, const Vec4& rotA, const Vec3& sizeA, const Vec3& posB, const Vec4& rotB,
                     float sizeBX, float sizeBY, float sizeBZ);
bool CheckSATOverlap(const Vec3& posA, const Vec4& rotA, const Vec3& sizeA, const Vec3& posB, const Vec4& rotB,
                     const Vec3& sizeB);
bool IsSphereIntersectingCuboid(const Vec3& sphereCenter, float sphereRadius, const Vec3& cuboidPosition,
                                float cuboidRotationX, float cuboidRotationY, float cuboidRotationZ,
                                float cuboidRotationW, const Vec3& cuboidSize);
bool IsSphereIntersectingCuboid(const Vec3& sphereCenter, float sphereRadius, const Vec3& cuboidPosition,
                                const Vec4& cuboidRotation, const Vec3& cuboidSize);

/// Whether the bounding spheres (half the size diagonal) meet.
bool BroadDiagRadiusCheck(const Vec3& posA, const Vec3& sizeA, const Vec3& posB, const Vec3& sizeB);

/// Faces included.
bool IsPointInsideCuboid(const Vec3& point, const Vec3& cuboidPos, const Vec4& cuboidRot, const Vec3& cuboidScale);

/// Whether the segment from rayStart to rayEnd meets the cuboid.
bool RayIntersectsCuboid(const Vec3& cuboidPos, const Quat& cuboidRot, const Vec3& cuboidSize, const Vec3& rayStart,
                         const Vec3& rayEnd);

/// v + w·t + q×t with t = 2·(q×v), q taken as given.
Vec3 RotateVectorByQuaternion(const Vec3& v, const Vec4& q);

/// 1 when every corner of A lies in B, faces included, else 0.
int IsCuboidFullyWithinCuboid(const Vec3& posA, const Vec4& rotA, const Vec3& sizeA, const Vec3& posB, const Vec4& rotB,
                              const Vec3& sizeB);

}  // namespace rf::BoxCollisionUtil
