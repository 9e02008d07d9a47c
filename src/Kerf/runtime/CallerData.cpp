/*
 * Stores a request's box in several forms and copies requests under fresh ids.
 */
#include "Kerf/runtime/CallerData.h"

#include "Kerf/runtime/KerfManager.h"

namespace rf {

void CallerData::SetBox(const Vec3& bounds, const Quat& rotation) {
    boxBounds = bounds;
    boxQuat = rotation;
    boxBoundsX = bounds.x + 0.0001f;
    boxBoundsY = bounds.y + 0.0001f;
    boxBoundsZ = bounds.z + 0.0001f;
    boxRotX = rotation.x;
    boxRotY = rotation.y;
    boxRotZ = rotation.z;
    boxRotW = rotation.w;
    // Negating x, y and z inverts only a unit quaternion, so the rotation must come in normalized.
    boxIRotX = -rotation.x;
    boxIRotY = -rotation.y;
    boxIRotZ = -rotation.z;
    boxIRotW = rotation.w;
}

std::shared_ptr<CallerData> CallerData::Clone() const {
    auto copy = std::make_shared<CallerData>(*this);
    KerfManager* const manager = KerfManager::KerfManagerInstance();
    // Without a manager every copy gets id 0.
    copy->id = manager ? manager->callerId++ : 0;
    return copy;
}

}  // namespace rf
