/*
 * Builds the asset paths of the states' cube maps, numbered from 1: index 0 gives state01, index 9
 * state10.
 */
#include "world/sky/CloudStates.h"

#include <fmt/core.h>

namespace rf::CloudStates {

std::string ResourcePath(size_t index) {
    return fmt::format("sky/clouds/state{:02}", index + 1);
}

std::vector<std::string> ResourcePaths() {
    std::vector<std::string> paths;
    for (size_t i = 0; i < states.size(); ++i) paths.push_back(ResourcePath(i));
    return paths;
}

}  // namespace rf::CloudStates
