#include <algorithm>

#include "Kerf/runtime/BoxObj.h"

namespace rf {

namespace {

// Walks from the end so that removing keeps the indexes still to visit.
void DropDestroyed(std::vector<Ref<BoxObj>>& boxes, std::vector<int32_t>& ids, bool init) {
    for (size_t i = boxes.size(); i-- > 0;) {
        if (!boxes[i]) boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!init) return;
    for (const Ref<BoxObj>& box : boxes) ids.push_back(box->inheritableId);
}

}  // namespace

void BoxObj::BuildConnectionData(bool init) {
    DropDestroyed(wlAttachedBox, wlAttachedBoxInheritId, init);
    DropDestroyed(requiredBoxes, requiredBoxesInheritId, init);
}

void BoxObj::FireOnFragmentsCreated(const std::vector<KerfWorldPhysics::CreatedBoxDataPtr>& createdFragments) {
    if (OnFragmentsCreated.HasSubscribers()) OnFragmentsCreated.Raise(this, createdFragments);
}

bool BoxObj::CheckExit(int checkType) const {
    // The mesh lives on the object itself, so it is gone exactly when the object is.
    switch (checkType) {
        case -1:
        case 0:
        case 1: return !IsAlive() || Owner().IsDying();
        default: return false;
    }
}

void BoxObj::RemoveFromPartition() {
    for (const WorldCellPtr& cell : cellDataList) {
        if (!cell) continue;
        auto& list = cell->boxObjList;
        const auto match = std::find_if(list.rbegin(), list.rend(), [this](const Ref<BoxObj>& entry) {
            const BoxObj* const box = entry.Get();
            return box && box->uniqueId == uniqueId;
        });
        if (match != list.rend()) list.erase(std::next(match).base());
    }
}

}  // namespace rf
