/*
 * A draw steps a 64-bit counter and scrambles it; ranges, points and rotations are built from such
 * draws. The counter is the whole state, so results repeat only for the same seed and the same
 * order of calls. Rejection makes the number of draws per point vary.
 */
#include "platform/math/Random.h"

#include "platform/core/Static.h"

namespace rf {
namespace {

Static<Random> shared;

/// By rejection, drawing the components in order: the order of function arguments is the compiler's choice.
template <glm::length_t N>
FloatVector<N> InsideUnitBall(Random& random) {
    FloatVector<N> point;
    // The lower limit keeps the length at about 1e-4 or more, so that Normalized does not return
    // zero to the callers.
    do {
        for (glm::length_t i = 0; i < N; ++i) point[i] = random.Range(-1.0f, 1.0f);
    } while (LengthSquared(point) > 1.0f || LengthSquared(point) < 1e-8f);
    return point;
}

}  // namespace

Random& Random::Shared() {
    return *shared;
}

uint32_t Random::Next() {
    uint64_t mixed = _state += 0x9E3779B97F4A7C15u;
    mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9u;
    mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EBu;
    return static_cast<uint32_t>((mixed ^ mixed >> 31) >> 32);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Range(-2, 3) has width 5, so a draw of 0x80000000 scales to 2 and gives 0.
    const auto width = static_cast<uint64_t>(int64_t{max} - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() * width >> 32));
}

Vec2 Random::InsideUnitCircle() {
    return InsideUnitBall<2>(*this);
}
Vec3 Random::InsideUnitSphere() {
    return InsideUnitBall<3>(*this);
}
Vec3 Random::OnUnitSphere() {
    return Normalized(InsideUnitBall<3>(*this));
}

Quat Random::Rotation() {
    const Vec4 v = Normalized(InsideUnitBall<4>(*this));
    return {v.w, v.x, v.y, v.z};
}

}  // namespace rf
