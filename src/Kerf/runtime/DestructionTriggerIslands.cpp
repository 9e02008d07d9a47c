/*
 * Settles the pieces once a cut has produced its islands. New objects enter the world grid, those
 * of anchored islands join their group, and falling islands get rebuilt colliders and a shared
 * moving parent. Movers and SharedParentMembers decide who goes under that parent: anchored
 * members stay behind, and objects with their own body fall alone. SetConvexForIsland has to be
 * finished before ReParentBox releases the bodies. Both tasks give up early when the game is
 * exiting.
 */
#include "Kerf/runtime/BoxColliderHolder.h"
#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/DestructionTrigger.h"
#include "Kerf/runtime/KerfGroup.h"
#include "Kerf/runtime/KerfParent.h"
#include "Kerf/runtime/KerfWorldPhysics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

using State = KerfManager::ConnectionStateEnum;

// A missing manager counts as exiting, so a caller that gets false may use the manager.
bool Exiting() {
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    return !manager || manager->CheckExit();
}

/// The island's members that move with it: an Anchored object that it touched stays where it is.
std::vector<BoxObj*> Movers(const KerfWorldPhysics::IslandData& island) {
    std::vector<BoxObj*> movers;
    for (const Ref<BoxObj>& member : island.boxes) {
        BoxObj* const box = member.Get();
        if (box && box->connectionState != State::Anchored) movers.push_back(box);
    }
    return movers;
}

/// Objects with their own body leave the island's shared parent and fall by themselves.
std::vector<BoxObj*> SharedParentMembers(const std::vector<BoxObj*>& movers) {
    std::vector<BoxObj*> shared;
    for (BoxObj* const box : movers) {
        if (!box->useIndividualRb) {
            shared.push_back(box);
            continue;
        }
        if (box->parentHolder) {
            box->Owner().SetParent(nullptr, Keep::WorldPose);
            box->parentHolder = nullptr;
        }
        // An own body is released right here, while the shared parents stay kinematic until
        // SetKineToFalse.
        if (Rigidbody* const own = box->rb.Get()) own->SetKinematic(false);
    }
    return shared;
}

}  // namespace

void DestructionTrigger::SetUpAttachment(const std::vector<Ref<BoxObj>>& created,
                                         const std::vector<Ref<BoxObj>>& sources) {
    for (const Ref<BoxObj>& box : created) {
        if (!box) continue;
        box->ready = true;
        box->CalcPartitionLocation(true);
    }
    // Sources come second, so an object that is in both lists ends up outside the grid.
    for (const Ref<BoxObj>& box : sources) {
        if (box) box->RemoveFromPartition();
    }
}

Task<> DestructionTrigger::SetConvexForIsland(std::vector<KerfWorldPhysics::IslandDataPtr> islands) {
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    // Without a manager the colliders are rebuilt synchronously.
    const bool sync = !manager || !manager->asyncDestruction;
    for (const KerfWorldPhysics::IslandDataPtr& island : islands) {
        if (island->anchored) continue;
        for (BoxObj* const box : Movers(*island)) {
            if (box->colliderGenMode == KerfManager::ColliderGenModeEnum::Perfect) continue;
            if (box->CheckExit(-1)) co_return;
            if (!box->HasConcaveMeshCollider()) continue;
            // The rebuild may suspend, and the box can be destroyed or reused for another piece
            // meanwhile. The reference reveals the first and the remembered id the second; either
            // one ends the whole pass, not just this box.
            const Ref<BoxObj> ref(box);
            const int32_t life = box->uniqueId;
            const Task<> rebuild = box->CalcColliders(sync, -1);
            co_await rebuild;
            if (!ref || ref->CheckExit(-1) || ref->uniqueId != life || !KerfGlobalVars::IsPlaying()) co_return;
        }
    }
}

