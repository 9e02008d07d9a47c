/*
 * Carries damage through one limb: a hit lowers its hit points and opens a wound, zero hit points
 * sever it, and each physics step drains the wounds' summed rates from the NPC's vitals. Severing
 * spreads down through childLimbs and, from a vital organ, to the vitals. A dead limb takes no
 * more damage, wounds or healing.
 */
#include "gameplay/characters/LimbHealth.h"

#include <algorithm>

#include "gameplay/characters/NpcVitals.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void LimbHealth::OnCreated() {
    _currentHp = maxHp;
    _vitals = Owner().GetInParent<NpcVitals>(Inactive::Include);
    if (!_vitals) Log::Warning("[LimbHealth] '{}': NpcVitals not found in parent hierarchy.", Owner().name);
}

void LimbHealth::OnDamaged(const DamageInfo& info) {
    TakeDamage(info.damage);
    // Raised after the damage is applied and even when TakeDamage refused it, so hits on a dead
    // limb are still heard.
    Damaged.Raise(info);
}

bool LimbHealth::VitalsDead() const {
    const NpcVitals* const vitals = _vitals;
    return vitals && vitals->IsDead();
}

void LimbHealth::TakeDamage(float rawDamage) {
    // The negated comparison also turns away NaN damage.
    if (_isLimbDead || !(rawDamage > 0.0f) || VitalsDead()) return;
    _currentHp = std::max(_currentHp - damageMultiplier * rawDamage, 0.0f);
    AddWound(bleedRatePerWound);
    if (_currentHp <= 0.0f) Sever();
}

void LimbHealth::AddWound() {
    AddWound(bleedRatePerWound);
}

void LimbHealth::AddWound(float rate) {
    if (_isLimbDead) return;
    _wounds.push_back({std::max(rate, 0.0f), std::max(clotTime, 0.0f)});
}

void LimbHealth::Heal(float amount) {
    if (!(amount > 0.0f) || _isLimbDead) return;
    _currentHp = std::min(maxHp, _currentHp + amount);
}

void LimbHealth::StopBleeding() {
    _wounds.clear();
}

void LimbHealth::KillLimb() {
    if (_isLimbDead) return;
    Sever();
}

void LimbHealth::Sever() {
    _currentHp = 0.0f;
    // Set before the children are visited, so a loop in childLimbs ends instead of recursing
    // forever.
    _isLimbDead = true;
    // Appended directly: AddWound refuses a dead limb.
    _wounds.push_back({bleedRatePerWound * severingMultiplier, 0.0f});
    // Iterates over a copy, so a handler may change childLimbs. Children die first and raise their
    // events before this limb's.
    for (const Ref<LimbHealth>& ref : std::vector(childLimbs)) {
        LimbHealth* const child = ref;
        if (child && !child->_isLimbDead) child->KillLimb();
    }
    OnLimbDied.Raise(*this);
    if (NpcVitals* const vitals = _vitals; isVitalOrgan && vitals) vitals->KillInstant();
}

void LimbHealth::OnPhysicsStep() {
    NpcVitals* const vitals = _vitals;
    if (!vitals || _wounds.empty()) return;
    const float dt = Time::Delta();
    float sum = 0.0f;
    // From the last, so that a clotted wound can go at once; it still bleeds in the step it clots.
    for (size_t i = _wounds.size(); i-- > 0;) {
        Wound& wound = _wounds[i];
        // Copied because the erase below ends the life of the wound it came from.
        const float rate = wound.bleedRate;
        if (wound.clotTimer > 0.0f) {
            wound.clotTimer -= dt;
            if (wound.clotTimer <= 0.0f) _wounds.erase(_wounds.begin() + static_cast<ptrdiff_t>(i));
        }
        sum += rate;
    }
    vitals->DrainBlood(sum * dt);
}

}  // namespace rf
