/*
 * Serves the manager's tuning values, takes boxes out of the pool, works out debris force and
 * mass, and does the per-frame upkeep. The static getters go through Read, so they answer even
 * while no manager exists. During play OnUpdate publishes the frame's clock to shared statics,
 * which KerfOneDebris compares its return deadline with, and then trims debris if the cap is
 * enabled.
 */
#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfManager.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"

namespace rf {

namespace {
// Without a manager the readers see the values of construction.
template <class T>
T Read(T KerfManager::*field, T fallback) {
    const KerfManager* const current = KerfManager::KerfManagerInstance();
    return current ? current->*field : fallback;
}
}  // namespace

// Each fallback in these getters has to match its field's initial value, so a changed default must
// be changed in both places.
bool KerfManager::CanReturnFallenIslands() {
    return Read(&KerfManager::canReturnFallenIslands, false);
}
float KerfManager::ReturnFallenIslandDelay() {
    return Read(&KerfManager::returnFallenIslandDelay, 4.0f);
}
float KerfManager::ReturnFallenIslandDura() {
    return Read(&KerfManager::returnFallenIslandDura, 15.0f);
}
int32_t KerfManager::MaxActiveDebrisAndIslands() {
    return Read(&KerfManager::maxActiveDebrisAndIslands, 1000);
}
bool KerfManager::CanReturnDebris() {
    return Read(&KerfManager::canReturnDebris, false);
}
float KerfManager::ReturnDebrisDelay() {
    return Read(&KerfManager::returnDebrisDelay, 7.0f);
}
float KerfManager::ReturnDebrisDura() {
    return Read(&KerfManager::returnDebrisDura, 4.0f);
}

BoxObj* KerfManager::GetBoxObj() {
    KerfObjectPool* const found = pool.Get();
    // FindPool stores this setting, and it is null for a kind the pool does not list, so callers
    // must expect null.
    const KerfObjectPool::SettingPtr setting = *KerfOPSetting;
    if (!found || !setting) return nullptr;
    SceneObject* const object = found->GetPooledObj(setting);
    BoxObj* const box = object ? object->Get<BoxObj>() : nullptr;
    if (!box) return nullptr;
    // EvictOldest passes over boxes flagged as pooled, so one that kept the flag would not be sent
    // back when its container is reused.
    box->pooled = false;
    box->poolFadeScheduled = false;
    return box;
}

Vec3 KerfManager::CalcForce(const Vec3& forceDir, const Vec2& randomRange, float force, float mass) {
    const float r = Random::Shared().Range(randomRange.x, randomRange.y);
    // A direction of almost no length becomes zero force instead of a division by zero.
    const Vec3 d = Length(forceDir) > 0.00001f ? forceDir / Length(forceDir) : Vec3(0.0f);
    // Force grows with the square root of mass: force 10 and r 1 give 25 for mass 4, and 50 for
    // mass 16.
    return std::sqrt(mass) * force * 1.25f * r * d;
}

float KerfManager::CalcOneDebrisMass(float sizeX, float sizeY, float sizeZ, float voxelSize, float massFac) {
    // Voxel count times voxel size: 1 x 0.5 x 0.5 at voxel size 0.25 is 4 * 2 * 2 = 16 voxels, so
    // 4 times massFac. The voxel size must not be zero.
    return (sizeX / voxelSize) * (sizeY / voxelSize) * (sizeZ / voxelSize) * voxelSize * massFac;
}

void KerfManager::OnUpdate() {
    if (!KerfGlobalVars::IsPlaying()) {
        ComputeVoxelSizeStatics();
        return;
    }
    *time = Time::Now();
    *deltaTime = Time::Delta();
    if (canMaxActiveDebrisAndIslands) {
        activeDebrisCount = static_cast<int32_t>(activeDebris.size() + activeOneDebris.size());
        RemoveExcessDebris();
    }
}

}  // namespace rf
