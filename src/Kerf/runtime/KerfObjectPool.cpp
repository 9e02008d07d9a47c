/*
 * Keeps a stock of parked instances for each kind and hands them out on request.
 * InitializeObjectPools indexes the authored settings by kind and fills their queues through
 * CreateObj; GetPooledObj takes from the front of a queue and Park appends returned instances at
 * the back. Settings with maintainPool also get a Refill coroutine that runs until the pool is
 * destroyed. Settings are shared pointers, so KerfManager and the pool work on the same queues.
 */
#include "Kerf/runtime/KerfObjectPool.h"

#include <fmt/format.h>

#include <algorithm>

#include "Kerf/runtime/KerfGlobalVars.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace rf {

std::string_view KerfObjectPool::KindName(KerfPrefabEnum kind) {
    // Indexed by the enum's value, so the order must follow KerfPrefabEnum. A negative value
    // becomes a huge index and also reads "Unknown".
    static constexpr std::array<std::string_view, 8> names{"KerfObj",
                                                           "FiftyKerfBoxCollider",
                                                           "TenKerfBoxCollider",
                                                           "FiveKerfBoxCollider",
                                                           "TwoKerfBoxCollider",
                                                           "OneKerfBoxCollider",
                                                           "OneDebrisBox",
                                                           "MeshCollider"};
    const auto index = static_cast<size_t>(kind);
    return index < names.size() ? names[index] : "Unknown";
}

void KerfObjectPool::OnCreated() {
    if (!KerfGlobalVars::IsPlaying()) return;
    // The first pool keeps the slot; a later one destroys its whole object and builds no stock.
    if (KerfObjectPool* const other = KerfPoolInstance(); other && other != this) {
        Owner().Destroy();
        return;
    }
    *instance = Ref<KerfObjectPool>(this);
    InitializeObjectPools();
}

void KerfObjectPool::InitializeObjectPools() {
    // New instances sit at local zero under their parent, so those without a custom parent end up
    // at this far position.
    Owner().SetPosition(farAwayPos);
    poolDictionary.clear();
    for (const SettingPtr& setting : objectPoolList) {
        if (!setting) continue;
        // Two settings of one kind leave the table ambiguous, so nothing is pooled at all.
        if (!poolDictionary.emplace(setting->kerfPrefabType, setting).second) {
            Log::Error("[Kerf] The object pool lists {} twice.", KindName(setting->kerfPrefabType));
            poolDictionary.clear();
            return;
        }
    }
    // A second pass, so that no instance is built before the whole list has proved free of
    // duplicates.
    for (const SettingPtr& setting : objectPoolList) {
        if (setting) CreatePooledObj(setting);
    }
}

void KerfObjectPool::CreatePooledObj(const SettingPtr& setting) {
    for (int32_t i = 0; i < setting->poolSize; ++i) CreateObj(setting, false);
    if (setting->maintainPool) StartCoroutine(Refill(setting));
}

SceneObject& KerfObjectPool::ParentFor(const KerfOPSetting& setting) {
    SceneObject* const custom = setting.objParent.Get();
    // A custom parent needs both the flag and a reference that is set; otherwise the pool's own
    // object takes the instance.
    return setting.canCustomOBJParent && custom ? *custom : Owner();
}

SceneObject* KerfObjectPool::CreateObj(const SettingPtr& setting, bool callCreated) {
    if (!setting || !setting->obj) return nullptr;
    const bool keepActive = setting->alwaysActive;
    const auto configure = [keepActive](SceneObject& root) {
        // Deactivated before any callback: a parked instance comes to life when it is first taken and activated.
        if (!keepActive) root.SetActive(false);
        root.SetLocalPosition({});
    };
    SceneObject& object = setting->obj->Instantiate({&ParentFor(*setting)}, configure);
    // The number is the stock size at this moment, so with 3 parked the new one ends in "| 3".
    // Numbers recur as the stock shrinks and grows, so the name is no unique key.
    object.name = fmt::format("{} | {}", setting->obj->Name(), setting->pooledCompList.size());
    // An instance made for a waiting caller stays out of the queue, or it would be handed out a
    // second time.
    if (!callCreated) setting->pooledCompList.emplace_back(object);
    return &object;
}

