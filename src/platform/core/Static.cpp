/*
 * Collects the reset functions in a list that is made on first use, so that statics can register
 * whatever their order of construction, and runs them in order of registration.
 */
#include "platform/core/Static.h"

#include <vector>

namespace rf {
namespace {

std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

}  // namespace

ResetHook::ResetHook(std::function<void()> reset) {
    Hooks().push_back(std::move(reset));
}

void ResetStatics() {
    for (size_t i = 0; i < Hooks().size(); ++i) Hooks()[i]();
}

}  // namespace rf
