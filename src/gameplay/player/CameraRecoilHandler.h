#pragma once

#include <optional>

#include "gameplay/tools/CameraRecoilSettings.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace rf {

/// How a tool's use kicks the view, in degrees. Each tool's data holds one.
/// Gives its transform a decaying rotation after each use of a tool.
class CameraRecoilHandler : public Component {
public:
    Ref<SceneObject> recoilTransform;

    /// Adds a kick; the view follows it from the next update.
    void RecoilFire(const CameraRecoilSettings& settings);

    /// Idle until the first kick.
    void UpdateRecoil();

    Vec3 CurrentRotation() const { return currentRotation; }
    Vec3 TargetRotation() const { return targetRotation; }

private:
    Vec3 currentRotation;
    Vec3 targetRotation;
    std::optional<CameraRecoilSettings> curRecoilSettings;
};

}  // namespace rf
