#pragma once

#include "platform/math/Rotation.h"

namespace rf {

/// A small seedable generator that gives the same numbers on every machine.
class Random {
public:
    explicit Random(uint64_t seed = 0) : _state(seed) {}

    /// The game's generator, seeded by --seed. Main thread only.
    static Random& Shared();

    uint32_t Next();

    /// In [0, 1).
    float Value() { return static_cast<float>(Next() >> 8) * 0x1p-24f; }
    float Range(float min, float max) { return min + (max - min) * Value(); }

    /// In [min, max); `min` when that is empty.
    int Range(int min, int max);

    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();
    Quat Rotation();

private:
    uint64_t _state;
};

}  // namespace rf
