#pragma once

#include "platform/physics/Contact.h"
#include "platform/scene/Component.h"

namespace rf {

class SceneReferences;

/// A trigger volume that puts the player back where it started. Its velocity is left as it was.
class DeadZoneTrigger : public Component, public ContactListener {
public:
    Vec3 StartPosition() const { return _startPosition; }

    void Inject(Container& container) override;
    void OnStart() override;
    void OnTriggerBegin(const Ref<Collider>& other) override;

private:
    Ref<SceneReferences> _sceneReferences;
    Vec3 _startPosition;
};

}  // namespace rf
