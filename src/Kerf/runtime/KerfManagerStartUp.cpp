/*
 * Prepares the manager for play: it publishes the voxel size statics, finds the object pool and
 * caches the settings that are used later. FindPool makes sure that the pool's table is built
 * before anything is looked up in it. BuildHolderMaps then narrows the full map of holder kinds to
 * those that the pool really lists.
 */
#include <algorithm>

#include "Kerf/runtime/BoxColliderHolder.h"
#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/Extend.h"
#include "Kerf/runtime/KerfManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void KerfManager::OnCreated() {
    // Comes before the play check, so the shared list is emptied outside play as well.
    kerfDebugObjs->clear();
    if (!KerfGlobalVars::IsPlaying()) return;
    obj = Ref<SceneObject>(Owner());
    Owner().SetPosition({});
    ComputeVoxelSizeStatics();
    FindPool();
    blankObj = Ref<SceneObject>(Owner().AddChild("BlankGameObj"));
    renderPipelineType = static_cast<int32_t>(Extend::GetCurrentRenderPipeline());
}

void KerfManager::ComputeVoxelSizeStatics() {
    *defVoxelSize = defSetVoxelSize;
    *defVoxelSize3D = Vec3(defSetVoxelSize);
    *defHalfVoxelSize = defSetVoxelSize * 0.5f;
    *defHalfVoxelSize3D = Vec3(*defHalfVoxelSize);
}

void KerfManager::FindPool() {
    // Parked pools count too: the pool may sit on an object that was built inactive.
    const std::vector<KerfObjectPool*> pools = SceneObject::FindAll<KerfObjectPool>(Inactive::Include);
    // Without a pool nothing below is set, and GetBoxObj gives null as long as pool is empty.
    if (pools.empty()) {
        Log::Error("[Kerf] No KerfObjectPoolers found. At least one is required.");
        return;
    }
    // Several pools are reported but do not stop the start: the first one found is used.
    if (pools.size() > 1) Log::Error("[Kerf] There cannot be more than 1 KerfObjectPoolers.");
    KerfObjectPool& found = *pools.front();
    pool = Ref<KerfObjectPool>(found);
    // The manager may come to life before the pool does.
    if (found.poolDictionary.empty()) found.InitializeObjectPools();
    *KerfOPSetting = found.GetSetting(BoxPrefabEnum);
    *OneDebrisBoxOPSetting = found.GetSetting(OneDebrisPrefabEnum);
    // Has to follow the table check above, since GetSetting searches poolDictionary and would warn
    // and give null for every kind.
    BuildHolderMaps(found);
}

void KerfManager::BuildHolderMaps(KerfObjectPool& found) {
    // A kind that the pool does not list gets a null setting here, along with a warning from
    // GetSetting.
    for (HolderKind& entry : *boxColliderHolderMap) entry.setting = found.GetSetting(entry.kind);
    activeBoxColliderHolderMap->clear();
    for (const KerfObjectPool::SettingPtr& setting : found.objectPoolList) {
        if (!setting) continue;
        const int32_t count = BoxColliderCapLookup(setting->kerfPrefabType);
        // A kind that is no collider holder looks up a count of 0 and is left out. The rest keep
        // the authored order of the pool's list.
        if (count > 0) activeBoxColliderHolderMap->push_back({setting->kerfPrefabType, setting, count});
    }
    if (!activeBoxColliderHolderMap->empty()) {
        BoxColliderHolder::activeSizes->clear();
        for (const HolderKind& kind : *activeBoxColliderHolderMap) {
            // Sizes are pushed in the order of the active map, so index i means the same kind in
            // both. With no active holder the former sizes are left as they were.
            BoxColliderHolder::activeSizes->push_back(kind.colliderCount);
        }
    }
    if (activeBoxColliderHolderMap->empty()) {
        Log::Warning("[Kerf] There are no active BoxColliderHolders in your Object Pooler.");
    }
}

int32_t KerfManager::BoxColliderCapLookup(KerfObjectPool::KerfPrefabEnum kind) {
    const auto& map = *boxColliderHolderMap;
    const auto found = std::ranges::find(map, kind, &HolderKind::kind);
    return found == map.end() ? 0 : found->colliderCount;
}

}  // namespace rf
