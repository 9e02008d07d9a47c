#include "world/VFXManager.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Static.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tasks/Wait.h"

namespace rf {
namespace {

Static<Ref<VFXManager>> instance;
constexpr float pollInterval = 0.2f;

}  // namespace

VFXManager* VFXManager::Instance() {
    return instance->Get();
}

void VFXManager::OnCreated() {
    *instance = this;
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

void VFXManager::Register(std::string key, TemplatePtr prefab) {
    VFXManager* manager = Instance();
    if (!manager) return;
    if (!manager->_library) manager->_library = std::make_shared<VFXLibrary>();
    manager->_library->Register(std::move(key), std::move(prefab));
}

std::vector<SceneObject*> VFXManager::PoolOf(std::string_view key) const {
    std::vector<SceneObject*> found;
    if (const auto pool = _pools.find(std::string(key)); pool != _pools.end()) {
        for (const Slot& slot : pool->second.slots) found.push_back(slot.instance.Get());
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
    PoolEntry& pool = _pools[name];
    if (!pool.container) pool.container = _poolRoot->AddChild(name);
    const size_t index = Acquire(name, prefab, pool);
    Slot& slot = pool.slots[index];
    SceneObject& effect = *slot.instance;
    if (scale) slot.scale = Vec3(*scale);
    if (attached) {
        effect.SetParent(nullptr, Keep::LocalPose);
        effect.SetLocalScale(slot.scale);
        effect.SetPose(position, rotation);
        if (parent && !parent->IsDying()) effect.SetParent(parent, Keep::WorldPose);
    } else {
        effect.SetParent(pool.container.Get(), Keep::LocalPose);
        effect.SetPose(position, rotation);
        effect.SetLocalScale(slot.scale);
    }
    ActivateAndTrack(pool, index, name);
}

size_t VFXManager::Acquire(const std::string& key, const TemplatePtr& prefab, PoolEntry& pool) {
    const auto make = [&](Slot& slot) {
        slot.instance = prefab->Instantiate({pool.container.Get()});
        slot.instance->SetActive(false);
        slot.scale = slot.instance->LocalScale();
    };
    if (int(pool.slots.size()) < std::max(_poolCap, 1)) {
        make(pool.slots.emplace_back());
        return pool.slots.size() - 1;
    }
    const size_t index = size_t(pool.nextIndex) % pool.slots.size();
    pool.nextIndex = int((index + 1) % size_t(std::max(_poolCap, 1)));
    Slot& slot = pool.slots[index];
    slot.poll.Stop();
    // An effect that was attached to something destroyed went with it; the slot gets a new one.
    if (!slot.instance) {
        Log::Info("[VFX] Remaking an effect of '{}' that was destroyed with its parent", key);
        make(slot);
    }
    Park(slot, *pool.container);
    return index;
}

void VFXManager::Park(Slot& slot, SceneObject& container) {
    SceneObject& effect = *slot.instance;
    effect.SetActive(false);
    effect.SetParent(&container, Keep::LocalPose);
    // Attached under a scaled parent, the instance took on a compensating scale; it must not keep it.
    effect.SetLocalScale(slot.scale);
}

void VFXManager::ActivateAndTrack(PoolEntry& pool, size_t index, const std::string& key) {
    Slot& slot = pool.slots[index];
    slot.instance->SetActive(true);
    ParticleSystem* const system = slot.instance->Get<ParticleSystem>();
    if (!system) return;
    system->Clear(true);
    system->Play(true);
    slot.poll = StartCoroutine(ReturnWhenDone(system, key, index));
}

Task<> VFXManager::ReturnWhenDone(Ref<ParticleSystem> system, std::string key, size_t index) {
    while (system && system->IsAlive(true)) co_await Wait::Seconds(pollInterval);
    const auto pool = _pools.find(key);
    if (pool == _pools.end() || index >= pool->second.slots.size()) co_return;
    Slot& slot = pool->second.slots[index];
    if (slot.instance) Park(slot, *pool->second.container);
}

}  // namespace rf
