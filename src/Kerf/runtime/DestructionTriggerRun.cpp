#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/DestructionTrigger.h"

namespace rf {

// The run of one destruction: the pipeline, the build of the new objects, attachment, debris and the replay of
// stored hits. It is built over the pipeline driver and the physics layer; until then a request finds and
// filters its targets, raises its events and ends here.
Task<> DestructionTrigger::RunDestruction(std::vector<Ref<BoxObj>> boxes, CallerDataPtr callerData) {
    (void)boxes;
    (void)callerData;
    co_return;
}

}  // namespace rf
