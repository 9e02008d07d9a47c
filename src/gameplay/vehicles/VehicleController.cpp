/*
 * Sets up the vehicle's body and wheels and passes control to and from the player. OnCreated
 * configures the physics, at once or through a coroutine that waits for the body; Enter and Exit
 * switch the component on and off together with the player object, camera, engine sound, event and
 * interaction. Torques written to the wheel colliders outlast the driving, so both Exit and
 * SetDriveEnabled(false) go through ReleaseControls.
 */
#include "gameplay/vehicles/VehicleController.h"

#include "foundation/composition/SceneReferences.h"
#include "foundation/events/GameEvents.h"
#include "foundation/input/InputService.h"
#include "foundation/interaction/IInteractionControl.h"
#include "foundation/state/GameState.h"
#include "gameplay/vehicles/VehicleAudio.h"
#include "platform/injection/Container.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/SceneObject.h"

namespace rf {

float VehicleController::SpeedKmh() const {
    const Rigidbody* const body = _rb;
    // The length of the whole velocity, sideways and vertical motion included, so it is never
    // negative: 25 m/s gives 90 km/h whichever way the vehicle moves.
    return body ? Length(body->Velocity()) * KmhPerMetrePerSecond : 0.0f;
}

float VehicleController::SpeedNormalized() const {
    // The floor of 1 keeps a zero or negative maxSpeedKmh out of the division; at the default 90,
    // a speed of 45 km/h gives 0.5.
    return Clamp01(SpeedKmh() / std::max(maxSpeedKmh, 1.0f));
}

InputPlayer* VehicleController::PlayerInput() const {
    InputService* const service = _inputService;
    return service ? &service->Player() : nullptr;
}

void VehicleController::Inject(Container& container) {
    _interactionManager = container.TryResolve<IInteractionControl>();
    _inputService = container.TryResolve<InputService>();
    _eventBus = container.TryResolve<EventBus>();
    _sceneReferences = container.TryResolve<SceneReferences>();
    _gameState = container.TryResolve<GameState>();
}

void VehicleController::OnCreated() {
    _rb = Owner().Get<Rigidbody>();
    _audio = Owner().Get<VehicleAudio>();
    if (Rigidbody* const body = _rb) {
        body->interpolation = Interpolation::Interpolate;
        body->SetDetection(CollisionDetection::ContinuousDynamic);
        body->SetAngularDamping(angularDamping);
        // Created together with its body, the controller sees no computed centre or inertia until the body runs.
        if (body->IsActiveAndEnabled()) {
            ConfigureBody();
        } else {
            StartCoroutine(ConfigureBodyOnceRunning());
        }
    }
    ConfigureWheels();
}

Task<> VehicleController::ConfigureBodyOnceRunning() {
    const Ref<Rigidbody> body = _rb;
    // Also ends the wait when the body is gone, so the coroutine cannot hang on it; ConfigureBody
    // then finds no body and returns.
    const auto running = [body] { return !body || body->IsActiveAndEnabled(); };
    co_await Wait::Until(running);
    ConfigureBody();
}

void VehicleController::ConfigureBody() {
    Rigidbody* const body = _rb;
    if (!body) return;
    // The offset and the scale are applied to freshly reset values, so running this again does not
    // pile them up. The centre goes first because the inertia is computed about it.
    body->ResetCenterOfMass();
    body->SetCenterOfMass(body->CenterOfMass() + centerOfMassOffset);
    body->ResetInertiaTensor();
    body->SetInertiaTensor(body->InertiaTensor() * inertiaTensorScale);
}

void VehicleController::ConfigureWheels() {
    for (const Wheel& entry : wheels) {
        WheelCollider* const wheel = entry.collider;
        // The list starts as four entries without colliders, so a wheel that was not assigned is
        // passed over.
        if (!wheel) continue;
        wheel->ConfigureVehicleSubsteps(5.0f, 12, 15);
        wheel->suspensionSpring.damper = suspensionDamper;
        wheel->forceAppPointDistance = forceAppPointDistance;
        wheel->forwardFriction.stiffness = forwardFrictionGrip;
        wheel->sidewaysFriction.stiffness = sidewaysFrictionGrip;
    }
}

void VehicleController::ResetSmoothing() {
    _steerSmoothed = _throttleSmoothed = _brakeSmoothed = 0.0f;
}

void VehicleController::ReleaseControls() {
    ResetSmoothing();
    for (const Wheel& entry : wheels) {
        WheelCollider* const wheel = entry.collider;
        if (!wheel) continue;
        wheel->motorTorque = 0.0f;
        wheel->steerAngle = 0.0f;
        // The last step's braking stays, so that a vehicle left at speed coasts as it was.
        if (wheel->brakeTorque < 0.001f) wheel->brakeTorque = 0.0f;
    }
}

void VehicleController::Enter(SceneObject*, SceneObject* player, SceneObject* vehicleCamera) {
    SetEnabled(true);
    ResetSmoothing();
    for (const Wheel& entry : wheels) {
        // Lets go of the hold that Exit may have set on a slow vehicle.
        if (WheelCollider* const wheel = entry.collider) wheel->brakeTorque = 0.0f;
    }
    if (player) player->SetActive(false);
    if (vehicleCamera) vehicleCamera->SetActive(true);
    if (VehicleAudio* const audio = _audio) audio->OnEngineStart();
    if (const EventBus* const bus = _eventBus) bus->Emit(GameEvents::OnVehicleEnter);
    if (IInteractionControl* const interaction = _interactionManager) interaction->SetCanInteract(false);
}

void VehicleController::Exit(SceneObject*, SceneObject* player, SceneObject* vehicleCamera, const Vec3& exitPosition) {
    ReleaseControls();
    // Must follow ReleaseControls, which leaves the brakes as the last step had them. With the
    // defaults, a vehicle left at 5 km/h is held with 2600 * 0.5 = 1300 on each wheel; at 8 km/h
    // or more it rolls on.
    if (SpeedKmh() < exitAutoBrakeSpeedKmh) {
        const float hold = brakeTorque * Clamp01(exitAutoBrakeMultiplier);
        for (const Wheel& entry : wheels) {
            if (WheelCollider* const wheel = entry.collider) wheel->brakeTorque = hold;
        }
    }
    SetEnabled(false);
    if (player) {
        // Moved before it is activated, so that the player does not come back for a moment where
        // it got in.
        player->SetPosition(exitPosition);
        player->SetActive(true);
    }
    if (vehicleCamera) vehicleCamera->SetActive(false);
    if (VehicleAudio* const audio = _audio) audio->OnEngineStop();
    if (const EventBus* const bus = _eventBus) bus->Emit(GameEvents::OnVehicleExit);
    if (IInteractionControl* const interaction = _interactionManager) interaction->SetCanInteract(true);
}

// Switches the driving alone: unlike Enter and Exit, it leaves the player, camera, sound and
// interaction as they are.
void VehicleController::SetDriveEnabled(bool value) {
    SetEnabled(value);
    if (value) {
        ResetSmoothing();
    } else {
        ReleaseControls();
    }
}

}  // namespace rf
