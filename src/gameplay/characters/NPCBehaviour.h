#pragma once

#include "platform/scene/Component.h"

namespace rf {

class NpcVitals;
class RagdollController;

/// Lets an NPC's death kill its active ragdoll.
class NPCBehaviour : public Component {
public:
    Ref<RagdollController> ragdollController;
    Ref<NpcVitals> vitals;

    void OnCreated() override;
    void OnDestroy() override;

private:
    void OnDeath();
};

}  // namespace rf
