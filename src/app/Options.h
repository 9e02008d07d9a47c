#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "app/RandomPlayer.h"
#include "platform/Engine.h"

namespace rf {

/// A mistake on the command line or in a script. Its text says what and where.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Options {
    EngineOptions engine;
    std::string scene;  ///< Empty for the first.
    std::filesystem::path script;
    std::optional<RandomPlayerOptions> randomPlayer;
    bool help = false;

    /// Throws UsageError.
    static Options Parse(std::span<char* const> arguments);
    static std::string_view HelpText();
};

}  // namespace rf
