// Spawning: the instance, the hold that keeps a voxel object up until its colliders exist, and the console.
#include <fmt/format.h>

#include "Kerf/runtime/BoxObj.h"
#include "foundation/interaction/RaycastManager.h"
#include "gameplay/catalogue/ItemDatabase.h"
#include "gameplay/catalogue/ItemDefinition.h"
#include "gameplay/catalogue/SpawnManager.h"
#include "gameplay/player/SpawnHold.h"
#include "platform/console/CommandRegistry.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tasks/Wait.h"

namespace rf {
namespace {

// The longest hold, in seconds of physics time. When it runs out the body is released even if its
// colliders are still missing.
constexpr float holdLimit = 3.0f;

// A mesh collider without a mesh has no shape to touch anything with, so it does not count even
// when it is enabled on an active object. Other collider kinds need only those two conditions.
bool IsUsable(const Collider& collider) {
    if (!collider.IsEnabled() || !collider.Owner().IsActive()) return false;
    const auto* const mesh = dynamic_cast<const MeshCollider*>(&collider);
    return !mesh || mesh->Mesh();
}

/// A usable collider of the body that the voxel object does not build: then the body can stand on its own.
bool HasOwnSupport(const SceneObject& root, const Rigidbody& body, const SceneObject& boxObject) {
    for (const Collider* collider : root.GetAllInChildren<Collider>(Inactive::Include)) {
        // Colliders attached to another body cannot carry this one, and those under the voxel
        // object are the very ones the hold would wait for.
        if (collider->AttachedBody() != &body || collider->Owner().IsChildOf(boxObject)) continue;
        if (IsUsable(*collider)) return true;
    }
    return false;
}

bool AnyUsableCollider(const SceneObject& root) {
    // Here the voxel object's own colliders do count, and the body they are attached to is not
    // asked; one usable collider under the root is enough.
    for (const Collider* collider : root.GetAllInChildren<Collider>(Inactive::Include)) {
        if (IsUsable(*collider)) return true;
    }
    return false;
}

}  // namespace

// Placement, SpawnInFront and the console's commands all come through here, so each spawned object
// gets the hold check and counts once toward the adverts. A null template spawns and counts
// nothing.
SceneObject* SpawnManager::SpawnAtPosition(const TemplatePtr& prefab, const Vec3& position, const Quat& rotation) {
    if (!prefab) return nullptr;
    SceneObject& spawned = prefab->Instantiate({.position = position, .rotation = rotation});
    HoldUntilCollidersReady(spawned);
    CountSpawnForAdverts();
    return &spawned;
}

SceneObject* SpawnManager::SpawnInFront(const TemplatePtr& prefab, const Quat& rotation) {
    SceneObject* hitTransform = nullptr;
    RaycastHit hit;
    Vec3 point{0.0f};
    // Only the point is used; the other two results are there for the call. Without a raycast
    // manager the point stays at the world origin, and the object is spawned there.
    if (const RaycastManager* const raycast = _raycastManager) raycast->GetForwardHit(hitTransform, hit, point);
    return SpawnAtPosition(prefab, point, rotation);
}

void SpawnManager::HoldUntilCollidersReady(SceneObject& spawned) {
    // The body is looked for on the root only, the voxel object anywhere below the spawned object,
    // even on inactive children.
    Rigidbody* const body = spawned.Root().Get<Rigidbody>();
    BoxObj* const box = spawned.GetInChildren<BoxObj>(Inactive::Include);
    // A body that is already kinematic must be left out: the end of the hold turns kinematic off,
    // which would set a deliberately fixed object loose.
    if (!body || body->IsKinematic() || !box) return;
    if (HasOwnSupport(spawned.Root(), *body, box->Owner())) return;
    // The coroutine gets references rather than pointers, because either object may be destroyed
    // while it waits.
    HoldKinematic(body, &box->Owner());
}

// The limit counts physics steps, so a slow frame does not shorten it. Ending with the manager leaves the body held.
Task<> SpawnManager::HoldKinematic(Ref<Rigidbody> body, Ref<SceneObject> boxObject) {
    body->SetKinematic(true);
    SpawnHold::Begin(*body);
    float elapsed = 0.0f;
    // Waiting ends when the voxel object is gone, or when it is ready and a usable collider
    // exists. The ready flag alone is not enough. The component is looked up anew on each check,
    // so no pointer is kept across a wait.
    const auto waiting = [&] {
        const BoxObj* const box = boxObject ? boxObject->Get<BoxObj>() : nullptr;
        return box && (!box->ready || !AnyUsableCollider(boxObject->Root()));
    };
    while (elapsed < holdLimit && waiting()) {
        elapsed += Time::physicsStep;
        co_await Wait::PhysicsStep();
    }
    // One more physics step passes however the wait ended, so fresh colliders are not relied on in
    // the very step they appear.
    co_await Wait::PhysicsStep();
    // If the body was destroyed meanwhile there is nothing to release. Otherwise End must match
    // the Begin above before the body turns dynamic again.
    if (Rigidbody* const held = body) {
        SpawnHold::End(*held);
        held->SetKinematic(false);
    }
}

const ItemDatabase* SpawnManager::Database() const {
    return itemDatabase.get();
}

// Each failure comes back as text for the console instead of an exception. On success the item is
// spawned unrotated at the point that SpawnInFront finds.
std::string SpawnManager::SpawnByKey(const std::string& key) {
    const ItemDatabase* const database = Database();
    if (!database) return "Error: ItemDatabase not found.";
    const ItemPtr item = database->GetByKey(key);
    if (!item) return "Unknown key '" + key + "'. Use 'spawn_list' to see available items.";
    if (!item->prefab) return "Item '" + item->ShownName() + "' has no prefab assigned.";
    SpawnInFront(item->prefab, Quat{});
    return "Spawned '" + item->ShownName() + "'";
}

std::string SpawnManager::SpawnList() {
    const ItemDatabase* const database = Database();
    if (!database) return "Error: ItemDatabase not assigned on SpawnManager.";
    std::string text = "Spawnable items:\n";
    for (const ItemPtr& item : database->items) {
        // Leaves out the entries that SpawnByKey would refuse for having no template. Keys are
        // padded to 24 characters so the names line up; a longer key is not cut but pushes its
        // name to the right.
        if (item && item->prefab) text += fmt::format("   {:<24} {}\n", item->key, item->ShownName());
    }
    return text;
}

namespace {

/// The console prints what a command returns, and a spawned object is nothing to print.
SpawnManager& SceneSpawner(std::string_view command) {
    // The commands using this return nothing, so a missing manager has to be reported by throwing.
    if (SpawnManager* const spawner = SceneObject::FindAny<SpawnManager>()) return *spawner;
    throw CommandError(std::string(command) + " needs a SpawnManager in the scene, and there is none.");
}

void SpawnInFrontCommand(TemplatePtr prefab, Quat rotation) {
    SceneSpawner("spawn_in_front").SpawnInFront(prefab, rotation);
}

void SpawnAtPositionCommand(TemplatePtr prefab, Vec3 position, Quat rotation) {
    SceneSpawner("spawn_at_position").SpawnAtPosition(prefab, position, rotation);
}

}  // namespace

void RegisterSpawnCommands() {
    using namespace CommandRegistry;
    // The first two are member functions of the manager; the two below are free functions that
    // find the manager themselves.
    Register("spawn", &SpawnManager::SpawnByKey,
             {.help = "Spawn an item in front of the player by its key (e.g. spawn crate)", .parameterNames = {"key"}});
    Register("spawn_list", &SpawnManager::SpawnList, {.help = "List all spawnable item keys", .keepOpen = true});
    Register("spawn_in_front", &SpawnInFrontCommand, {.parameterNames = {"prefab", "rotation"}});
    Register("spawn_at_position", &SpawnAtPositionCommand, {.parameterNames = {"prefab", "position", "rotation"}});
}

}  // namespace rf
