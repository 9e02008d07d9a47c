/*
 * Moves the holder each frame part of the way toward a sine wave around its rest position.
 * OnCreated and OnEnable take the rest position from where the holder then stands; the tuning
 * comes through the scene references, without which the holder stays still.
 */
#include "gameplay/player/PlayerBreath.h"

#include "foundation/composition/SceneReferences.h"
#include "gameplay/player/PlayerSettings.h"
#include "platform/core/Time.h"
#include "platform/injection/Container.h"

namespace rf {

void PlayerBreath::Inject(Container& container) {
    _sceneReferences = container.TryResolve<SceneReferences>();
}

void PlayerBreath::OnCreated() {
    if (!breathHolder) breathHolder = &Owner();
    initialLocalPosition = breathHolder->LocalPosition();
}

void PlayerBreath::OnEnable() {
    if (const SceneObject* const holder = breathHolder) initialLocalPosition = holder->LocalPosition();
}

void PlayerBreath::OnUpdate() {
    SceneObject* const holder = breathHolder;
    const SceneReferences* const references = _sceneReferences;
    const PlayerSettings* const settings = references ? references->PlayerSettings.Get() : nullptr;
    if (!holder || !settings) return;
    const float dt = Time::Delta();
    breathTimer += dt * settings->BreathSpeed;
    const Vec3 target = initialLocalPosition + Vec3(0.0f, settings->BreathAmount * std::sin(breathTimer), 0.0f);
    const Vec3 position = holder->LocalPosition();
    // Clamping the fraction to 1 keeps a long frame from overshooting: at rate 8, 0.05 s covers
    // 0.4 of the gap.
    holder->SetLocalPosition(position + (target - position) * Clamp01(dt * settings->BreathLerpSpeed));
}

}  // namespace rf
