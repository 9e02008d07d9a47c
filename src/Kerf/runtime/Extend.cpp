/*
 * Converts rotations between object and world space, scales alpha, stops bodies, re-reads a voxel
 * object in the editor and computes cached poses. The refresh depends on the order of its steps.
 * The pose job reads and writes only the entries at its own index, so different indices can run at
 * the same time.
 */
#include "Kerf/runtime/Extend.h"

#include "Kerf/runtime/BoxObj.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rf {

Quat Extend::TransformRotation(const SceneObject& object, const Quat& localRotation) {
    return object.Rotation() * localRotation;
}

Quat Extend::InverseTransformRotation(const SceneObject& object, const Quat& worldRotation) {
    // The inverse stands on the left so that it cancels the object's rotation: Inverse(R) * (R *
    // local) gives local.
    return Inverse(object.Rotation()) * worldRotation;
}

Color Extend::WithA(const Color& color, float a) {
    return {color.r, color.g, color.b, color.a * a};
}

Extend::RenderPipelineType Extend::GetCurrentRenderPipeline() {
    return RenderPipelineType::Universal;
}

void Extend::RefreshBoxObjInEditor(BoxObj& box) {
    // Read first, because the last step adds a sub-box and must do so only for an object that
    // began with none.
    const bool hadSubs = !box.allSubList.empty();
    box.GetComps();
    if (!hadSubs) box.sizeX = box.sizeY = box.sizeZ = 0;
    box.GetStartingSize(!box.magicaVoxelData);
    // After the size, not before: a voxel size taken from the size before the transform was scaled would be stale,
    // and zero for a new object.
    box.GetVoxelSize();
    box.UpdateLiveVars(false, true);
    if (!hadSubs) box.AddStartingSubObj();
}

void BoxVarUpdateJob::Execute(int index) const {
    const Quat q = Rotations[index];
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    const float v = VoxelSizeArr[index];
    KerfUpdateResultData& r = Results[index];
    // The axes are the columns of the rotation matrix and assume a unit quaternion. A quarter turn
    // about y (y = w = 0.7071) gives right (0, 0, -1) and forward (1, 0, 0).
    r.LocalRightX = 1 - 2 * (y * y + z * z), r.LocalRightY = 2 * (x * y + w * z), r.LocalRightZ = 2 * (x * z - w * y);
    r.LocalUpX = 2 * (x * y - w * z), r.LocalUpY = 1 - 2 * (x * x + z * z), r.LocalUpZ = 2 * (y * z + w * x);
    r.LocalForwardX = 2 * (x * z + w * y), r.LocalForwardY = 2 * (y * z - w * x);
    r.LocalForwardZ = 1 - 2 * (x * x + y * y);
    r.PreLocalRightX = r.LocalRightX * v, r.PreLocalRightY = r.LocalRightY * v, r.PreLocalRightZ = r.LocalRightZ * v;
    r.PreLocalUpX = r.LocalUpX * v, r.PreLocalUpY = r.LocalUpY * v, r.PreLocalUpZ = r.LocalUpZ * v;
    r.PreLocalForwardX = r.LocalForwardX * v, r.PreLocalForwardY = r.LocalForwardY * v;
    r.PreLocalForwardZ = r.LocalForwardZ * v;
    r.Pos = Positions[index];
    r.Qx = x, r.Qy = y, r.Qz = z, r.Qw = w;
    // Divided by the squared norm, so an unnormalised rotation still gives its true inverse.
    const float norm = x * x + y * y + z * z + w * w;
    // For (0, 0, 0, 2) the squared norm is 4 and IqW is 0.5, so the product with the rotation is
    // 1. An all-zero rotation has no inverse and must not be passed.
    r.IqX = -x / norm, r.IqY = -y / norm, r.IqZ = -z / norm, r.IqW = w / norm;
}

void Extend::HoldStill(Rigidbody& body) {
    body.SetKinematic(true);
    body.SetVelocity(Vec3(0));
    body.SetAngularVelocity(Vec3(0));
}

}  // namespace rf
