#include "content/Yard.h"
#include "destruction/DestructibleObject.h"
#include "destruction/VoxelDestructionDispatcher.h"
#include "foundation/composition/SceneReferences.h"
#include "platform/console/CommandRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"

// Trying the range without a weapon: a cut where the view looks, as a firearm asks for one, and a prop thrown.
namespace rf {
namespace {

constexpr float reach = 200.0f;

SceneObject* View() {
    const SceneReferences* const references = SceneObject::FindAny<SceneReferences>();
    return references ? references->MainCameraView.Get() : nullptr;
}

/// Cuts a sphere of `radius` where a ray from the view along `direction` first strikes a destructible.
std::string ShootAlong(const Vec3& direction, float radius) {
    const SceneObject* const view = View();
    if (!view) return "No view to shoot from";
    const std::optional<RaycastHit> hit = Physics::Raycast({view->Position(), direction}, reach);
    if (!hit) return "Nothing in sight";
    if (!DestructibleObject::TryDestruct(hit->Transform(), hit->point, radius, direction))
        return "Not destructible: " + (hit->Transform() ? hit->Transform()->name : std::string("gone"));
    // Rounded as positions are everywhere, so that a hit a hair left of the middle does not read "-0.00".
    return "Cut at " + FormatVector(hit->point);
}

std::string Shoot(float radius) {
    const SceneObject* const view = View();
    return view ? ShootAlong(view->Forward(), radius) : "No view to shoot from";
}

/// As a shot from where the player stands at a point of the world.
std::string ShootAt(float x, float y, float z, float radius) {
    const SceneObject* const view = View();
    return view ? ShootAlong(Normalized(Vec3(x, y, z) - view->Position()), radius) : "No view to shoot from";
}

/// Queues a sphere cut at a point of the world, as a blast would ask for one.
void CutAt(float x, float y, float z, float radius) {
    VoxelDestructionDispatcher::EnqueueSphere({x, y, z}, radius, Vec3(0.0f), false, -1);
}

/// Throws a new prop from just before the view, along it, at `speed` m/s.
std::string Throw(std::string prop, float speed) {
    const SceneObject* const view = View();
    const TemplatePtr made = Template::Find(prop);
    if (!view || !made) return "No view or no prop " + prop;
    const Vec3 direction = view->Forward();
    SceneObject& thrown = made->Instantiate({nullptr, view->Position() + direction * 1.2f, view->Rotation()});
    if (Rigidbody* const body = thrown.Get<Rigidbody>()) body->SetVelocity(direction * speed);
    return "Threw " + prop;
}

}  // namespace

void RegisterYardCommands() {
    CommandRegistry::Register("yard_shoot", &Shoot, {"Cuts a sphere of the radius where the view looks."});
    CommandRegistry::Register("yard_shoot_at", &ShootAt, {"Shoots from the view at the point x y z."});
    CommandRegistry::Register("yard_cut", &CutAt, {"Queues a sphere cut of the radius at x y z."});
    CommandRegistry::Register("yard_throw", &Throw, {"Throws a prop along the view at a speed in m/s."});
}

}  // namespace rf
