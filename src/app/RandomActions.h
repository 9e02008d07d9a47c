#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "app/RandomActivity.h"
#include "platform/math/Random.h"

namespace rf {

/// What the random player may start: one line of its table. New weapons, tools and windows add a line.
struct RandomAction {
    std::string_view name;
    float weight;            ///< How often it is chosen, against the others that are available.
    bool exclusive = false;  ///< Runs alone: windows, the console, driving.
    bool changesScene = false;
    /// May change the scene or its settings (by what it presses), which would spoil the comparison of counted
    /// restarts: kept out of those runs, as the changes of scene are.
    bool unsettles = false;
    bool (*available)() = nullptr;  ///< Null: always.
    std::unique_ptr<Activity> (*start)(Random& random) = nullptr;
};

/// The whole table, for the keyboard and mouse and for the touch screen alike; `available` tells them apart.
std::span<const RandomAction> RandomActions();

/// Takes an entry of the catalogue through its window: an object through the placement ghost, a tool to the hand.
std::unique_ptr<Activity> SpawnFromTheCatalogue(Random& random);

/// Takes the tool gun, chooses its weld mode and welds two props in reach, setting crates down first if need be.
std::unique_ptr<Activity> WeldTwoThings(Random& random);

/// Opens the settings window, makes a few changes, the quality level most often, and applies, resets or leaves.
std::unique_ptr<Activity> ChangeTheSettings(Random& random);

/// Opens the pause menu or the catalogue, or neither, presses whatever the screen shows a few times, and closes
/// what is left open.
std::unique_ptr<Activity> PressWhatIsShown(Random& random);

/// Walks the player to the scene's car, gets in, drives a while and gets out. Ends at once without a car.
std::unique_ptr<Activity> DriveTheCar(Random& random);

}  // namespace rf
