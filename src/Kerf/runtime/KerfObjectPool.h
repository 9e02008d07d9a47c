#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Static.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

namespace rf {

/// Ready-made instances of the destruction engine's templates, so that a cut never builds or destroys scene objects.
/// Instances are parked far away under the pool, handed out oldest first and topped up in the background.
class KerfObjectPool : public Component {
public:
    enum class KerfPrefabEnum : int32_t {
        KerfObj = 0,
        FiftyKerfBoxCollider = 1,
        TenKerfBoxCollider = 2,
        FiveKerfBoxCollider = 3,
        TwoKerfBoxCollider = 4,
        OneKerfBoxCollider = 5,
        OneDebrisBox = 6,
        MeshCollider = 7,
    };

    /// One kind's template and stock. Shared: the engine manager keeps the settings that it uses.
    struct KerfOPSetting {
        int32_t pooledOBJCount = 0;  ///< Parked instances, refreshed every frame.
        TemplatePtr obj;
        KerfPrefabEnum kerfPrefabType = KerfPrefabEnum::KerfObj;
        int32_t poolSize = 0;
        std::deque<Ref<SceneObject>> pooledCompList;  ///< Parked instances, first in first out.
        bool maintainPool = false;
        int32_t refillDuration = 2;  ///< Seconds in which a missing stock should be refilled.
        float objSpawnPerSecond = 0;
        bool canCustomOBJParent = false;
        Ref<SceneObject> objParent;
        bool alwaysActive = false;  ///< Parked instances stay active.
    };
    using SettingPtr = std::shared_ptr<KerfOPSetting>;

    /// Authored, in order.
    std::vector<SettingPtr> objectPoolList;
    std::map<KerfPrefabEnum, SettingPtr> poolDictionary;

    /// The scene's pool, or null.
    static KerfObjectPool* KerfPoolInstance() { return instance->Get(); }
    static constexpr Vec3 farAwayPos{-10000.0f, -10000.0f, -10000.0f};

    /// The kind's name, as the log prints it.
    static std::string_view KindName(KerfPrefabEnum kind);

    /// Parks the pool far away, builds the table of settings and fills every stock.
    void InitializeObjectPools();
    void CreatePooledObj(const SettingPtr& setting);

    /// A new instance, inactive unless the kind stays active, parked unless `callCreated`.
    SceneObject* CreateObj(const SettingPtr& setting, bool callCreated);

    /// The oldest parked instance, or a new one that is handed out at once. Neither activated, placed nor reset.
    SceneObject* GetPooledObj(KerfPrefabEnum kind);
    SceneObject* GetPooledObj(const SettingPtr& setting);

    /// Warns "[Kerf] Prefab of type {kind} not found in pool." and gives null for a kind without a setting.
    SettingPtr GetSetting(KerfPrefabEnum kind) const;

    /// Parks an instance again. The caller resets it first and never returns it twice.
    void ReturnObjToPool(SceneObject& object, KerfPrefabEnum kind);
    void ReturnObjToPool(SceneObject& object, const SettingPtr& setting);

    /// The component of type T on a pooled instance's root, or null.
    template <class T>
    T* GetPooled(KerfPrefabEnum kind) {
        SceneObject* const object = GetPooledObj(kind);
        return object ? object->Get<T>() : nullptr;
    }

    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    SceneObject& ParentFor(const KerfOPSetting& setting);
    void Park(SceneObject& object, KerfOPSetting& setting);
    Task<> Refill(SettingPtr setting);
    static void RefreshCounts(KerfOPSetting& setting);

    static inline Static<Ref<KerfObjectPool>> instance;
};

}  // namespace rf
