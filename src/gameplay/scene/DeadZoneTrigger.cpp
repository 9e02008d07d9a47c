/*
 * Remembers where the player object stands when the scene starts and moves it back there whenever
 * a collider tagged "Player" enters the volume.
 */
#include "gameplay/scene/DeadZoneTrigger.h"

#include "foundation/composition/SceneReferences.h"
#include "platform/injection/Container.h"
#include "platform/physics/Collider.h"

namespace rf {

void DeadZoneTrigger::Inject(Container& container) {
    _sceneReferences = container.TryResolve<SceneReferences>();
}

void DeadZoneTrigger::OnStart() {
    const SceneReferences* const references = _sceneReferences;
    if (const SceneObject* const player = references ? references->PlayerObject.Get() : nullptr) {
        _startPosition = player->Position();
    }
}

void DeadZoneTrigger::OnTriggerBegin(const Ref<Collider>& other) {
    const Collider* const collider = other;
    if (!collider || collider->Owner().tag != "Player") return;
    const SceneReferences* const references = _sceneReferences;
    // What is moved is the object that SceneReferences names, not the collider's owner, so a
    // tagged child collider still resets the player object.
    if (SceneObject* const player = references ? references->PlayerObject.Get() : nullptr) {
        player->SetPosition(_startPosition);
    }
}

}  // namespace rf
