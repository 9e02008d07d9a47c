#pragma once

#include "platform/physics/Rigidbody.h"

namespace rf {

/// Spins a kinematic body at a constant rate about an axis of its own, so that what rests on it is carried round.
class KinematicRotator : public Component {
public:
    Vec3 axis = axis::up;
    float degreesPerSecond = 90.0f;
    Ref<Rigidbody> rb;

    void OnCreated() override;
    void OnPhysicsStep() override;
};

}  // namespace rf
