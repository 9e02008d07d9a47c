#include "Kerf/runtime/KerfCaller.h"
#include "destruction/VoxelDestructionBudget.h"
#include "destruction/VoxelDestructionDispatcher.h"
#include "platform/core/Static.h"
#include "platform/scene/SceneObject.h"

namespace rf::VoxelDestructionInvoker {
namespace {

Static<Ref<KerfCaller>> _caller;

}  // namespace

KerfCaller& Caller() {
    if (KerfCaller* const existing = _caller->Get()) return *existing;
    SceneObject& holder = SceneObject::Create(std::string(CallerObjectName));
    holder.KeepAcrossScenes();
    KerfCaller& caller = holder.Add<KerfCaller>();
    *_caller = Ref<KerfCaller>(&caller);
    return caller;
}

void ExplodeSphere(const Vec3& worldPos, float radius, const Vec3& shotDir, bool immediate, bool gameplayCritical,
                   int32_t dynamicTargetLimitOverride) {
    if (!VoxelDestructionBudget::TryBeginDestruction(radius, immediate, gameplayCritical)) return;
    KerfCaller& caller = Caller();
    // The sphere's centre is the hit either way; with a direction the caller, from which the engine pushes the
    // pieces, stands one radius back along the shot, so that they fly on the way the shot went.
    const bool aimed = Dot(shotDir, shotDir) >= 1e-10f;
    const Vec3 offset = aimed ? shotDir * radius : Vec3(0.0f);
    caller.Owner().SetPosition(worldPos - offset);
    caller.posOffset = offset;
    caller.radius = radius;
    caller.boxMode = false;
    caller.dynamicTargetLimitOverride = dynamicTargetLimitOverride;
    caller.Explode();
}

}  // namespace rf::VoxelDestructionInvoker
