/*
 * Decides after a cut which new voxel objects stay up and which fall. The solve hands out fall
 * turns, then grows an island from each object not yet visited, taking neighbours from the world
 * grid through cheap checks, a cuboid overlap and finally a batched intersection test. Islands
 * that are not anchored are then disconnected. The steps communicate through fellInTurn,
 * fallVisited and connectionState on the objects themselves, so their order matters.
 */
#include "Kerf/runtime/KerfWorldPhysics.h"

#include <algorithm>
#include <deque>

#include "Kerf/pipelines/BoxCollisionUtil.h"
#include "Kerf/runtime/BoxColliderHolder.h"
#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfCollisionUtil.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace rf::KerfWorldPhysics {
namespace {

using State = KerfManager::ConnectionStateEnum;

bool Contains(std::span<const int32_t> ids, int32_t id) {
    return std::ranges::find(ids, id) != ids.end();
}

/// Step 1 of the solve: the new objects of each source that never fell share one new fall turn.
void GiveFallTurns(const std::vector<CreatedBoxDataPtr>& records, KerfManager& manager) {
    for (const CreatedBoxDataPtr& record : records) {
        const int32_t turn = ++manager.kerfCurrentFallTurn;
        for (const Ref<BoxObj>& created : record->CreatedKerfs) {
            BoxObj* const box = created.Get();
            // With the counter at 4, the pieces of two sources get turns 5 and 6. CheckValid
            // demands equal turns, so pieces of different sources that got their turns here do not
            // join. A canWlAttach object keeps its turn and can still match neighbours that have
            // the same one.
            if (box && box->fellInTurn == 0 && !box->canWlAttach) box->fellInTurn = turn;
        }
    }
}

bool RequiresAsAnchor(std::span<BoxObj* const> island) {
    return std::ranges::any_of(island, [](const BoxObj* b) { return b->canRequireBoxes && b->useRequireAsAnchor; });
}

}  // namespace

bool HoldsIdOf(std::span<BoxObj* const> island, int32_t id) {
    return std::ranges::any_of(island, [id](const BoxObj* b) { return b && b->inheritableId == id; });
}

std::vector<IslandDataPtr> AttachedDetection(const std::vector<CreatedBoxDataPtr>& readDataList) {
    return SolveAttachment(readDataList);
}

std::vector<IslandDataPtr> SolveAttachment(const std::vector<CreatedBoxDataPtr>& readDataList) {
    std::vector<IslandDataPtr> islands;
    KerfManager* const manager = KerfManager::KerfManagerInstance();
    if (!manager) return islands;
    // This must precede the searches, because they compare fall turns.
    GiveFallTurns(readDataList, *manager);
    std::vector<BoxObj*> visited;
    for (const CreatedBoxDataPtr& record : readDataList) {
        for (const Ref<BoxObj>& created : record->CreatedKerfs) {
            BoxObj* const box = created.Get();
            // An anchor never starts an island, and an object that an earlier search took in
            // already belongs to one.
            if (!box || box->connectionState == State::Anchored || box->fallVisited || box->allSubList.empty())
                continue;
            auto [island, reachedAnchor] = GetAttached(*box, visited, nullptr);
            auto data = std::make_shared<IslandData>();
            data->sourceBox = record->SourceBox;
            data->createdBox = record->CreatedKerfs;
            for (BoxObj* const member : island) data->boxes.emplace_back(member);
            // Unmet requirements bring down even an island that touches an anchor; met ones can
            // hold it up without an anchor if a member has useRequireAsAnchor.
            data->anchored = VerifyRequiredAllValid(island) && (RequiresAsAnchor(island) || reachedAnchor);
            islands.push_back(std::move(data));
        }
    }
    // The marks have to last through all searches, so that no object is taken into two islands,
    // and must be gone before the next solve, which would otherwise skip these objects.
    for (BoxObj* const box : visited) box->fallVisited = false;
    for (const IslandDataPtr& island : islands) {
        if (island->anchored) continue;
        // Each falling island gets a turn of its own, so a later search cannot join two that fell
        // apart: with the counter at 6, they get 7 and 8.
        const int32_t turn = ++manager->kerfCurrentFallTurn;
        for (const Ref<BoxObj>& member : island->boxes) {
            BoxObj* const box = member.Get();
            if (!box) continue;
            // An anchor that the island touched keeps its state and its fall turn, and stays.
            if (box->connectionState == State::Anchored) continue;
            box->connectionState = State::Disconnected;
            box->fellInTurn = turn;
        }
    }
    return islands;
}

