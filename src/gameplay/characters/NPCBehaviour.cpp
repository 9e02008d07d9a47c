/*
 * Forwards the death of the assigned vitals to KillRagdoll on the assigned controller. The vitals
 * must be set before creation, when the subscription is made; the controller is read only at the
 * death. Either one missing at creation is logged as a warning.
 */
#include "gameplay/characters/NPCBehaviour.h"

#include "gameplay/characters/NpcVitals.h"
#include "gameplay/characters/RagdollController.h"
#include "platform/core/Log.h"

namespace rf {

void NPCBehaviour::OnCreated() {
    if (!vitals) Log::Warning("[NPCBehaviour] NpcVitals not assigned.");
    if (!ragdollController) Log::Warning("[NPCBehaviour] RagdollController not assigned.");
    if (NpcVitals* const target = vitals) target->OnDeath.Subscribe(this, &NPCBehaviour::OnDeath);
}

void NPCBehaviour::OnDestroy() {
    if (NpcVitals* const target = vitals) target->OnDeath.Unsubscribe(this, &NPCBehaviour::OnDeath);
}

void NPCBehaviour::OnDeath() {
    if (RagdollController* const controller = ragdollController) controller->KillRagdoll();
}

}  // namespace rf
