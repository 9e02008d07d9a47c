/*
 * Tracks blood against a death threshold, with both ways of dying going through Die.
 */
#include "gameplay/characters/NpcVitals.h"

#include <algorithm>

namespace rf {

void NpcVitals::OnCreated() {
    _currentBlood = maxBlood;
}

void NpcVitals::DrainBlood(float amount) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(amount > 0.0f)) return;
    _currentBlood = std::max(_currentBlood - amount, 0.0f);
    // The threshold itself kills: draining 80 from 100 leaves 20.
    if (!_isDead && _currentBlood <= deathBloodThreshold) Die();
}

void NpcVitals::Heal(float amount) {
    if (!(amount > 0.0f) || _isDead) return;
    _currentBlood = std::min(maxBlood, _currentBlood + amount);
}

void NpcVitals::KillInstant() {
    if (!_isDead) Die();
}

void NpcVitals::Die() {
    // Set before the event, so a handler that drains or kills again can't raise it twice.
    _isDead = true;
    OnDeath.Raise();
}

}  // namespace rf
