#include "gameplay/characters/PhysicalSegment.h"

#include "gameplay/characters/LimbHealth.h"
#include "gameplay/characters/RagdollDrives.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void PhysicalSegment::Kill() {
    if (_isDead) return;
    _isDead = true;
    if (ConfigurableJoint* const target = joint) ragdoll::SetDrive(*target, ZeroDrive);
}

void PhysicalSegment::OnCreated() {
    // The limb outlives nothing that it would have to tell, so the subscription stays.
    if (LimbHealth* const limb = Owner().Get<LimbHealth>()) {
        limb->OnLimbDied.Subscribe(this, [this](LimbHealth&) { Kill(); });
    }
}

}  // namespace rf
