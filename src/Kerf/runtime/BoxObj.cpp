/*
 * Keeps a voxel object's world pose in plain fields and packs them into the snapshot for the
 * worker jobs. The refresh steps build on each other: RefreshLocalDirs sets the axes,
 * RefreshPosRot shifts the centre along them, and RefreshTrueStartPos steps from the centre to the
 * minimum corner. Out of that order they work with stale values. CreateBoxData reads the cache
 * without refreshing it.
 */
#include "Kerf/runtime/BoxObj.h"

#include <cmath>

#include "platform/scene/SceneObject.h"

namespace rf {

DestructionPipeline::BoxTrans BoxObj::CreateBoxData() const {
    DestructionPipeline::BoxTrans t;
    t.voxelSize = voxelSize;
    t.posX = centerPosX, t.posY = centerPosY, t.posZ = centerPosZ;
    t.rotX = t.qx = qx, t.rotY = t.qy = qy, t.rotZ = t.qz = qz, t.rotW = t.qw = qw;
    t.iqx = iqx, t.iqy = iqy, t.iqz = iqz, t.iqw = iqw;
    t.startPosX = startPosX, t.startPosY = startPosY, t.startPosZ = startPosZ;
    t.rightX = rightX, t.rightY = rightY, t.rightZ = rightZ;
    t.upX = upX, t.upY = upY, t.upZ = upZ;
    t.fwdX = fwdX, t.fwdY = fwdY, t.fwdZ = fwdZ;
    t.vRightX = vRightX, t.vRightY = vRightY, t.vRightZ = vRightZ;
    t.vUpX = vUpX, t.vUpY = vUpY, t.vUpZ = vUpZ;
    t.vFwdX = vFwdX, t.vFwdY = vFwdY, t.vFwdZ = vFwdZ;
    t.id = uniqueId;
    t.sizeX = sizeX, t.sizeY = sizeY, t.sizeZ = sizeZ;
    t.callerStrengthMul = callerStrengthMul;
    t.magicaOffsetX = magicaLocalPosOffsetX, t.magicaOffsetY = magicaLocalPosOffsetY;
    t.magicaOffsetZ = magicaLocalPosOffsetZ;
    // Meshing divides by this scale, so a model whose scale was never authored takes its transform's.
    const bool unset = lastLossyScale.x == 0.0f || lastLossyScale.y == 0.0f || lastLossyScale.z == 0.0f;
    // The owner is asked only while the object is alive; otherwise the zero scale goes out as it
    // is.
    t.lossyScale = unset && IsAlive() ? Owner().LossyScale() : lastLossyScale;
    return t;
}

void BoxObj::GetSubObjPositionAndSize(int minX, int minY, int minZ, int maxX, int maxY, int maxZ, Vec3& position,
                                      Vec3& size) const {
    const DestructionPipeline::BoxTrans t = CreateBoxData();
    position = t.BoxCenter(minX, minY, minZ, maxX, maxY, maxZ);
    // The differences are taken in 64 bits so that far-apart corners cannot overflow, and swapped
    // corners still give a positive size.
    size = glm::abs(voxelSize * Vec3(static_cast<float>(int64_t{maxX} - minX), static_cast<float>(int64_t{maxY} - minY),
                                     static_cast<float>(int64_t{maxZ} - minZ)));
}

std::optional<BoxObj::CustomDataEntry> BoxObj::GetCustomData(std::string_view varName) const {
    for (const CustomDataEntry& entry : customDataList) {
        // The match is exact, and a later entry of the same name is never reached.
        if (entry.varName == varName) return entry;
    }
    return std::nullopt;
}

void BoxObj::FireOnHit(const CallerDataPtr& callerData) {
    if (OnHit.HasSubscribers()) OnHit.Raise(this, callerData);
}

void BoxObj::RefreshLocalDirs() {
    const Quat q = Owner().Rotation();
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    // The axes are the columns of the rotation matrix, which holds for a unit quaternion. A
    // quarter turn about z, with z = w = 0.707, gives right = (0, 1, 0).
    rightX = 1 - 2 * (y * y + z * z), rightY = 2 * (x * y + w * z), rightZ = 2 * (x * z - w * y);
    upX = 2 * (x * y - w * z), upY = 1 - 2 * (x * x + z * z), upZ = 2 * (y * z + w * x);
    fwdX = 2 * (x * z + w * y), fwdY = 2 * (y * z - w * x), fwdZ = 1 - 2 * (x * x + y * y);
    // One-voxel steps along the axes, so voxelSize must be set before this runs.
    vRightX = rightX * voxelSize, vRightY = rightY * voxelSize, vRightZ = rightZ * voxelSize;
    vUpX = upX * voxelSize, vUpY = upY * voxelSize, vUpZ = upZ * voxelSize;
    vFwdX = fwdX * voxelSize, vFwdY = fwdY * voxelSize, vFwdZ = fwdZ * voxelSize;
}

void BoxObj::RefreshPosRot() {
    pos = Owner().Position();
    // Reset to the bare position first, because the offset is added with += and would otherwise
    // pile up from call to call.
    centerPos = pos;
    ApplyMagicaVoxelOffset();
    const Quat q = Owner().Rotation();
    qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // The conjugate, which is the inverse of a unit quaternion.
    iqx = -q.x, iqy = -q.y, iqz = -q.z, iqw = q.w;
}

void BoxObj::ApplyMagicaVoxelOffset() {
    centerPos += Vec3(rightX, rightY, rightZ) * magicaLocalPosOffsetX + Vec3(upX, upY, upZ) * magicaLocalPosOffsetY +
                 Vec3(fwdX, fwdY, fwdZ) * magicaLocalPosOffsetZ;
    centerPosX = centerPos.x, centerPosY = centerPos.y, centerPosZ = centerPos.z;
}

void BoxObj::RefreshTrueStartPos() {
    // The sizes are world lengths, not voxel counts, as the axes have length 1: centre 5 and size
    // 4 without rotation start at 3.
    const Vec3 start = Vec3(centerPosX, centerPosY, centerPosZ) - Vec3(rightX, rightY, rightZ) * (sizeX / 2) -
                       Vec3(upX, upY, upZ) * (sizeY / 2) - Vec3(fwdX, fwdY, fwdZ) * (sizeZ / 2);
    startPosX = start.x, startPosY = start.y, startPosZ = start.z;
}

}  // namespace rf
