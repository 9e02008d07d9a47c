#pragma once

#include <cstdint>
#include <span>

#include "platform/math/Color.h"
#include "platform/math/Rotation.h"

namespace rf {

class BoxObj;
class Rigidbody;
class SceneObject;

/// Small conversions of the destruction engine.
namespace Extend {

/// 0 the high-definition pipeline, 1 the general-purpose one, 2 the plain renderer.
enum class RenderPipelineType : int32_t { HighDefinition = 0, Universal = 1, BuiltIn = 2 };

/// A rotation in the object's space, in the world: its world rotation times `localRotation`.
Quat TransformRotation(const SceneObject& object, const Quat& localRotation);

/// A world rotation in the object's space; undoes TransformRotation.
Quat InverseTransformRotation(const SceneObject& object, const Quat& worldRotation);

/// The colour with its alpha multiplied by `a`.
Color WithA(const Color& color, float a);

/// The game draws with one pipeline, the general-purpose one.
RenderPipelineType GetCurrentRenderPipeline();

/// Edit-time re-read of a voxel object after its transform or components changed: its parts, its size (the
/// transform's scale unless a voxel model gives it), its voxel size and cached pose, and the starting sub-box of
/// an object that has none. The sub-boxes of a cut or imported object are left alone.
void RefreshBoxObjInEditor(BoxObj& box);

/// Makes the body kinematic and stops it: what is parked or held for a swap must not drift.
void HoldStill(Rigidbody& body);

}  // namespace Extend

/// The axes and pose of one transform, as the voxel object caches them.
struct KerfUpdateResultData {
    float LocalRightX = 1, LocalRightY = 0, LocalRightZ = 0;
    float LocalUpX = 0, LocalUpY = 1, LocalUpZ = 0;
    float LocalForwardX = 0, LocalForwardY = 0, LocalForwardZ = 1;
    float PreLocalRightX = 0, PreLocalRightY = 0, PreLocalRightZ = 0;  ///< The axes times the voxel size.
    float PreLocalUpX = 0, PreLocalUpY = 0, PreLocalUpZ = 0;
    float PreLocalForwardX = 0, PreLocalForwardY = 0, PreLocalForwardZ = 0;
    Vec3 Pos{0.0f};
    float Qx = 0, Qy = 0, Qz = 0, Qw = 1;
    float IqX = 0, IqY = 0, IqZ = 0, IqW = 1;
};

/// The pose of transform i from its world pose and voxel size; one writer per entry, safe on workers.
struct BoxVarUpdateJob {
    std::span<const Vec3> Positions;
    std::span<const Quat> Rotations;
    std::span<const float> VoxelSizeArr;
    std::span<KerfUpdateResultData> Results;

    void Execute(int index) const;
};

}  // namespace rf
