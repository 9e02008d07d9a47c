/*
 * Collects the bake steps that register themselves at file scope and runs those of the group named
 * on the command line; a logged error makes the exit code 1.
 */
#include <map>

#include "bake/BakeStep.h"
#include "platform/core/Log.h"

namespace rf {
namespace {

std::multimap<std::string_view, BakeStep::Function>& Steps() {
    // Made on first use, because steps in other source files register before main, in no fixed
    // order between files.
    static std::multimap<std::string_view, BakeStep::Function> steps;
    return steps;
}

void Bake(std::string_view group, const std::filesystem::path& assetFolder) {
    if (!Steps().contains(group)) Log::Error("[Bake] There are no steps in the group '{}'.", group);
    for (auto [step, end] = Steps().equal_range(group); step != end; ++step) {
        Log::Guarded("Bake", [&, &bake = step->second] { bake(assetFolder); });
    }
}

}  // namespace

BakeStep::BakeStep(std::string_view group, Function bake) {
    Steps().emplace(group, std::move(bake));
}

}  // namespace rf

int main(int argc, char** argv) {
    if (argc != 3) {
        fmt::print(stderr, "Usage: rubblefield_bake GROUP ASSET_FOLDER\n");
        return 2;
    }
    rf::Bake(argv[1], argv[2]);
    return rf::Log::ErrorCount() > 0 ? 1 : 0;
}
