#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace rf {

/// The blood pool that all of an NPC's wounds drain. The NPC dies once when it falls to the threshold.
class NpcVitals : public Component {
public:
    float maxBlood = 100.0f;
    float deathBloodThreshold = 20.0f;

    Event<> OnDeath;

    bool IsDead() const { return _isDead; }
    bool HasBlood() const { return _currentBlood > 0.0f; }
    float BloodNormalized() const { return maxBlood > 0.0f ? _currentBlood / maxBlood : 0.0f; }
    float CurrentBlood() const { return _currentBlood; }
    float MaxBlood() const { return maxBlood; }

    /// Keeps draining after death, down to 0.
    void DrainBlood(float amount);
    void Heal(float amount);
    void KillInstant();

    void OnCreated() override;

private:
    void Die();

    float _currentBlood = 100.0f;
    bool _isDead = false;
};

}  // namespace rf
