/*
 * Spawns effects by key from pools that grow on demand. The static calls forward to the current
 * manager and do nothing without one; there the library gives the template, a pool slot is
 * acquired, the instance is posed while inactive and then activated. A coroutine per particle
 * effect polls until the particles are gone and parks the instance, and taking a slot over stops
 * that coroutine first.
 */
#include "world/VFXManager.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Static.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tasks/Wait.h"

namespace rf {
namespace {

Static<Ref<VFXManager>> instance;
constexpr float s_pollInterval = 0.2f;

}  // namespace

VFXManager* VFXManager::Instance() {
    return instance->Get();
}

void VFXManager::OnCreated() {
    *instance = this;
    // A library assigned beforehand is kept; the asset is looked up only when there is none.
    if (!_library) _library = Assets::Find<VFXLibrary>("VFXLibrary");
    if (_library) _library->Init();
    _poolRoot = Owner().AddChild("[VFX Pool]");
}

void VFXManager::Spawn(std::string_view key, const Vec3& position, const Quat& rotation) {
    if (VFXManager* manager = Instance()) manager->SpawnInternal(key, position, rotation, nullptr, false, nullptr);
}

void VFXManager::Spawn(std::string_view key, const Vec3& position, const Quat& rotation, float scale) {
    if (VFXManager* manager = Instance()) manager->SpawnInternal(key, position, rotation, &scale, false, nullptr);
}

void VFXManager::Spawn(std::string_view key, const Vec3& position, float scale) {
    if (VFXManager* manager = Instance()) manager->SpawnInternal(key, position, Quat(), &scale, false, nullptr);
}

void VFXManager::Spawn(std::string_view key, const Vec3& position) {
    if (VFXManager* manager = Instance()) manager->SpawnInternal(key, position, Quat(), nullptr, false, nullptr);
}

void VFXManager::SpawnAttached(std::string_view key, SceneObject* parent, const Vec3& worldPosition,
                               const Quat& rotation) {
    if (VFXManager* manager = Instance()) manager->SpawnInternal(key, worldPosition, rotation, nullptr, true, parent);
}

// A replaced template shows only in instances made afterwards; those already in the pool stay as
// they are.
void VFXManager::Register(std::string key, TemplatePtr prefab) {
    VFXManager* manager = Instance();
    if (!manager) return;
    if (!manager->_library) manager->_library = std::make_shared<VFXLibrary>();
    manager->_library->Register(std::move(key), std::move(prefab));
}

// A slot whose effect was destroyed along with its parent gives null until it is used again.
std::vector<SceneObject*> VFXManager::PoolOf(std::string_view key) const {
    std::vector<SceneObject*> found;
    if (const auto pool = _pools.find(std::string(key)); pool != _pools.end()) {
        for (const Ref<SceneObject>& instance : pool->second.instances) found.push_back(instance.Get());
    }
    return found;
}

void VFXManager::SpawnInternal(std::string_view key, const Vec3& position, const Quat& rotation, const float* scale,
                               bool attached, SceneObject* parent) {
    TemplatePtr prefab;
    if (!_library || !_library->TryGet(key, prefab)) {
        Log::Warning("[VFX] Key not found: {}", key);
        return;
    }
    const std::string name(key);
    // The reference stays good while other keys are added, as an unordered_map does not move its
    // elements.
    PoolEntry& pool = _pools[name];
    if (!pool.container) pool.container = _poolRoot->AddChild(name);
    const size_t index = Acquire(name, prefab, pool);
    SceneObject& effect = *pool.instances[index];
    if (scale) pool.scales[index] = Vec3(*scale);
    if (attached) {
        // With no parent, the local scale set next is also the world scale; the final re-parenting
        // then keeps that size under a scaled parent.
        effect.SetParent(nullptr, Keep::LocalPose);
        effect.SetLocalScale(pool.scales[index]);
        effect.SetPose(position, rotation);
        // With a null or dying parent the effect plays at the world pose without a parent, until
        // it is parked.
        if (parent && !parent->IsDying()) effect.SetParent(parent, Keep::WorldPose);
    } else {
        effect.SetParent(pool.container.Get(), Keep::LocalPose);
        effect.SetPose(position, rotation);
        effect.SetLocalScale(pool.scales[index]);
    }
    ActivateAndTrack(pool, index, name);
}

// Gives the index of an inactive instance under the pool's container. Below the cap it makes a new
// one even if others lie parked. With a cap of 8, the ninth spawn takes slot 0 and sets the next
// index to 1. A cap below 1 counts as 1.
size_t VFXManager::Acquire(const std::string& key, const TemplatePtr& prefab, PoolEntry& pool) {
    const auto make = [&](size_t index) {
        SceneObject& instance = prefab->Instantiate({pool.container.Get()});
        instance.SetActive(false);
        pool.instances[index] = instance;
        pool.scales[index] = instance.LocalScale();
    };
    if (int(pool.instances.size()) < std::max(_poolCap, 1)) {
        pool.instances.emplace_back();
        pool.coroutines.emplace_back();
        pool.scales.emplace_back(1.0f);
        make(pool.instances.size() - 1);
        return pool.instances.size() - 1;
    }
    const size_t index = size_t(pool.nextIndex) % pool.instances.size();
    pool.nextIndex = int((index + 1) % size_t(std::max(_poolCap, 1)));
    // Otherwise the poll of the former use could park the instance in the middle of its new one.
    pool.coroutines[index].Stop();
    pool.coroutines[index] = {};
    // An effect that was attached to something destroyed went with it; the slot gets a new one.
    if (!pool.instances[index]) {
        Log::Info("[VFX] Remaking an effect of '{}' that was destroyed with its parent", key);
        make(index);
    }
    // Comes after the remake because Park dereferences the instance. It also brings back an effect
    // still attached elsewhere.
    Park(pool, index);
    return index;
}

void VFXManager::Park(PoolEntry& pool, size_t index) {
    SceneObject& effect = *pool.instances[index];
    effect.SetActive(false);
    effect.SetParent(pool.container.Get(), Keep::LocalPose);
    // Attached under a scaled parent, the instance took on a compensating scale; it must not keep it.
    effect.SetLocalScale(pool.scales[index]);
}

void VFXManager::ActivateAndTrack(PoolEntry& pool, size_t index, const std::string& key) {
    SceneObject& instance = *pool.instances[index];
    instance.SetActive(true);
    ParticleSystem* const system = instance.Get<ParticleSystem>();
    // Without a particle system on its root object there is nothing to poll, so the instance stays
    // active until its slot is taken over.
    if (!system) return;
    // Particles left from an interrupted use must not show up in the new one.
    system->Clear(true);
    system->Play(true);
    pool.coroutines[index] = StartCoroutine(ReturnWhenDone(system, key, index));
}

// The key is taken by value because the coroutine outlives the call that started it. The reference
// to the system turns null if the effect is destroyed, which ends the wait.
Task<> VFXManager::ReturnWhenDone(Ref<ParticleSystem> system, std::string key, size_t index) {
    while (system && system->IsAlive(true)) co_await Wait::Seconds(s_pollInterval);
    // Looked up afresh after the wait, since an iterator held across it could be invalidated by
    // new keys.
    const auto pool = _pools.find(key);
    if (pool == _pools.end() || index >= pool->second.instances.size()) co_return;
    if (pool->second.instances[index]) Park(pool->second, index);
}

}  // namespace rf
