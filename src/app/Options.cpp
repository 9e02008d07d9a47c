/*
 * Turns the command line into Options, or throws UsageError with a text that names the option at
 * fault. Parse walks the arguments once and hands values with a form of their own to the small
 * parsers above it. Rules that join two options wait until the walk is over, so the order in which
 * options are given does not matter to them.
 */
#include "app/Options.h"

#include <fmt/core.h>

#include <random>

#include "platform/core/Text.h"

namespace rf {
namespace {

Int2 ParseSize(std::string_view text) {
    const std::vector<std::string_view> sides = Split(text, 'x');
    // A side that is not a number becomes 0, which the range check below turns down. The count of
    // sides needs its own check: "800" alone would otherwise read as 800x800, since front and back
    // are then the same part.
    const Int2 size(ParseNumber<int>(sides.front()).value_or(0), ParseNumber<int>(sides.back()).value_or(0));
    if (sides.size() != 2 || glm::clamp(size, 16, 8192) != size) {
        throw UsageError(fmt::format("--size: expected WxH with sides from 16 to 8192, not '{}'", text));
    }
    return size;
}

uint64_t ParseSeed(std::string_view text) {
    if (const auto seed = ParseNumber<uint64_t>(text)) return *seed;
    throw UsageError(fmt::format("--seed: expected a whole number, not '{}'", text));
}

/// "SEED" or "SEED,MINUTES".
RandomPlayerOptions ParseRandomPlayer(std::string_view text) {
    const std::vector<std::string_view> parts = Split(text, ',');
    const std::optional<uint64_t> seed = ParseNumber<uint64_t>(parts.front());
    // "7" means seed 7 for 10 minutes, "7,2.5" means two and a half. With three parts the 10 is
    // filled in as well, so the count is checked below. The range is written as a negated
    // "within", so that a NaN, which fails both comparisons, is refused too.
    const std::optional<float> minutes = parts.size() == 2 ? ParseNumber<float>(parts.back()) : 10.0f;
    if (parts.size() > 2 || !seed || !minutes || !(*minutes > 0.0f && *minutes <= 10000.0f)) {
        throw UsageError(fmt::format("--random-player: expected SEED or SEED,MINUTES, not '{}'", text));
    }
    return {.seed = *seed, .minutes = *minutes};
}

int ParseRestarts(std::string_view text) {
    const std::optional<int> restarts = ParseNumber<int>(text);
    // Zero must stay out, because Parse uses it for "not given".
    if (!restarts || *restarts < 1)
        throw UsageError(fmt::format("--restarts: expected a count of 1 or more, not '{}'", text));
    return *restarts;
}

}  // namespace

// Expects the arguments without the program's name. Help does not end the walk, so a mistake after
// --help still throws. An option with a value that is given twice keeps the last one.
Options Options::Parse(std::span<char* const> arguments) {
    Options options{.engine = {.display = Display::Window, .seed = std::random_device()()}};
    bool seeded = false;
    int restarts = 0;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        // Moves the loop on to the value, so a branch must call it exactly once, and only when its
        // option takes one. What follows is taken as it stands, even when it looks like another
        // option.
        const auto value = [&]() -> std::string_view {
            if (++i == arguments.size()) throw UsageError(fmt::format("{}: a value is missing", option));
            return arguments[i];
        };
        // clang-format off
        if (option == "--scene") options.scene = value();
        else if (option == "--size") options.engine.size = ParseSize(value());
        else if (option == "--touch") options.engine.touch = true;
        else if (option == "--adverts") options.engine.adverts = true;
        else if (option == "--data-dir") options.engine.dataFolder = value();
        else if (option == "--seed") { options.engine.seed = ParseSeed(value()); seeded = true; }
        else if (option == "--random-player") options.randomPlayer = ParseRandomPlayer(value());
        else if (option == "--restarts") restarts = ParseRestarts(value());
        else if (option == "--script") options.script = value();
        else if (option == "--offscreen") options.engine.display = Display::Offscreen;
        else if (option == "--help") options.help = true;
        else throw UsageError(fmt::format("unknown option '{}' (try --help)", option));
        // clang-format on
    }
    if (restarts && !options.randomPlayer) throw UsageError("--restarts: only with --random-player");
    // With "--random-player 7" both seeds are 7; adding "--seed 3" before or after it gives the
    // game 3 and leaves the player 7.
    if (options.randomPlayer) {
        options.randomPlayer->restarts = restarts;
        // The game's own random numbers follow the player's seed too, so that one number repeats the whole run.
        if (!seeded) options.engine.seed = options.randomPlayer->seed;
    }
    return options;
}

std::string_view Options::HelpText() {
    // Written by hand: the 10 minutes here repeat the default in ParseRandomPlayer, and a new
    // option needs a line here as well as a branch in Parse.
    return R"(Usage: rubblefield [options]

  --scene NAME    start in this scene instead of the main menu
  --size WxH      size of the picture (1280x720)
  --touch         play with the on-screen controls; the mouse is one finger
  --adverts       show the local stand-ins for consent and adverts
  --data-dir DIR  keep settings, console scripts and analytics here
  --seed N        seed of the game's random numbers
  --script FILE   play the input in this file
  --random-player SEED[,MINUTES]
                  play at random for some game minutes (10) and stop at the first crash, error line, pose that is
                  not finite or lock held with no window open, naming the seed and the frame; exits 1 on a failure
  --restarts N    with --random-player: restart the first scene N times, evenly, and log the resident memory at
                  each and its growth from the 5th to the last
  --offscreen     no window or sound; every frame is 1/60 s; ends with the script or the random player; exits 1
                  if an error was logged
  --help          this text

A script has lines "FRAME ACTION", counted from frame 0. Lines that start with # are comments. The actions:

  key NAME down|up             button left|right down|up
  pointer X Y                  look DX DY
  wheel N                      touch ID down|move|up X Y
  text STRING                  console LINE
  screenshot FILE.png          quit

Keys have SDL's names. Positions and motions are in pixels from the top left.
)";
}

}  // namespace rf
