#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace rf {

/// One piece of baking, declared at file scope. Its group is the name of its folder under tools/bake:
///
///     const BakeStep step("models", [](const std::filesystem::path& assets) { ... });
///
/// The steps of a group run one after another on the main thread, and may use jobs. They fail by throwing, or by
/// logging an error.
struct BakeStep {
    using Function = std::function<void(const std::filesystem::path& assetFolder)>;

    BakeStep(std::string_view group, Function bake);
};

}  // namespace rf
