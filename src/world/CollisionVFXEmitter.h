#pragma once

#include <span>
#include <string>

#include "platform/math/Vector.h"
#include "platform/physics/Contact.h"
#include "platform/scene/Component.h"

namespace rf {

/// Puffs an effect, scaled by the impulse, where its object strikes something hard. It hears the contacts of the
/// colliders on its object and of those that its object's body moves.
class CollisionVFXEmitter : public Component, public ContactListener {
public:
    std::string _vfxKey = "smoke_collision";
    float _minImpulse = 5.0f;          ///< "Minimum impulse (Ns) required to trigger the effect"
    float _referenceImpulse = 160.0f;  ///< "Impulse (Ns) at which the effect reaches scale 1"
    float _minScale = 0.1f;
    float _maxScale = 1.25f;
    float _cooldown = 0.15f;  ///< "Minimum time (s) between consecutive effect spawns"

    /// One contact: the magnitude of its impulse and its points.
    void OnImpact(float impulse, std::span<const Vec3> points);

    void OnContactBegin(const Contact& contact) override;

private:
    float _lastSpawnTime = -999.0f;
};

}  // namespace rf
