/*
 * Spawns the effect and plays the sound at the hit point, each skipped when its key is blank.
 */
#include "gameplay/scene/HitEffect.h"

#include "platform/core/Text.h"
#include "platform/math/Rotation.h"
#include "world/VFXManager.h"
#include "world/sound/SFXManager.h"

namespace rf {

void HitEffect::OnDamaged(const DamageInfo& info) {
    // A key of spaces alone counts as blank.
    if (!Trim(_vfxKey).empty()) VFXManager::Spawn(_vfxKey, info.hitPoint, LookRotation(info.hitNormal, axis::up));
    if (Trim(_sfxKey).empty()) return;
    if (SFXManager* const sounds = SFXManager::World()) sounds->Play(_sfxKey, info.hitPoint, 1.0f, 1.0f);
}

}  // namespace rf
