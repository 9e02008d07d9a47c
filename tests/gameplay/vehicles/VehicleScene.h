#pragma once

#include "content/CarTemplate.h"
#include "foundation/composition/SceneReferences.h"
#include "foundation/events/GameEvents.h"
#include "foundation/input/InputService.h"
#include "foundation/input/MobileInputProvider.h"
#include "foundation/interaction/IInteractionControl.h"
#include "gameplay/vehicles/VehicleController.h"
#include "gameplay/vehicles/VehicleInteractable.h"
#include "platform/injection/Container.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Scenes.h"
#include "support/Matchers.h"
#include "support/TestWorld.h"

namespace rf {

/// The on-screen stick, held where a test puts it.
struct HeldStick : Component, IOnScreenStick {
    Vec2 direction;
    Vec2 Direction() const override { return direction; }
    // The length is not clamped: a stick held at (1, 1) reports about 1.41.
    float RawMagnitude() const override { return Length(direction); }
};

/// The mobile provider, with a look delta that a test sets in place of finger drags.
struct LookingInput : MobileInputProvider {
    Vec2 look;
    Vec2 GetLookDelta() override { return look; }
};

/// The interaction service as a vehicle sees it: what it was told, in order.
struct InteractionLog : Component, IInteractionControl {
    std::vector<std::string> calls;
    IInteractable* context = nullptr;
    void SetCanInteract(bool value) override { calls.push_back(value ? "can" : "cannot"); }
    void SetContext(IInteractable* target) override {
        context = target;
        calls.push_back("context");
    }
    void ClearContext(IInteractable* target) override {
        // Only the current context is dropped, so a late clear from one target leaves another's
        // context in place. The call is logged either way.
        if (context == target) context = nullptr;
        calls.push_back("clear");
    }
};

// Lets a test supply its bindings as a lambda. The function must be set before InstallBindings
// runs, since calling an empty std::function throws.
struct SceneBinder : Installer {
    std::function<void(Container&)> bind;
    void InstallBindings(Container& container) override { bind(container); }
};

/// A wide floor, the scene's services, a player standing by, and a car from its template, parked at the origin
/// facing +z. Stepped in physics steps.
class VehicleScene : public TestWorld {
public:
    VehicleScene() {
        frameTime = Seconds(0.02);
        LoadScene([this] {
            SceneObject& floor = SceneObject::Create("Floor");
            // The floor is 1 thick and centred at -0.5, which puts its top at y = 0.
            floor.SetPosition({0, -0.5f, 0});
            floor.Add<BoxCollider>().SetSize({1000, 1, 1000});
            SceneObject& services = SceneObject::Create("Services");
            stick = &services.Add<HeldStick>();
            mobile = &services.Add<LookingInput>();
            mobile->moveJoystick = stick.Get();
            input = &services.Add<InputService>();
            input->mobileInputProvider = mobile.Get();
            interaction = &services.Add<InteractionLog>();
            references = &services.Add<SceneReferences>();
            player = &SceneObject::Create("Player");
            player->SetPosition({-3, 1, 0});
            references->PlayerObject = player;
            // The lambda reads the members when it is called, not here, so each service it binds
            // must have been stored by then.
            services.Add<SceneBinder>().bind = [this](Container& container) {
                container.BindInstance<InputService>(input);
                container.BindInstance<SceneReferences>(references);
                container.BindInstance<InteractionLog>(interaction).As<IInteractionControl>();
                container.BindSingle<EventBus>();
            };
        });
        log.Take("[InputService]");
        // The bus exists only through the container's binding, so it can be resolved only once the
        // scene has loaded.
        events = Scenes::CurrentContainer().Resolve<EventBus>();
        for (const std::string& name : {GameEvents::OnVehicleEnter, GameEvents::OnVehicleExit}) {
            // The name is captured by value because the loop's strings are gone by the time an
            // event arrives.
            events->Subscribe(name, references.Get(), [this, name](const EventPayload&) { heard.push_back(name); });
        }
        // The car starts 5 cm above its resting origin and settles during the first steps, so
        // tests that need it at rest run the scene first.
        car = &Template::Make("car", BuildCar)->Instantiate({nullptr, Vec3(0, 0.05f, 0)});
        controller = car->Get<VehicleController>();
        body = car->Get<Rigidbody>();
        door = car->Get<VehicleInteractable>();
    }

    void Hold(float x, float y) { stick->direction = {x, y}; }
    void Interact() { door->OnInteract(*player); }

    // The factor 3.6 turns metres per second into km/h: 10 m/s reads as 36. Sideways and vertical
    // motion count too.
    float SpeedKmh() const { return Length(body->Velocity()) * 3.6f; }
    // Signed, unlike SpeedKmh: negative while the car rolls backwards and near zero in a pure
    // sideways slide.
    float ForwardKmh() const { return Dot(body->Velocity(), car->Forward()) * 3.6f; }
    float Tilt() const { return Angle(car->Up(), axis::up); }
    // The forward axis is flattened onto the ground first, so pitching on a slope does not change
    // the heading. It is 0 for the car as placed.
    float Heading() const { return SignedAngle(axis::forward, ProjectOnPlane(car->Forward(), axis::up), axis::up); }

    std::vector<WheelCollider*> Wheels() const { return car->GetAllInChildren<WheelCollider>(); }

    Ref<HeldStick> stick;
    Ref<LookingInput> mobile;
    Ref<InputService> input;
    Ref<InteractionLog> interaction;
    Ref<SceneReferences> references;
    Ref<SceneObject> player;
    Ref<EventBus> events;
    std::vector<std::string> heard;
    Ref<SceneObject> car;
    Ref<VehicleController> controller;
    Ref<Rigidbody> body;
    Ref<VehicleInteractable> door;
};

}  // namespace rf
