#pragma once

#include <string>

#include "foundation/interaction/IDamageable.h"
#include "gameplay/characters/BloodEffects.h"
#include "platform/scene/Component.h"

namespace rf {

/// Which blood effect a hit shows, by its type and size.
class NpcBloodProfile : public Component {
public:
    std::string _bulletSmall{BloodEffects::sprayS};
    std::string _bulletMedium{BloodEffects::sprayM};
    std::string _bulletLarge{BloodEffects::sprayL};
    std::string _meleeSmall{BloodEffects::gushS};
    std::string _meleeMedium{BloodEffects::gushM};
    std::string _meleeLarge{BloodEffects::gushL};
    float _mediumAt = 12.0f;
    float _largeAt = 21.0f;

    /// Melee hits gush, every other type sprays.
    const std::string& Pick(const DamageInfo& info) const;

    /// Shows the effect on `limb` at the hit, while gore is on.
    void Spawn(const DamageInfo& info, SceneObject& limb) const;
};

}  // namespace rf
