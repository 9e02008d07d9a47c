#include "Kerf/runtime/KerfManager.h"
#include "Samples.h"
#include "content/Content.h"
#include "content/ExplosiveTemplates.h"
#include "content/Figures.h"
#include "content/Harbour.h"
#include "foundation/composition/SceneReferences.h"
#include "foundation/events/EventBus.h"
#include "foundation/events/GameEvents.h"
#include "gameplay/catalogue/ItemDefinition.h"
#include "gameplay/tools/PlayerInventory.h"
#include "gameplay/vehicles/VehicleController.h"
#include "gameplay/weapons/ThrowableTool.h"
#include "platform/core/Assets.h"
#include "platform/core/Time.h"
#include "platform/injection/Container.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Template.h"
#include "support/TestWorld.h"

// The harbour under fire: the player's rifle sweeping the road, a grenade every two seconds among eight figures,
// the car driving up and down beyond them. Each sample is one whole frame without a drawing device: the renderers
// are culled and gathered as for a screen, and the GL calls, the grass's culling kernel among them, are left out.
namespace rf {
namespace {

constexpr Vec3 crowd{harbour::roadX, harbour::townLevel, -28.0f};  ///< The middle of the figures.
constexpr float grenadeInterval = 2.0f;

/// Sweeps the player's aim across the figures and the houses on both sides of the road, fires throughout, throws
/// the grenades and drives the car.
class Mayhem final : public Component {
public:
    int shots = 0;
    int grenades = 0;

    void Inject(Container& container) override {
        _references = container.TryResolve<SceneReferences>();
        if (EventBus* const bus = container.TryResolve<EventBus>())
            bus->Subscribe(GameEvents::OnShoot, this, [this](const EventPayload&) { ++shots; });
    }

    void OnStart() override {
        _car = SceneObject::FindAny<VehicleController>();
        _thrower = &SceneObject::Create("Thrower");
        _thrower->SetPosition(crowd + Vec3(0.0f, 2.0f, -5.0f));
        _grenades = _thrower->AddWith<ThrowableTool>([&](ThrowableTool& tool) {
            tool.prefab = Template::Find(ThrownGrenadeTemplate);
            tool.cameraTransform = _thrower;
            tool.throwForce = 3.5f;
        });
        Input::Post(MouseButtonEvent{MouseButton::Left, true});
    }

    void OnUpdate() override {
        _time += Time::Delta();
        Aim();
        if (_time >= _nextGrenade) Throw();
    }

    void OnPhysicsStep() override { DriveCar(); }

private:
    /// A point that wanders over the crowd and the walls beside it; the view follows by mouse motion, as a hand's.
    void Aim() {
        const SceneObject* const view = _references ? _references->ViewTransform() : nullptr;
        if (!view) return;
        const Vec3 target = crowd + Vec3(std::sin(_time * 0.9f) * 9.0f, 1.0f + std::sin(_time * 2.3f) * 0.9f, 0.0f);
        const Vec3 to = target - view->Position();
        const Vec3 forward = view->Forward();
        const float yawError =
            DeltaAngle(std::atan2(forward.x, forward.z) * radToDeg, std::atan2(to.x, to.z) * radToDeg);
        const float pitchError = std::atan2(to.y, std::hypot(to.x, to.z)) * radToDeg -
                                 std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * radToDeg;
        Input::Post(MouseLookEvent{glm::clamp(Vec2(yawError, pitchError) * 1.5f, Vec2(-40.0f), Vec2(40.0f))});
    }

    /// From a few metres before the crowd, towards a random one of them.
    void Throw() {
        _nextGrenade += grenadeInterval;
        const Vec3 at = crowd + Vec3(_random.Range(-3.0f, 3.0f), 0.0f, _random.Range(-1.5f, 1.5f));
        const Vec3 to = at - _thrower->Position();
        _thrower->SetRotation(LookRotation(Normalized(Vec3(to.x, 0.0f, to.z)) + Vec3(0.0f, 0.25f, 0.0f)));
        if (ThrowableTool* const tool = _grenades) {
            tool->PrimaryDown();
            ++grenades;
        }
    }

