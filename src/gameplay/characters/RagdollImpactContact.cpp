/*
 * Activates the ragdoll when a contact's relative speed strictly exceeds the controller's
 * threshold, provided a controller is set and permits impact knockouts.
 */
#include "gameplay/characters/RagdollImpactContact.h"

#include "gameplay/characters/RagdollController.h"

namespace rf {

void RagdollImpactContact::OnContactBegin(const Contact& contact) {
    RagdollController* const controller = ragdollController;
    if (!controller || !controller->canBeKnockoutByImpact) return;
    if (Length(contact.relativeVelocity) > controller->requiredForceToBeKO) controller->ActivateRagdoll();
}

}  // namespace rf
