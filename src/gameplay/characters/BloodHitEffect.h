#pragma once

#include "foundation/interaction/IDamageable.h"
#include "platform/scene/Component.h"

namespace rf {

class LimbHealth;
class NpcBloodProfile;

/// Shows blood on its limb at every hit that the limb hears of.
class BloodHitEffect : public Component {
public:
    void OnCreated() override;
    void OnDestroy() override;

private:
    void OnLimbDamaged(const DamageInfo& info);

    Ref<LimbHealth> _limb;
    Ref<NpcBloodProfile> _profile;
};

}  // namespace rf
