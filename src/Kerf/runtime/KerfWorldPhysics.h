#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "Kerf/runtime/KerfWorldPhysicsData.h"
#include "platform/scene/Component.h"

namespace rf {

class BoxObj;

/// Whether an island satisfies what an object of it requires.
class IRequireLogic {
public:
    virtual ~IRequireLogic() = default;
    virtual bool Run(BoxObj& sourceBox, std::span<BoxObj* const> attachedBoxes) = 0;
};

/// Accepts an island that holds both objects of any one pair of the required ids.
class KerfCustomRequire : public Component, public IRequireLogic {
public:
    bool Run(BoxObj& sourceBox, std::span<BoxObj* const> attachedBoxes) override;
};

/// After a cut: which new voxel objects still hang on to an anchor and which fall, as islands of touching objects.
namespace KerfWorldPhysics {

std::vector<IslandDataPtr> AttachedDetection(const std::vector<CreatedBoxDataPtr>& readDataList);
std::vector<IslandDataPtr> SolveAttachment(const std::vector<CreatedBoxDataPtr>& readDataList);

/// The island of `boxObj` by a breadth-first search, and whether it reached an Anchored object. Without
/// `cusCompareBoxes` the candidates are those of the object's world-grid cells.
std::pair<std::vector<BoxObj*>, bool> GetAttached(BoxObj& boxObj, std::vector<BoxObj*>& visitedBoxes,
                                                  const std::vector<BoxObj*>* cusCompareBoxes);

/// The objects of each of the object's world-grid cells, cell after cell, itself included.
std::vector<BoxObj*> GetAllBoxesInCells(const BoxObj& boxObj);

/// 0 when `bBox` may join `aBox`'s island; else why not: 1 visited, 2 itself, 3 another fall turn, 4 another group.
uint8_t CheckValid(const BoxObj& aBox, const BoxObj& bBox, bool skipFallCheck);

/// Whether the two cached cuboids overlap, B's grown by the connection leniency.
bool CheckConnection(BoxObj& aBox, BoxObj& bBox);

/// Whether some object of the island has that inheritable id.
bool HoldsIdOf(std::span<BoxObj* const> island, int32_t id);

bool VerifyRequiredAllValid(std::span<BoxObj* const> attachedBoxes);

/// The rigid-body mass of an object: its density times its world volume, at least one voxel edge.
float CalcVolume(const BoxObj& boxObj);

/// Takes the object out of its group and hangs its collider holders under it again.
void ParentHolder(BoxObj& boxObj, bool togglePhysics);

}  // namespace KerfWorldPhysics
}  // namespace rf
