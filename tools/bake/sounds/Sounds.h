#pragma once

#include <string>
#include <vector>

#include "bake/sounds/Synth.h"

namespace rf::synth {

/// One baked sound, written as "sounds/<name>.wav".
struct Sound {
    std::string name;
    Signal samples;
};

/// What each voxel material sounds like when struck: "impact_<material>" and a second take of each.
std::vector<Sound> ImpactSounds();

/// Shots, swings and melee hits.
std::vector<Sound> WeaponSounds();

/// Explosions, the car, the interface and the hits on bodies and targets.
std::vector<Sound> OtherSounds();

/// The physics gun's beam and the tool gun's weld and placement.
std::vector<Sound> ToolSounds();

}  // namespace rf::synth
