#pragma once

#include <memory>
#include <vector>

#include "platform/core/Ref.h"

namespace rf {

class BoxObj;

namespace KerfWorldPhysics {

/// What one cut source object left: the voxel objects built from its islands.
struct CreatedBoxData {
    Ref<BoxObj> SourceBox;
    std::vector<Ref<BoxObj>> CreatedKerfs;
};

/// One island after a cut, and whether it stays in place.
struct IslandData {
    Ref<BoxObj> sourceBox;
    std::vector<Ref<BoxObj>> createdBox;  ///< Everything built from that source, shared by its islands.
    std::vector<Ref<BoxObj>> boxes;       ///< The starting object first, then in the order of the search.
    bool anchored = false;
};

using CreatedBoxDataPtr = std::shared_ptr<CreatedBoxData>;
using IslandDataPtr = std::shared_ptr<IslandData>;

}  // namespace KerfWorldPhysics
}  // namespace rf
