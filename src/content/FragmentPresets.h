#pragma once

#include <memory>

#include "Kerf/pipelines/FragSettings.h"

namespace rf {

/// The four ways of breaking, as authored for the game: Standard chunks, Slab plates, Splinter shards and Radial
/// cracks around the hit.
const std::shared_ptr<const FragSettings>& FragmentPreset(FragmentType type);

}  // namespace rf
