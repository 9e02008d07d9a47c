#pragma once

#include <vector>

#include "foundation/interaction/IDamageable.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace rf {

class NpcVitals;

/// One limb's hit points and wounds. Every wound bleeds into the NPC's vitals until it clots; a limb at zero hit
/// points is severed, which never clots, kills the limbs that hang on it, and kills the NPC if it is vital.
class LimbHealth : public Component, public IDamageable {
public:
    struct Wound {
        float bleedRate = 0.0f;  ///< Blood per second.
        float clotTimer = 0.0f;  ///< Seconds left; 0 never clots.
    };

    float maxHp = 100.0f;
    float damageMultiplier = 1.0f;
    bool isVitalOrgan = false;
    float bleedRatePerWound = 2.0f;
    float severingMultiplier = 5.0f;
    float clotTime = 30.0f;
    std::vector<Ref<LimbHealth>> childLimbs;

    Event<LimbHealth&> OnLimbDied;
    Event<const DamageInfo&> Damaged;

    bool IsLimbDead() const { return _isLimbDead; }
    float HpNormalized() const { return maxHp > 0.0f ? _currentHp / maxHp : 0.0f; }
    float CurrentHp() const { return _currentHp; }
    float MaxHp() const { return maxHp; }
    int WoundCount() const { return static_cast<int>(_wounds.size()); }

    void OnDamaged(const DamageInfo& info) override;
    void TakeDamage(float rawDamage);
    void AddWound();
    void AddWound(float rate);
    void Heal(float amount);
    void StopBleeding();
    void KillLimb();

    void OnCreated() override;
    void OnPhysicsStep() override;

private:
    void Sever();
    bool VitalsDead() const;

    float _currentHp = 100.0f;
    std::vector<Wound> _wounds;
    Ref<NpcVitals> _vitals;
    bool _isLimbDead = false;
};

}  // namespace rf
