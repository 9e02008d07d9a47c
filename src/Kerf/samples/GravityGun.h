#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Layers.h"

namespace rf {

class KerfCaller;

/// A body that cuts the first voxel object it strikes after a gravity gun throws it, with the caller on it.
class KerfRb : public Component, public ContactListener {
public:
    using Requires = RequiredComponents<Rigidbody>;

    Ref<Rigidbody> rb;
    Ref<KerfCaller> caller;
    float gravityGunHoldDistMul = 1;
    float throwForceMultiplier = 1;
    bool canCut = false;  ///< Armed by a throw, cleared by the cut.
    Vec3 lastVelo{0.0f};  ///< Of the last physics step: the contact has already slowed the body.

    void OnCreated() override;
    void OnPhysicsStep() override;
    void OnContactBegin(const Contact& contact) override;
};

/// The samples' gravity gun, on a camera: a click picks up the body under the mouse on a spring, turns the grabbed
/// face to the gun, and draws a rippling beam to it; the next click throws it.
class GravityGun : public Component {
public:
    using Requires = RequiredComponents<Camera>;

    LayerMask pickupMask = LayerMask::All();
    float maxPickupDistance = 10;
    Ref<SceneObject> holdPoint;
    float holdSpring = 150;
    float holdDamping = 5;
    float throwForce = 600;
    Ref<LineRenderer> beam;
    Ref<SceneObject> beamOrigin;
    int curveResolution = 24;  ///< Points on the beam, 4 to 128.
    float sagFactor = 0.15f;   ///< Bend per metre of beam.
    float jitterAmplitude = 0.02f;
    float beamEndOffset = 0.1f;  ///< How far the beam's end stands off the surface.
    float orientTorqueStrength = 100;
    float orientTorqueDamping = 10;
    Ref<SceneObject> spinner;  ///< Optional; spins about its z axis while holding.
    float spinUpSpeed = 180;
    float maxSpinSpeed = 720;
    float spinDownSpeed = 360;
    Ref<Rigidbody> heldRb;
    Vec3 hitPointLocal{0.0f};
    Vec3 hitNormalLocal{0.0f};
    float baseHoldDistance = 0;
    bool hasBaseDistance = false;
    float currentSpinSpeed = 0;

    /// The beam's points for a held grab point, at game time `time`.
    std::vector<Vec3> BeamPoints(const Vec3& start, const Vec3& end, float time) const;

    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;

    void TryGrab();
    void Throw();
    /// Lets go without a throw, giving the body back its gravity and damping.
    void Release();

    /// Lets go of the body wherever a gun holds it: the destruction engine is about to park it.
    static void ReleaseIfHolding(const Rigidbody& body);

private:
    struct Restore {
        bool gravity = true;
        float linearDamping = 0;
        float angularDamping = 0.05f;
    };
    Restore _restore;  ///< What the held body had before the grab.

    void PlaceHoldPoint();
    void UpdateBeam();
    void UpdateSpinner();
};

}  // namespace rf
