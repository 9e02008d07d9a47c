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
    bool (*available)() = nullptr;  ///< Null: always.
    std::unique_ptr<Activity> (*start)(Random& random) = nullptr;
};

/// The whole table, for the keyboard and mouse and for the touch screen alike; `available` tells them apart.
std::span<const RandomAction> RandomActions();

/// Walks the player to the scene's car, gets in, drives a while and gets out. Ends at once without a car.
std::unique_ptr<Activity> DriveTheCar(Random& random);

}  // namespace rf