Task<> DestructionTrigger::ReParentBox(std::vector<KerfWorldPhysics::IslandDataPtr> islands, CallerDataPtr callerData) {
    // One slot per island, anchored ones included, so that index i means the same island in both
    // lists given to SetKineToFalse.
    std::vector<Vec3> lastVelocities(islands.size(), Vec3(0.0f));
    for (size_t i = 0; i < islands.size(); ++i) {
        const KerfWorldPhysics::IslandData& island = *islands[i];
        if (island.anchored) continue;
        const std::vector<BoxObj*> members = SharedParentMembers(Movers(island));
        // An island whose movers all have their own body needs no parent, and the average below
        // would divide by zero.
        if (members.empty()) continue;
        Vec3 centres(0.0f);
        float mass = 0;
        for (BoxObj* const box : members) {
            centres += box->centerPos;
            mass += KerfWorldPhysics::CalcVolume(*box);
            // Keeps the first velocity that is longer than about 0.00001. Members with (0, 0, 0),
            // (0, -3, 0) and (0, -5, 0) give (0, -3, 0).
            if (LengthSquared(lastVelocities[i]) < 9.9999994e-11f) lastVelocities[i] = box->lastVelocity;
        }
        if (Exiting() || !KerfGlobalVars::IsPlaying()) co_return;
        KerfManager& manager = *KerfManager::KerfManagerInstance();
        KerfParent& parent = KerfParentRegistry::Instance().Acquire();
        Rigidbody& body = *parent.rb;
        // The parent must not move while it is being assembled; it stays kinematic until the
        // release at the end.
        body.SetKinematic(true);
        parent.childrenBoxes.clear();
        for (BoxObj* const box : members) parent.childrenBoxes.emplace_back(box);
        // A plain average that ignores volume: centres at x = 0 and x = 4 give 2, however large
        // either box is.
        const Vec3 centre = centres / static_cast<float>(members.size());
        // The parent is placed before the boxes are attached; moving it afterwards would drag them
        // along.
        parent.Owner().SetPosition(centre);
        body.SetMass(mass);
        // The parents left behind are frozen around the move, and those same parents are let go again after it.
        std::vector<Ref<KerfParent>> oldParents;
        for (BoxObj* const box : members) {
            // The old parent has to be noted now, because the next loop overwrites parentHolder.
            // Three members from one parent make three entries, and so one UnFreezeParent call for
            // each FreezeParent call.
            oldParents.push_back(box->parentHolder);
            manager.FreezeParent(*box, "ReParentBox");
        }
        for (BoxObj* const box : members) {
            if (box->CheckExit(1)) {
                parent.Owner().Destroy();
                co_return;
            }
            box->Owner().SetParent(&parent.Owner(), Keep::WorldPose);
            box->parentHolder = &parent;
            // A fallen piece moves, so it follows its own pose in the world grid and can be cut where it lands.
            box->isDynamic = true;
        }
        for (BoxObj* const box : members) {
            if (box->CheckExit(1)) {
                parent.Owner().Destroy();
                co_return;
            }
            KerfWorldPhysics::ParentHolder(*box, false);
        }
        body.interpolation = Interpolation::Interpolate;
        for (const Ref<KerfParent>& old : oldParents) {
            // The entry is null for a member that had no parent, or when the old parent has been
            // destroyed since.
            if (KerfParent* const left = old.Get()) manager.UnFreezeParent(*left, "ReParentBox");
        }
    }
    // Fetched afresh, since the loop may have skipped every island without looking at the manager.
    KerfManager* const manager = KerfManager::KerfManagerInstance();
    if (!manager) co_return;
    const Task<> release = manager->SetKineToFalse(islands, lastVelocities, callerData);
    co_await release;
}

void DestructionTrigger::UpdateKerfGroup(const std::vector<KerfWorldPhysics::IslandDataPtr>& islands) {
    for (const KerfWorldPhysics::IslandDataPtr& island : islands) {
        if (!island->anchored) continue;
        for (const Ref<BoxObj>& created : island->createdBox) {
            BoxObj* const box = created.Get();
            KerfGroup* const group = box ? box->group.Get() : nullptr;
            // Appends without looking for duplicates, so running this twice over the same islands
            // would list each box twice.
            if (group) group->boxList.emplace_back(box);
        }
    }
}

void DestructionTrigger::FirePerBoxObjFragmentCallbacks(
    const std::vector<KerfWorldPhysics::CreatedBoxDataPtr>& records) {
    for (const KerfWorldPhysics::CreatedBoxDataPtr& record : records) {
        // Every record is sent by itself: a source with three records gets three calls with one
        // record each. Records whose source is gone are skipped.
        if (BoxObj* const source = record ? record->SourceBox.Get() : nullptr) source->FireOnFragmentsCreated({record});
    }
}

std::vector<KerfWorldPhysics::CreatedBoxDataPtr> DestructionTrigger::CombineFragmentArrays(
    const std::vector<KerfWorldPhysics::CreatedBoxDataPtr>& main,
    const std::vector<KerfWorldPhysics::CreatedBoxDataPtr>& debris) {
    // The main records keep their order and come first, followed by the debris records; both
    // inputs stay unchanged.
    std::vector<KerfWorldPhysics::CreatedBoxDataPtr> all = main;
    all.insert(all.end(), debris.begin(), debris.end());
    return all;
}

}  // namespace rf