    /// Up the road and back on the wheels alone: the controller stays off, as it starts, so that the player's keys
    /// do not reach it.
    void DriveCar() {
        VehicleController* const car = _car;
        const Rigidbody* const body = car ? car->Body() : nullptr;
        if (!body) return;
        const float z = car->Owner().Position().z;
        if (_forward && z > 30.0f) _forward = false;
        if (!_forward && z < 0.0f) _forward = true;
        // About 18 km/h each way; the wrong way, it brakes first.
        const float speed = Dot(body->Velocity(), car->Owner().Forward()) * (_forward ? 1.0f : -1.0f);
        const float motor = speed < 5.0f ? (_forward ? 600.0f : -600.0f) : 0.0f;
        const float brake = speed < -0.5f ? 2000.0f : 0.0f;
        for (const VehicleController::Wheel& entry : car->wheels) {
            if (WheelCollider* const wheel = entry.collider) {
                wheel->brakeTorque = brake;
                wheel->motorTorque = entry.drive && brake == 0.0f ? motor : 0.0f;
            }
        }
    }

    Ref<SceneReferences> _references;
    Ref<VehicleController> _car;
    Ref<SceneObject> _thrower;
    Ref<ThrowableTool> _grenades;
    Random _random{14};
    float _time = 0.0f;
    float _nextGrenade = 0.5f;
    bool _forward = true;
};

/// Four balancing figures and four active ragdolls, in two rows across the road.
std::vector<Ref<SceneObject>> AddFigures() {
    std::vector<Ref<SceneObject>> figures;
    for (int i = 0; i < 8; ++i) {
        const Vec3 feet = crowd + Vec3(float(i % 4) * 1.6f - 2.4f, figures::rootHeight, float(i / 4) * 1.8f - 0.9f);
        figures.emplace_back(&Template::Find(i % 2 ? "ragdoll" : "npc")->Instantiate({nullptr, feet}));
    }
    return figures;
}

/// Where the figures' pelvises and the car ended, in millimetres, summed: the same from run to run, so a change that
/// moves it changed what the frame does.
double StateOf(const std::vector<Ref<SceneObject>>& figures, const VehicleController* car) {
    double sum = 0.0;
    const auto add = [&](const Vec3& p) { sum += std::round(double(p.x + p.y + p.z) * 1000.0); };
    for (const Ref<SceneObject>& figure : figures) {
        if (const SceneObject* const alive = figure) add(alive->Position());
    }
    if (car) add(car->Owner().Position());
    return sum;
}

void FrameMayhem(benchmark::State& state) {
    TestWorld world({.seed = 14});
    RegisterContent();
    world.LoadScene(BuildHarbour);
    world.Step(3);
    world.log.Take("[Harbour] No template");
    PlayerInventory* const inventory = SceneObject::FindAny<PlayerInventory>();
    inventory->EquipTool(Assets::Load<ItemDefinition>("catalogue/items/rifle"));
    const std::vector<Ref<SceneObject>> figures = AddFigures();
    const auto director = Template::Make("Mayhem", [](SceneObject& root) { root.Add<Mayhem>(); });
    const Mayhem& mayhem = *director->Instantiate().Get<Mayhem>();
    world.Step();

    Samples frames;
    for (auto _ : state) frames.Measure([&] { world.Step(); });
    frames.Report(state);
    state.counters["shots"] = mayhem.shots;
    state.counters["grenades"] = mayhem.grenades;
    state.counters["state"] = StateOf(figures, SceneObject::FindAny<VehicleController>());
    if (const KerfManager* const kerf = SceneObject::FindAny<KerfManager>()) {
        state.counters["voxel_objects"] = kerf->boxAllUniqueID;
        state.counters["debris"] = kerf->oneDebrisUniqueID;
    }
}

const auto* const mayhem = Case("Frame/Mayhem", FrameMayhem, 1200);

}  // namespace
}  // namespace rf
