/*
 * Picks an effect key by a hit's damage and type and spawns it at the hit point, looking along the
 * hit normal. The larger threshold is tested first: with the defaults, damage 21 is large, 15
 * medium and 5 small. Gore switched off or an empty key shows nothing.
 */
#include "gameplay/characters/NpcBloodProfile.h"

#include "foundation/settings/GameplaySettingsApplier.h"

namespace rf {

const std::string& NpcBloodProfile::Pick(const DamageInfo& info) const {
    const bool melee = info.type == DamageType::Melee;
    if (info.damage >= _largeAt) return melee ? _meleeLarge : _bulletLarge;
    if (info.damage >= _mediumAt) return melee ? _meleeMedium : _bulletMedium;
    return melee ? _meleeSmall : _bulletSmall;
}

void NpcBloodProfile::Spawn(const DamageInfo& info, SceneObject& limb) const {
    if (!*GameplaySettingsApplier::GoreEnabled) return;
    const std::string& key = Pick(info);
    if (key.empty()) return;
    const Quat rotation =
        Dot(info.hitNormal, info.hitNormal) > 0.001f ? LookRotation(info.hitNormal, axis::up) : Quat{};
    BloodEffects::SpawnAttached(key, limb, info.hitPoint, rotation);
}

}  // namespace rf
