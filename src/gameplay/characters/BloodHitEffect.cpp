/*
 * Passes each hit on a limb to the character's blood profile, by listening to the Damaged event of
 * the LimbHealth on the same object from creation to destruction. If the limb or a profile among
 * the parents is missing, hits show nothing.
 */
#include "gameplay/characters/BloodHitEffect.h"

#include "gameplay/characters/LimbHealth.h"
#include "gameplay/characters/NpcBloodProfile.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void BloodHitEffect::OnCreated() {
    _limb = Owner().Get<LimbHealth>();
    _profile = Owner().GetInParent<NpcBloodProfile>(Inactive::Include);
    if (LimbHealth* const limb = _limb) limb->Damaged.Subscribe(this, &BloodHitEffect::OnLimbDamaged);
}

void BloodHitEffect::OnDestroy() {
    if (LimbHealth* const limb = _limb) limb->Damaged.Unsubscribe(this, &BloodHitEffect::OnLimbDamaged);
}

void BloodHitEffect::OnLimbDamaged(const DamageInfo& info) {
    if (const NpcBloodProfile* const profile = _profile) profile->Spawn(info, Owner());
}

}  // namespace rf
