#include <cmath>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfSpatialGrid.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void BoxObj::OnUpdate() {
    if (isDynamic) UpdateLiveVars(true, false);
    fallUpdateAlready = false;
}

void BoxObj::UpdateLiveVars(bool calledByUpdate, bool force) {
    if ((!calledByUpdate && !force && fallUpdateAlready) || !IsAlive()) return;
    RefreshLocalDirs();
    RefreshPosRot();
    RefreshTrueStartPos();
    if (!KerfGlobalVars::IsPlaying()) return;
    CalcPartitionLocation(false);
    if (!calledByUpdate) fallUpdateAlready = true;
}

void BoxObj::CalcPartitionLocation(bool forceRefresh) {
    // A fading piece has left the grid for good.
    if (!ready || poolFadeScheduled) return;
    const std::array<float, 10> now{centerPosX, centerPosY, centerPosZ, qx, qy, qz, qw, sizeX, sizeY, sizeZ};
    const std::array<float*, 10> last{&lastPosX, &lastPosY, &lastPosZ,   &lastRotX,   &lastRotY,
                                      &lastRotZ, &lastRotW, &lastScaleX, &lastScaleY, &lastScaleZ};
    if (!forceRefresh) {
        bool still = true;
        // Compared with the pose at which the cells were last written, so that a slow creep adds up and
        // re-registers the object once it has gone a hundredth.
        for (size_t i = 0; i < now.size() && still; ++i) still = std::abs(now[i] - *last[i]) < 0.01f;
        if (still) return;
    }
    RemoveFromPartition();
    const float hx = sizeX / 2, hy = sizeY / 2, hz = sizeZ / 2;
    const Vec3 e(std::abs(hx * rightX) + std::abs(hy * upX) + std::abs(hz * fwdX),
                 std::abs(hx * rightY) + std::abs(hy * upY) + std::abs(hz * fwdY),
                 std::abs(hx * rightZ) + std::abs(hy * upZ) + std::abs(hz * fwdZ));
    if (KerfSpatialGrid* const grid = KerfSpatialGrid::KerfSpatialGridInstance()) {
        const Vec3 c(centerPosX, centerPosY, centerPosZ);
        grid->AddBoxObj(*this, c.x - e.x, c.y - e.y, c.z - e.z, c.x + e.x, c.y + e.y, c.z + e.z);
    } else {
        cellDataList.clear();
    }
    for (size_t i = 0; i < now.size(); ++i) *last[i] = now[i];
}

}  // namespace rf
