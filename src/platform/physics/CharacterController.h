#pragma once

#include "platform/physics/Collider.h"

namespace rf {

/// What a move ran into: bit flags.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool Has(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) != 0;
}

/// An upright capsule that walkers move by hand: it slides along what it meets and pushes nothing.
/// As a collider it is static, so bodies meet it.
class CharacterController final : public Collider {
public:
    float height = 2.0f;
    float radius = 0.5f;
    Vec3 center;
    float slopeLimit = 45.0f;  ///< Degrees; steeper ground counts as a wall.
    float skinWidth = 0.08f;
    float minMoveDistance = 0.001f;

    /// Moves by `motion` as far as it can, sliding along surfaces, and says what it touched.
    CollisionFlags Move(const Vec3& motion);

    /// Whether the last move touched ground.
    bool IsGrounded() const { return Has(_flags, CollisionFlags::Below); }
    CollisionFlags Flags() const { return _flags; }
    /// Of the last move, per second of the frame.
    Vec3 Velocity() const { return _velocity; }

private:
    std::shared_ptr<const physics::Geometry> MakeGeometry(const Vec3& scale) const override;

    CollisionFlags _flags = CollisionFlags::None;
    Vec3 _velocity;
};

}  // namespace rf
