/*
 * Starts a cut on given targets, and when a cut ends, replays the hits that boxes still hold.
 * Finish clears the manager's destroying flag, raises its event and calls RunNextInQueue;
 * ReplayOne then picks the stored hit with the lowest queue number, moves it to where its box is
 * now, collects the boxes it reaches and hands them to RunDestruction. That run may itself end in
 * Finish, so two shared flags turn the inner call into another pass of the outer loop.
 */
#include <cmath>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/DestructionTrigger.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// The object whose first stored hit has the lowest queue number; the earlier one on a tie.
size_t LowestQueued(const std::vector<Ref<BoxObj>>& boxes) {
    size_t best = boxes.size();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const BoxObj* const box = boxes[i].Get();
        if (!box || box->queuedCallers.empty()) continue;
        // The size of the list stands for "none yet" and must be tested first, as it is no valid
        // index.
        if (best == boxes.size() || box->queuedCallers.front()->queueId < boxes[best]->queuedCallers.front()->queueId)
            best = i;
    }
    return best;
}

bool SameCentre(const Vec3& a, const Vec3& b) {
    return std::abs(a.x - b.x) <= 0.01f && std::abs(a.y - b.y) <= 0.01f && std::abs(a.z - b.z) <= 0.01f;
}

/// Drops a neighbour's copy of the replayed request when this run covers it.
void DropCoveredCopy(BoxObj& target, const CallerData& request) {
    // Erasing invalidates the iterator, so the search ends at the first entry with this id,
    // covered or not.
    for (auto stored = target.queuedCallers.begin(); stored != target.queuedCallers.end(); ++stored) {
        if (!*stored || !(*stored)->callerData || (*stored)->callerData->id != request.id) continue;
        // The hit is stored in the box's own space. A neighbour that has moved differently since
        // then gives another centre and keeps its copy.
        const Vec3 centre = target.Owner().TransformPoint((*stored)->localPos);
        const Quat rotation = target.Owner().Rotation() * (*stored)->localRot;
        // A quaternion and its negative are the same rotation, hence the absolute value. For unit
        // rotations 0.99 allows a turn of about 16 degrees; a sphere has no direction to compare.
        const bool alike = !request.boxMode || std::abs(glm::dot(rotation, request.boxQuat)) >= 0.99f;
        if (SameCentre(centre, request.pos) && alike) target.queuedCallers.erase(stored);
        return;
    }
}

/// A run that finishes within the replay that started it asks for the next replay instead of nesting one.
Static<bool> replaying{false};
Static<bool> replayAgain{false};

void ReplayOne();

}  // namespace

void DestructionTrigger::Finish() {
    KerfManager* const manager = KerfManager::KerfManagerInstance();
    if (!manager) return;
    // Cleared before the event, so subscribers already see the manager as idle.
    manager->destroying = false;
    manager->onDestroyFinish.Raise();
    RunNextInQueue();
}

void DestructionTrigger::RunNextInQueue() {
    if (*replaying) {
        *replayAgain = true;
        return;
    }
    *replaying = true;
    do {
        *replayAgain = false;
        // Without this reset an exception would leave the flag set, and later calls would return
        // at once without replaying anything.
        try {
            ReplayOne();
        } catch (...) {
            *replaying = false;
            throw;
        }
    } while (*replayAgain);
    *replaying = false;
}

namespace {

void ReplayOne() {
    using namespace DestructionTrigger;
    KerfManager* const manager = KerfManager::KerfManagerInstance();
    if (!manager) return;
    std::vector<Ref<BoxObj>>& queued = manager->currentFrameQueuedBoxes;
    const size_t index = LowestQueued(queued);
    if (index == queued.size()) {
        queued.clear();
        return;
    }
    // Refers to the object, not to the list entry, so it stays usable after the entry is erased.
    BoxObj& replayed = *queued[index];
    queued.erase(queued.begin() + static_cast<std::ptrdiff_t>(index));
    const std::shared_ptr<BoxObj::QueuedDestroyData> stored = replayed.queuedCallers.front();
    const CallerDataPtr request = stored->callerData;
    // The shared record is changed in place, so its other holders see the new pose too. If the box
    // moved by 3 along x, the hit moves with it.
    request->pos = replayed.Owner().TransformPoint(stored->localPos);
    request->SetBox(request->boxBounds, replayed.Owner().Rotation() * stored->localRot);
    Physics::SyncTransforms();
    std::vector<Ref<BoxObj>> targets;
    for (BoxObj* const hit : GetHitBoxes(*request, false)) {
        // The replayed box is appended after the loop; taking it here as well would list it twice.
        if (hit->uniqueId == replayed.uniqueId || hit->fellInTurn != replayed.fellInTurn) continue;
        DropCoveredCopy(*hit, *request);
        targets.emplace_back(hit);
    }
    targets.emplace_back(&replayed);
    // Removed before the run starts, so a replay requested from inside it cannot pick the same hit
    // again.
    replayed.queuedCallers.erase(replayed.queuedCallers.begin());
    queued.clear();
    RunDestruction(std::move(targets), request);
}

}  // namespace

void DestructionTrigger::TriggerDestruction(const CallerDataPtr& callerData, std::vector<Ref<BoxObj>> boxes) {
    if (!callerData) return;
    Physics::SyncTransforms();
    // Called for its side effect: it clears loose debris and returns an empty list. The targets
    // are the boxes passed in.
    GetHitBoxes(*callerData, true);
    RunDestruction(std::move(boxes), callerData);
}

}  // namespace rf
