#pragma once

#include "foundation/composition/SceneReferences.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Layers.h"

namespace rf {

class Collider;
class EventBus;
class GameState;
class InputService;
class PlayerCamera;
class PlayerSettings;

/// The player's body: walks and sprints on the ground, jumps with a press buffer and a grace period after leaving
/// the ground, flies through walls, and lets blasts throw it without the walking cancelling the throw. Each frame
/// turns the input into a desired velocity and a yaw; each physics step applies them.
class PlayerMovement : public Component, public ICameraLookSwitch {
public:
    using Requires = RequiredComponents<Rigidbody>;

    Ref<PlayerSettings> settings;
    Ref<PlayerCamera> playerCameraComponent;
    float coyoteTime = 0.12f;      ///< After the last grounded step, a jump is still accepted for this long.
    float jumpBufferTime = 0.12f;  ///< A jump press stays valid for this long.
    LayerMask groundMask = LayerMask::All();
    float knockbackMaxSpeed = 8.0f;  ///< Caps of a throw: horizontal, and upward.
    float knockbackMaxRise = 6.0f;
    float knockbackGroundDecel = 18.0f;  ///< m/s², horizontal.
    float knockbackAirDecel = 6.0f;      ///< 0 or less: none.
    float knockbackMaxTime = 2.0f;       ///< On the ground a throw ends after this, whatever the speed.

    bool FlyMode() const { return flyMode; }
    bool IsGrounded() const { return grounded; }
    bool InKnockback() const { return _inKnockback; }
    bool IsGripActive() const { return _gripActive; }
    bool IsCameraEnabled() const { return isCameraEnabled; }
    Rigidbody* Body() const { return rb; }

    void SetCameraEnabled(bool value) override;
    void ToggleNoclip();
    void SetSpeed(float value);
    Vec3 GetPosition() const;
    void Teleport(Vec3 position);

    /// The injection step: registers the player in the scene's references and its settings with the input.
    void Construct(SceneReferences* sceneReferences, InputService* inputService, GameState* gameState,
                   EventBus* eventBus);

    void Inject(Container& container) override;
    void OnCreated() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;

private:
    static constexpr float never = -999.0f;

    bool CanRun() const;
    Vec3 WalkVelocity(const Vec2& move, bool sprint) const;
    Vec3 FlyVelocity(const Vec2& move, bool sprint) const;
    void Turn(float degrees) const;

    void StepFlying();
    void StepWalking();
    bool ProbeGround() const;
    void UpdateKnockback();
    void ClampKnockback() const;
    void UpdateGrip();
    void ApplyHorizontal();
    void TryJump();

    Ref<Rigidbody> rb;
    Ref<Collider> col;
    PhysicMaterialPtr _moveMaterial;
    PhysicMaterialPtr _gripMaterial;
    bool _gripActive = false;
    bool _ownsMoveMaterial = false;
    bool _inKnockback = false;
    float _knockbackTimer = 0.0f;
    bool flyMode = false;
    Vec3 desiredVelocity;
    Vec3 velocitySmoothRef;
    float lastGroundedTime = never;
    float lastJumpPressedTime = never;
    bool grounded = false;
    bool isCameraEnabled = true;
    Ref<SceneReferences> _sceneReferences;
    Ref<InputService> _inputService;
    Ref<GameState> _gameState;
    Ref<EventBus> _eventBus;
};

/// Makes the player's console commands known: noclip, camera_enabled, speed, position (pos) and tp (teleport).
void RegisterPlayerCommands();

}  // namespace rf
