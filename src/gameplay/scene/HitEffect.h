#pragma once

#include <string>

#include "foundation/interaction/IDamageable.h"
#include "platform/scene/Component.h"

namespace rf {

/// A surface that answers a hit with an effect and a sound, and takes no harm. Either key may be left blank.
class HitEffect : public Component, public IDamageable {
public:
    std::string _vfxKey;
    std::string _sfxKey;

    void OnDamaged(const DamageInfo& info) override;
};

}  // namespace rf
