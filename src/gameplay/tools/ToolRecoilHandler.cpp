/*
 * Keeps a kick, two angles and a push, that uses raise and UpdateRecoil decays to zero, while the
 * holders chase the pose it describes. Without tool data, these steps do nothing.
 */
#include "gameplay/tools/ToolRecoilHandler.h"

#include "gameplay/tools/BaseToolDataSO.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/math/Scalar.h"

namespace rf {

void ToolRecoilHandler::OnCreated() {
    // The rest pose is taken once, and targets are built from it, so kicks do not drift the
    // holders.
    if (const SceneObject* const holder = recoilHolder) initialRotation = holder->LocalRotation();
    if (const SceneObject* const holder = kickbackHolder) initialPosition = holder->LocalPosition();
}

void ToolRecoilHandler::AddRecoil() {
    if (!toolData) return;
    const ToolRecoilSettings& s = toolData->ToolRecoilSettings;
    const float sideways = Random::Shared().Range(-s.RecoilX, s.RecoilX) * s.RecoilStrength;
    // The cap applies to the kick and not to the sum: with the default settings the upward kick is
    // 1 * 5, capped to 2, and two uses without recovery between them reach 4. The push is capped
    // as a sum: 0.08, then 0.1.
    recoilRotation.x += Clamp(sideways, -s.MaxRecoilX, s.MaxRecoilX);
    recoilRotation.y += Clamp(s.RecoilY * s.RecoilStrength, 0.0f, s.MaxRecoilY);
    currentKickback = Clamp(currentKickback + s.KickbackAmount, 0.0f, s.MaxKickback);
}

void ToolRecoilHandler::HoldRecoil() {
    if (!toolData) return;
    const ToolRecoilSettings& s = toolData->ToolRecoilSettings;
    // Assigned, not added, so repeated uses do not build up; the sideways angle is drawn anew each
    // time.
    recoilRotation = {Random::Shared().Range(-s.MaxRecoilX, s.MaxRecoilX), s.MaxRecoilY};
    currentKickback = s.MaxKickback;
}

void ToolRecoilHandler::UpdateRecoil() {
    if (!toolData) return;
    const ToolRecoilSettings& s = toolData->ToolRecoilSettings;
    const float dt = Time::Delta();
    // At speed 20, a frame of 1/60 s recovers a third; from 0.05 s on, the clamp stops it at the
    // full way.
    const float recover = Clamp01(dt * s.RecoilRecoverSpeed);
    recoilRotation = LerpUnclamped(recoilRotation, Vec2(0.0f), recover);
    currentKickback = SmoothDamp(currentKickback, 0.0f, kickbackVelocity, 1.0f / s.KickbackRecoverSpeed, dt);

    if (SceneObject* const holder = recoilHolder) {
        const Quat target =
            initialRotation * AngleAxis(recoilRotation.x, axis::up) * AngleAxis(-recoilRotation.y, axis::right);
        // The holder covers part of the way to a target that is itself decaying, so a kick eases
        // in instead of snapping.
        holder->SetLocalRotation(Slerp(holder->LocalRotation(), target, recover));
    }
    if (SceneObject* const holder = kickbackHolder) {
        const Vec3 target = initialPosition - Vec3(0.0f, 0.0f, currentKickback);
        const float follow = Clamp01(dt * s.KickbackRecoverSpeed);
        holder->SetLocalPosition(LerpUnclamped(holder->LocalPosition(), target, follow));
    }
}

}  // namespace rf
