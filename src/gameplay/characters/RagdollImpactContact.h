#pragma once

#include "platform/physics/Contact.h"
#include "platform/scene/Component.h"

namespace rf {

class RagdollController;

/// Knocks its ragdoll out when its part is struck hard enough.
class RagdollImpactContact : public Component, public ContactListener {
public:
    Ref<RagdollController> ragdollController;

    void OnContactBegin(const Contact& contact) override;
};

}  // namespace rf
