/*
 * Accumulates look input into yaw and pitch on each update, then moves the camera on the physics
 * step, blending from its present position by the smoothness. Orbiting aims straight at the
 * target, while following blends the rotation too.
 */
#include "gameplay/characters/harness/CameraController.h"

#include <algorithm>

#include "gameplay/characters/harness/InputManager.h"
#include "platform/input/Input.h"

namespace rf {

void CameraController::OnCreated() {
    Input::SetCursorCaptured(true);
    if (const SceneObject* const view = camera) offset = view->Position();
}

void CameraController::OnUpdate() {
    const InputManager* const manager = InputManager::Instance();
    const Vec2 aim = manager ? manager->AimValue() : Vec2{};
    currentX += aim.x * rotateSpeed;
    // Pitch starts at 0, so with the default limits the first update without input brings it to
    // -15. The orbit negates it, giving 15 to 35 degrees.
    currentY = std::clamp(currentY + aim.y * rotateSpeed, minAngle, maxAngle);
}

void CameraController::OnPhysicsStep() {
    SceneObject* const view = camera;
    const SceneObject* const target = PlayerRoot;
    if (!view || !target) return;
    const float s = std::clamp(smoothness, 0.0f, 1.0f);
    if (rotateCamera) {
        dir = {0.0f, 0.0f, -distance};
        rotation = Euler(-currentY, currentX, 0.0f);
        view->SetPosition(glm::mix(view->Position(), target->Position() + rotation * dir, s));
        view->LookAt(target->Position());
    } else {
        // Taken before the move, so the rotation aims from the old position.
        const Quat look = LookRotation(target->Position() - view->Position(), axis::up);
        view->SetPosition(glm::mix(view->Position(), target->Position() + offset, s));
        view->SetRotation(Slerp(view->Rotation(), look, s));
    }
}

}  // namespace rf
