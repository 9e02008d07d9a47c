#pragma once

#include <cstdint>

#include "platform/math/Vector.h"

namespace rf::DestructionPipeline {

/// A snapshot of one voxel object's pose, handed to worker jobs by value.
struct BoxTrans {
    float voxelSize = 0;
    float posX = 0, posY = 0, posZ = 0;  ///< The centre of the voxel box.
    float rotX = 0, rotY = 0, rotZ = 0, rotW = 1;
    float qx = 0, qy = 0, qz = 0, qw = 1;
    float iqx = 0, iqy = 0, iqz = 0, iqw = 1;
    float startPosX = 0, startPosY = 0, startPosZ = 0;  ///< The world position of lattice point (0, 0, 0).
    float rightX = 1, rightY = 0, rightZ = 0;
    float upX = 0, upY = 1, upZ = 0;
    float fwdX = 0, fwdY = 0, fwdZ = 1;
    float vRightX = 0, vRightY = 0, vRightZ = 0;  ///< The unit axes times the voxel size.
    float vUpX = 0, vUpY = 0, vUpZ = 0;
    float vFwdX = 0, vFwdY = 0, vFwdZ = 0;
    int32_t id = 0;
    float sizeX = 1, sizeY = 1, sizeZ = 1;
    float callerStrengthMul = 1;
    float magicaOffsetX = 0, magicaOffsetY = 0, magicaOffsetZ = 0;
    Vec3 lossyScale{0.0f};

    Vec3 StartPos() const { return {startPosX, startPosY, startPosZ}; }
    Vec3 Center() const { return {posX, posY, posZ}; }
    Vec3 VRight() const { return {vRightX, vRightY, vRightZ}; }
    Vec3 VUp() const { return {vUpX, vUpY, vUpZ}; }
    Vec3 VFwd() const { return {vFwdX, vFwdY, vFwdZ}; }
    Vec3 Right() const { return {rightX, rightY, rightZ}; }
    Vec3 Up() const { return {upX, upY, upZ}; }
    Vec3 Fwd() const { return {fwdX, fwdY, fwdZ}; }
    Vec4 Rotation() const { return {rotX, rotY, rotZ, rotW}; }
    Vec4 InverseRotation() const { return {iqx, iqy, iqz, iqw}; }

    /// The world position of a lattice point, summed axis by axis in this order, as the cut's tests expect.
    Vec3 LatticeToWorld(const Vec3& p) const {
        return {((startPosX + vRightX * p.x) + vUpX * p.y) + vFwdX * p.z,
                ((startPosY + vRightY * p.x) + vUpY * p.y) + vFwdY * p.z,
                ((startPosZ + vRightZ * p.x) + vUpZ * p.y) + vFwdZ * p.z};
    }
    /// The world centre of a lattice box, with c = (min + max) / 2 per axis.
    Vec3 BoxCenter(int minX, int minY, int minZ, int maxX, int maxY, int maxZ) const {
        const Vec3 c(static_cast<float>((int64_t{minX} + maxX) * 0.5), static_cast<float>((int64_t{minY} + maxY) * 0.5),
                     static_cast<float>((int64_t{minZ} + maxZ) * 0.5));
        return StartPos() + c.x * VRight() + c.y * VUp() + c.z * VFwd();
    }
};

}  // namespace rf::DestructionPipeline
