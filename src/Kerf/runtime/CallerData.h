#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Rotation.h"

namespace rf {

class KerfCaller;

/// The snapshot of one destruction request. One instance per request, shared by everything that handles it.
class CallerData {
public:
    Ref<KerfCaller> ogCaller;
    int32_t id = 0;
    Vec3 pos;  ///< The centre of the shape, world.
    bool canSpawnDebris = false;
    Vec3 forcePos;  ///< Where forces are applied, world.
    float radius = 0;
    float force = 0;
    Vec2 forceRange;
    bool boxMode = false;
    Vec3 boxBounds;  ///< Full size of the box, world.
    Quat boxQuat;
    float boxBoundsX = 0, boxBoundsY = 0, boxBoundsZ = 0;  ///< boxBounds plus 0.0001 on each axis.
    float boxRotX = 0, boxRotY = 0, boxRotZ = 0, boxRotW = 1;
    float boxIRotX = 0, boxIRotY = 0, boxIRotZ = 0, boxIRotW = 1;
    bool noFallFacNormalizing = false;
    float strength = 0;
    bool canRandomSeed = false;
    uint32_t seed = 42;
    bool canPrintMs = false;
    int32_t dynamicTargetLimitOverride = -1;  ///< Negative: the destruction budget gives the limit.
    bool useWhiteList = false;
    std::vector<int32_t> whiteListedIds;
    std::vector<int32_t> blackListedIds;

    /// Sets the box's size and rotation in all the forms that the stages read.
    void SetBox(const Vec3& bounds, const Quat& rotation);

    /// A copy numbered with the engine manager's next request id.
    std::shared_ptr<CallerData> Clone() const;
};

using CallerDataPtr = std::shared_ptr<CallerData>;

}  // namespace rf
