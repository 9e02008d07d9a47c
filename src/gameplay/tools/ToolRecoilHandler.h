#pragma once

#include <memory>

#include "platform/math/Rotation.h"
#include "platform/scene/SceneObject.h"

namespace rf {

class BaseToolDataSO;

/// Kicks the viewmodel when its tool is used: turns the recoil holder and pushes the kickback holder back, and lets
/// both recover. The tool's BaseTool drives UpdateRecoil every frame while the tool is active.
class ToolRecoilHandler : public Component {
public:
    Ref<SceneObject> recoilHolder;
    Ref<SceneObject> kickbackHolder;

    /// Stores the data whose recoil settings every step reads.
    void Init(std::shared_ptr<const BaseToolDataSO> data) { toolData = std::move(data); }

    /// One use: adds a kick, each kick capped but not the sum.
    void AddRecoil();

    /// One use of a continuous tool: holds the kick at its caps.
    void HoldRecoil();

    /// One frame of recovery, and the holders moved toward the kicked pose.
    void UpdateRecoil();

    Vec2 RecoilRotation() const { return recoilRotation; }
    float CurrentKickback() const { return currentKickback; }

    void OnCreated() override;

private:
    std::shared_ptr<const BaseToolDataSO> toolData;
    Quat initialRotation;
    Vec3 initialPosition{0.0f};
    Vec2 recoilRotation{0.0f};  ///< Degrees: x sideways, y upward.
    float currentKickback = 0.0f;
    float kickbackVelocity = 0.0f;
};

}  // namespace rf