std::pair<std::vector<BoxObj*>, bool> GetAttached(BoxObj& boxObj, std::vector<BoxObj*>& visitedBoxes,
                                                  const std::vector<BoxObj*>* cusCompareBoxes) {
    std::vector<BoxObj*> island{&boxObj};
    std::deque<BoxObj*> queue{&boxObj};
    bool reachedAnchor = false;
    while (!queue.empty()) {
        BoxObj& a = *queue.front();
        queue.pop_front();
        const std::vector<BoxObj*> candidates = cusCompareBoxes ? *cusCompareBoxes : GetAllBoxesInCells(a);
        std::vector<BoxObj*> kept;
        for (BoxObj* const b : candidates) {
            // An object registered in several shared cells turns up once per cell, so repeats are
            // dropped here.
            if (!b || !b->IsAlive() || std::ranges::find(kept, b) != kept.end()) continue;
            // Anchors never get the fallVisited mark in this search, so this lookup is what stops
            // a second neighbour from adding the same anchor again.
            if (std::ranges::find(island, b) != island.end()) continue;
            if (CheckValid(a, *b, false) != 0) continue;
            // Only the list of the object being expanded is consulted, not that of the neighbour.
            if (a.canWlAttach && !Contains(a.wlAttachedBoxInheritId, b->inheritableId)) continue;
            if (CheckConnection(a, *b)) kept.push_back(b);
        }
        if (!kept.empty()) {
            // The answers are matched to the candidates by index, so kept must not change between
            // the call and the loop.
            const std::vector<uint8_t> touching = KerfCollisionUtil::BoxIntersectWithManyBoxes(a, kept);
            for (size_t i = 0; i < kept.size(); ++i) {
                if (touching[i] == 0) continue;
                BoxObj* const b = kept[i];
                island.push_back(b);
                if (b->connectionState == State::Anchored) {
                    boxObj.connectionState = State::Connected;
                    reachedAnchor = true;
                    // An anchor is not queued, so the search does not spread through it: two
                    // pieces that meet only at an anchor form two islands, and both list it.
                    continue;
                }
                b->fallVisited = true;
                visitedBoxes.push_back(b);
                queue.push_back(b);
            }
        }
        // Objects other than the starting one were already recorded when queued. The repeats do no
        // harm in SolveAttachment, which uses the list only to clear the marks.
        a.fallVisited = true;
        visitedBoxes.push_back(&a);
    }
    return {std::move(island), reachedAnchor};
}

std::vector<BoxObj*> GetAllBoxesInCells(const BoxObj& boxObj) {
    std::vector<BoxObj*> found;
    for (const WorldCellPtr& cell : boxObj.cellDataList) {
        if (!cell) continue;
        for (const Ref<BoxObj>& entry : cell->boxObjList) {
            if (BoxObj* const box = entry.Get()) found.push_back(box);
        }
    }
    return found;
}

uint8_t CheckValid(const BoxObj& aBox, const BoxObj& bBox, bool skipFallCheck) {
    if (!skipFallCheck && bBox.fallVisited) return 1;
    if (aBox.uniqueId == bBox.uniqueId) return 2;
    if (aBox.fellInTurn != bBox.fellInTurn) return 3;
    // The group does not matter for an anchor, but the fall turn does, since that test has already
    // run.
    if (aBox.cusGroupId == bBox.cusGroupId || bBox.connectionState == State::Anchored) return 0;
    return 4;
}

