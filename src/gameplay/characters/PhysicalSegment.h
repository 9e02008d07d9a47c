#pragma once

#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rf {

/// One body part of a ragdoll as its controllers see it: its body, its joint, and whether its limb has died.
class PhysicalSegment : public Component {
public:
    /// What a dead part's joint is left with: no spring and no damper, so it hangs where the body throws it.
    static inline const JointDrive ZeroDrive{0.0f, 0.0f, infinity};

    Ref<Rigidbody> rigidbody;
    Ref<ConfigurableJoint> joint;
    float projectionDistance = 0.05f;
    float projectionAngle = 15.0f;

    Rigidbody* Body() const { return rigidbody; }
    ConfigurableJoint* Joint() const { return joint; }
    bool IsDead() const { return _isDead; }

    /// Takes the part's drive for good. A second call does nothing.
    void Kill();

    void OnCreated() override;

private:
    bool _isDead = false;
};

}  // namespace rf