SceneObject* KerfObjectPool::GetPooledObj(KerfPrefabEnum kind) {
    const SettingPtr setting = GetSetting(kind);
    return setting ? GetPooledObj(setting) : nullptr;
}

SceneObject* KerfObjectPool::GetPooledObj(const SettingPtr& setting) {
    if (!setting) return nullptr;
    while (!setting->pooledCompList.empty()) {
        SceneObject* const object = setting->pooledCompList.front().Get();
        setting->pooledCompList.pop_front();
        // Whatever was destroyed while parked is skipped, so a torn-down instance is never handed out.
        if (object && !object->IsDying()) return object;
    }
    // An empty stock is met by building on the spot. When such extras come back the queue can
    // exceed poolSize, which Refill treats as nothing missing.
    return CreateObj(setting, true);
}

KerfObjectPool::SettingPtr KerfObjectPool::GetSetting(KerfPrefabEnum kind) const {
    if (const auto found = poolDictionary.find(kind); found != poolDictionary.end()) return found->second;
    Log::Warning("[Kerf] Prefab of type {} not found in pool.", KindName(kind));
    return nullptr;
}

void KerfObjectPool::ReturnObjToPool(SceneObject& object, KerfPrefabEnum kind) {
    if (const SettingPtr setting = GetSetting(kind)) ReturnObjToPool(object, setting);
}

void KerfObjectPool::ReturnObjToPool(SceneObject& object, const SettingPtr& setting) {
    if (setting) Park(object, *setting);
}

void KerfObjectPool::Park(SceneObject& object, KerfOPSetting& setting) {
    if (!setting.alwaysActive) object.SetActive(false);
    object.SetParent(&ParentFor(setting));
    // There is no check for duplicates: an object parked twice would have two entries and reach
    // two users.
    setting.pooledCompList.emplace_back(object);
}

// The setting is taken by value, so the coroutine's own shared pointer keeps it alive across every
// wait.
Task<> KerfObjectPool::Refill(SettingPtr setting) {
    while (true) {
        // The subtraction is unsigned and wraps when the stock is over full, but the cast restores
        // the sign: size 10 with 12 parked gives -2.
        const auto missing = static_cast<int32_t>(setting->poolSize - setting->pooledCompList.size());
        if (missing > 0) {
            CreateObj(setting, false);
            // The pace is worked out anew after each instance and slows as the gap closes: with a
            // duration of 2, 8 missing wait 0.25 s, while the last one's 2 s are cut to 1 s. The
            // lower bound keeps a duration of 0 from building without a pause.
            co_await Wait::Seconds(std::clamp(static_cast<float>(setting->refillDuration) / missing, 0.01f, 1.0f));
        } else {
            co_await Wait::Seconds(0.5f);
        }
    }
}

void KerfObjectPool::RefreshCounts(KerfOPSetting& setting) {
    setting.pooledOBJCount = static_cast<int32_t>(setting.pooledCompList.size());
    // A zero duration would divide by zero below. Leaving here keeps the former rate.
    if (!setting.maintainPool || setting.refillDuration == 0) return;
    const int32_t missing = setting.poolSize - setting.pooledOBJCount;
    // With size 10, 4 parked and a duration of 2 this shows 3 per second. Refill does not read it
    // but computes its own pace.
    setting.objSpawnPerSecond = missing > 0 ? static_cast<float>(missing) / setting.refillDuration : 0.0f;
}

void KerfObjectPool::OnUpdate() {
    for (const SettingPtr& setting : objectPoolList) {
        if (setting) RefreshCounts(*setting);
    }
}

void KerfObjectPool::OnDestroy() {
    // A duplicate that was turned away in OnCreated also ends here and must not clear the slot of
    // the pool that stayed.
    if (KerfPoolInstance() == this) *instance = Ref<KerfObjectPool>();
    StopAllCoroutines();
}

}  // namespace rf