bool CheckConnection(BoxObj& aBox, BoxObj& bBox) {
    aBox.UpdateLiveVars(false, false);
    bBox.UpdateLiveVars(false, false);
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    // Only B grows, by the whole distance per edge: with the fallback of 0.01 an edge of 1 becomes
    // 1.01 and reaches 0.005 further on either side.
    const float grow = manager ? manager->connectionLeniencyDist : 0.01f;
    return BoxCollisionUtil::CheckSATOverlap(
        Vec3(aBox.centerPosX, aBox.centerPosY, aBox.centerPosZ), Quat(aBox.qw, aBox.qx, aBox.qy, aBox.qz),
        Vec3(aBox.sizeX, aBox.sizeY, aBox.sizeZ), Vec3(bBox.centerPosX, bBox.centerPosY, bBox.centerPosZ),
        Quat(bBox.qw, bBox.qx, bBox.qy, bBox.qz), Vec3(bBox.sizeX, bBox.sizeY, bBox.sizeZ) + Vec3(grow));
}

bool VerifyRequiredAllValid(std::span<BoxObj* const> attachedBoxes) {
    for (BoxObj* const box : attachedBoxes) {
        if (!box || !box->canRequireBoxes) continue;
        if (box->canCusRequireLogic) {
            // Custom logic answers for the whole island, and its result ends the scan.
            if (auto* const logic = dynamic_cast<IRequireLogic*>(box->cusRequireLogic.Get()))
                return logic->Run(*box, attachedBoxes);
            Log::Warning("[Kerf] The provided cusRequireLogic does not have the IRequireLogic interface implemented");
            continue;
        }
        for (const int32_t id : box->requiredBoxesInheritId) {
            if (!HoldsIdOf(attachedBoxes, id)) return false;
        }
    }
    return true;
}

float CalcVolume(const BoxObj& boxObj) {
    // The floor keeps tiny pieces from becoming almost massless: edges of 0.1 give 0.001, but with
    // a voxelSize of 0.1 and a massFac of 2 the result is 0.2.
    return boxObj.massFac * std::max(boxObj.sizeX * boxObj.sizeY * boxObj.sizeZ, boxObj.voxelSize);
}

void ParentHolder(BoxObj& boxObj, bool togglePhysics) {
    KerfManager* const manager = KerfManager::KerfManagerInstance();
    if (togglePhysics && manager) manager->FreezeParent(boxObj, "ParentHolder");
    boxObj.RemoveFromGroup();
    for (const Ref<BoxColliderHolder>& holder : boxObj.boxColliderHolderList) {
        // Keeping the world pose leaves the colliders where they are while their parent changes.
        if (holder) holder->Owner().SetParent(&boxObj.Owner(), Keep::WorldPose);
    }
    if (togglePhysics && manager) manager->UnFreezeParent(boxObj, "ParentHolder");
}

}  // namespace rf::KerfWorldPhysics

namespace rf {

bool KerfCustomRequire::Run(BoxObj& sourceBox, std::span<BoxObj* const> attachedBoxes) {
    const std::vector<int32_t>& ids = sourceBox.requiredBoxesInheritId;
    if (ids.size() < 2 || attachedBoxes.size() < 2) return false;
    // The ids are read as pairs (0, 1), (2, 3) and so on, and an odd last one is ignored: of {4,
    // 7, 9} only 4 and 7 are tested.
    for (size_t i = 0; i + 1 < ids.size(); i += 2) {
        if (KerfWorldPhysics::HoldsIdOf(attachedBoxes, ids[i]) &&
            KerfWorldPhysics::HoldsIdOf(attachedBoxes, ids[i + 1]))
            return true;
    }
    return false;
}

}  // namespace rf
