/*
 * Handles the player's wiring, per-frame input and console commands. Each update stores a desired
 * velocity for the physics steps to apply and yaws the body; a jump press is only noted as a time,
 * which a later step checks and consumes. Switching flight on or off clears the velocity, the
 * smoothing state and both jump times, so neither momentum nor a pending jump carries over.
 */
#include "gameplay/player/PlayerMovement.h"

#include "foundation/events/GameEvents.h"
#include "foundation/input/InputService.h"
#include "foundation/state/GameState.h"
#include "gameplay/player/PlayerCamera.h"
#include "gameplay/player/PlayerSettings.h"
#include "platform/console/CommandRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/injection/Container.h"
#include "platform/physics/Collider.h"

namespace rf {

void PlayerMovement::Inject(Container& container) {
    Construct(container.TryResolve<SceneReferences>(), container.TryResolve<InputService>(),
              container.TryResolve<GameState>(), container.TryResolve<EventBus>());
}

void PlayerMovement::Construct(SceneReferences* sceneReferences, InputService* inputService, GameState* gameState,
                               EventBus* eventBus) {
    _sceneReferences = sceneReferences;
    _inputService = inputService;
    _gameState = gameState;
    _eventBus = eventBus;
    // Publishing the settings here is what gives the camera, breath, sway and grab their tuning,
    // since they read it through the scene references.
    if (sceneReferences) {
        sceneReferences->SetPlayerMovement(*this);
        sceneReferences->PlayerSettings = settings;
        sceneReferences->PlayerObject = &Owner();
    }
    if (inputService) inputService->ApplySettings(settings);
}

void PlayerMovement::OnCreated() {
    rb = Owner().Get<Rigidbody>();
    col = Owner().Get<Collider>();
    // Interpolation smooths the drawn motion between physics steps, and continuous detection keeps
    // a fast body from tunnelling through thin colliders.
    rb->interpolation = Interpolation::Interpolate;
    rb->SetDetection(CollisionDetection::ContinuousDynamic);

    const Collider* const collider = col;
    _moveMaterial = collider ? collider->Material() : nullptr;
    // A material already on the collider is kept for moving. Otherwise a frictionless one is made,
    // so that contacts do not brake a velocity that the steps set themselves.
    if (!_moveMaterial) {
        _moveMaterial = PhysicMaterial::Make("Player_Move", 0.0f, 0.0f, Combine::Multiply);
        _ownsMoveMaterial = true;
    }
    // Combining by maximum lets this grip hold even where the ground's own friction is lower.
    _gripMaterial = PhysicMaterial::Make("Player_SlopeGrip", 0.9f, 1.0f, Combine::Maximum);
    isCameraEnabled = true;
}

void PlayerMovement::SetCameraEnabled(bool value) {
    isCameraEnabled = value;
    if (PlayerCamera* const camera = playerCameraComponent) camera->SetEnabled(value);
}

// Guards both OnUpdate and OnPhysicsStep, whose helpers use the settings and the input without
// checking them again.
bool PlayerMovement::CanRun() const {
    return settings && _inputService;
}

void PlayerMovement::OnUpdate() {
    if (!CanRun()) return;
    InputPlayer& input = _inputService->Player();
    const GameState* const state = _gameState;
    if (state && state->IsMovementBlocked()) {
        // Physics steps go on while movement is blocked, so returning without this reset would
        // leave them applying the last velocity.
        desiredVelocity = velocitySmoothRef = Vec3();
        return;
    }

    // Toggling comes before the velocity is chosen, so this frame already uses the new mode's
    // speed and directions.
    if (input.IsNoclipToggleDown()) ToggleNoclip();
    // While flying the jump press is left for the fly-up query, which does not consume it.
    if (!flyMode && input.IsJumpPressed()) lastJumpPressedTime = Time::Now();
    const Vec2 move = input.GetMovementInput();
    const bool sprint = input.IsSprinting();
    desiredVelocity = flyMode ? FlyVelocity(move, sprint) : WalkVelocity(move, sprint);
    if (isCameraEnabled) Turn(input.GetMouseDelta().x);
}

Vec3 PlayerMovement::WalkVelocity(const Vec2& move, bool sprint) const {
    const SceneObject& body = Owner();
    Vec3 direction = body.Forward() * move.y + body.Right() * move.x;
    direction.y = 0.0f;
    // Only the direction counts, so a half-deflected stick walks at full speed.
    if (LengthSquared(direction) <= 1e-6f) return Vec3();
    // Normalizing keeps diagonals from being faster: forward plus right has length 1.41, yet still
    // gives 5 m/s at a WalkSpeed of 5. The length test above also keeps a zero vector out, which
    // would yield NaN.
    return glm::normalize(direction) * (sprint ? settings->SprintSpeed : settings->WalkSpeed);
}

Vec3 PlayerMovement::FlyVelocity(const Vec2& move, bool sprint) const {
    const SceneReferences* const references = _sceneReferences;
    const SceneObject* const view = references ? references->ViewTransform() : nullptr;
    // Flight follows the pitch of the view, so moving forward while looking up climbs. Without a
    // view the body's own axes serve.
    const SceneObject& basis = view ? *view : Owner();
    InputPlayer& input = _inputService->Player();
    // Up and down held together cancel out. The result is applied along world up, however the view
    // is tilted.
    const float vertical = (input.IsFlyUpHeld() ? 1.0f : 0.0f) - (input.IsFlyDownHeld() ? 1.0f : 0.0f);
    const Vec3 direction = basis.Forward() * move.y + basis.Right() * move.x + axis::up * vertical;
    if (LengthSquared(direction) <= 1e-6f) return Vec3();
    return glm::normalize(direction) * (sprint ? settings->FlySprintSpeed : settings->FlySpeed);
}

void PlayerMovement::Turn(float degrees) const {
    // Moves of one frame add up and show at once, so the turn does not depend on the frame rate.
    if (degrees != 0.0f) rb->MoveRotation(rb->Rotation() * AngleAxis(degrees, axis::up));
}

void PlayerMovement::ToggleNoclip() {
    flyMode = !flyMode;
    velocitySmoothRef = Vec3();
    if (Rigidbody* const body = rb) body->SetVelocity(Vec3());
    grounded = false;
    // This value lies far enough back that the buffer and grace windows have both run out, so
    // leaving flight cannot set off an old jump.
    lastGroundedTime = lastJumpPressedTime = never;
    if (const EventBus* const bus = _eventBus) bus->Emit(GameEvents::OnNoclipChanged, flyMode);
}

void PlayerMovement::SetSpeed(float value) {
    // Writes to the shared settings, so the new value also shifts the speed below which
    // UpdateKnockback ends a throw. Sprinting is unaffected.
    if (PlayerSettings* const tuning = settings) tuning->WalkSpeed = value;
}

Vec3 PlayerMovement::GetPosition() const {
    const Vec3 position = Owner().Position();
    Log::Info("Player position is {}", FormatVector(position));
    return position;
}

void PlayerMovement::Teleport(Vec3 position) {
    // Only the position changes; the body's velocity is not reset here.
    Owner().SetPosition(position);
    Log::Info("Player teleported to {}", FormatVector(position));
}

void RegisterPlayerCommands() {
    using namespace CommandRegistry;
    // Members are registered without an instance, so none is bound at this point.
    Register("noclip", &PlayerMovement::ToggleNoclip);
    Register("camera_enabled", &PlayerMovement::SetCameraEnabled, {.parameterNames = {"value"}});
    Register("speed", &PlayerMovement::SetSpeed, {.parameterNames = {"value"}});
    Register("position", &PlayerMovement::GetPosition, {.aliases = {"pos"}, .keepOpen = true});
    Register("tp", &PlayerMovement::Teleport, {.aliases = {"teleport"}, .parameterNames = {"position"}});
}

}  // namespace rf
