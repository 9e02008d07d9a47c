/*
 * Moves the child transforms that a cut source carried to the fragments that now touch them. For
 * each source, every child's bounds are computed once and tested against each fragment in turn;
 * the touched children are then re-parented and struck from the source's list. The fragments must
 * already have their sub-boxes and spatial grid, which the overlap test reads.
 */
#include "Kerf/pipelines/BuildPipeline.h"
#include "Kerf/runtime/KerfCollisionJobs.h"
#include "platform/scene/SceneObject.h"
#include "platform/tasks/Jobs.h"

namespace rf::BuildPipeline {
namespace {

// Three parallel lists: index i in each belongs to entry i of the child list.
struct ChildBounds {
    std::vector<Vec3> positions;
    std::vector<Quat> rotations;
    std::vector<Vec3> sizes;
};

ChildBounds BoundsOf(const std::vector<BoxObj::InheritChildData>& entries) {
    ChildBounds bounds;
    for (const BoxObj::InheritChildData& entry : entries) {
        // A child that is gone still gets bounds, taken from the origin, so that the indexes stay
        // in step with the entries.
        const SceneObject* const child = entry.childTrans.Get();
        const Vec3 position = child ? child->Position() : Vec3(0.0f);
        const Vec3 euler = child ? EulerAngles(child->Rotation()) : Vec3(0.0f);
        // The offset is added along the world axes and does not turn with the child.
        bounds.positions.push_back(position + entry.boundPosOffset);
        // Offsets are added angle by angle in Euler form, which is not the same as multiplying two
        // quaternions.
        bounds.rotations.push_back(Euler(euler + entry.boundRotOffset));
        bounds.sizes.push_back(entry.boundScale);
    }
    return bounds;
}

/// Per entry, 1 when its box meets one of the fragment's sub-boxes, both grown by the connection leniency.
std::vector<uint8_t> Touching(BoxObj& fragment, const ChildBounds& bounds) {
    std::vector<uint8_t> results(bounds.positions.size(), 0);
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    fragment.UpdateLiveVars(true, false);
    const ChildTransConnection job{{fragment.allSubList, fragment.gridCellDataArr, fragment.gridOriginalIndicesArr},
                                   fragment.CreateBoxData(),
                                   manager ? manager->connectionLeniencyDist : 0.01f,
                                   bounds.positions,
                                   bounds.rotations,
                                   bounds.sizes,
                                   results};
    Jobs::Run(static_cast<int>(results.size()), 64, [&job](int i) { job.Execute(i); });
    return results;
}

}  // namespace

void ReParentChildTrans(const std::vector<KerfWorldPhysics::CreatedBoxDataPtr>& createdDataArr) {
    for (const KerfWorldPhysics::CreatedBoxDataPtr& record : createdDataArr) {
        BoxObj* const source = record->SourceBox.Get();
        if (!source || !source->canInheritChildTrans || source->inheritChildDataList.empty()) continue;
        // A copy, because the source's own list shrinks below while the entries are still being
        // read.
        const std::vector<BoxObj::InheritChildData> entries = source->inheritChildDataList;
        const ChildBounds bounds = BoundsOf(entries);
        // Each fragment lists the children that it holds, and the last of them in the record's order takes each.
        std::vector<BoxObj*> holder(entries.size(), nullptr);
        for (const Ref<BoxObj>& ref : record->CreatedKerfs) {
            BoxObj* const fragment = ref.Get();
            if (!fragment) continue;
            const std::vector<uint8_t> touching = Touching(*fragment, bounds);
            // The fragment was built with the source's full list, so it is emptied before the
            // touched entries go in.
            fragment->inheritChildDataList.clear();
            for (size_t i = 0; i < entries.size(); ++i) {
                if (!touching[i]) continue;
                // A later fragment overwrites an earlier one. If fragments A and B both touch
                // child 2, both list it, but it is parented to B.
                holder[i] = fragment;
                fragment->inheritChildDataList.push_back(entries[i]);
            }
        }
        // Runs backwards so that an erase does not shift the indexes still to be visited: removing
        // 3 leaves 0 to 2 in place.
        for (size_t i = entries.size(); i-- > 0;) {
            // Children that no fragment touches keep their parent and stay in the source's list.
            if (!holder[i]) continue;
            if (SceneObject* const child = entries[i].childTrans.Get())
                child->SetParent(&holder[i]->Owner(), Keep::WorldPose);
            source->inheritChildDataList.erase(source->inheritChildDataList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace rf::BuildPipeline
