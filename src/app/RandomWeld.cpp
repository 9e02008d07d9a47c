// The random player welds with the tool gun as a player does: the gun from its slot or the catalogue, its weld mode
// by the previous-mode key, then two props aimed at and pressed one after the other.
#include "app/RandomActions.h"
#include "app/RandomInterface.h"
#include "destruction/PhysicalProps.h"
#include "foundation/composition/SceneReferences.h"
#include "foundation/interaction/RaycastManager.h"
#include "gameplay/catalogue/ItemDefinition.h"
#include "gameplay/tools/PlayerInventory.h"
#include "gameplay/tools/ToolGun.h"
#include "gameplay/tools/WeldTool.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "ui/catalogue/InventorySystem.h"

namespace rf {
namespace {

/// As far as a player would walk up to weld.
constexpr float reach = 9.0f;

const SceneObject* View() {
    const SceneReferences* const references = SceneObject::FindAny<SceneReferences>();
    return references ? references->ViewTransform() : nullptr;
}

ItemPtr Entry(std::string_view key) {
    const InventorySystem* const catalogue = Interface::Catalogue();
    return catalogue && catalogue->ItemDatabase() ? catalogue->ItemDatabase()->GetByKey(key) : nullptr;
}

PlayerInventory* Inventory() {
    return SceneObject::FindAny<PlayerInventory>();
}

ToolGun* HeldToolGun() {
    const PlayerInventory* const inventory = Inventory();
    if (!inventory || inventory->CurrentSlotIndex() < 0) return nullptr;
    const SceneObject* const tool = inventory->ToolObjects()[static_cast<size_t>(inventory->CurrentSlotIndex())];
    return tool ? tool->Get<ToolGun>() : nullptr;
}

/// The props in reach, nearest first, that the weld tool could take: a body under a physical behaviour at the root.
std::vector<PhysicalBehaviour*> PropsInReach(const SceneObject& view) {
    std::vector<std::pair<float, PhysicalBehaviour*>> found;
    for (PhysicalBehaviour* prop : SceneObject::FindAll<PhysicalBehaviour>()) {
        const Rigidbody* const body = prop->rigidbody;
        if (!body || prop->Owner().Parent()) continue;
        const float distance = glm::distance(body->WorldCenterOfMass(), view.Position());
        if (distance < reach) found.emplace_back(distance, prop);
    }
    std::ranges::sort(found, {}, &std::pair<float, PhysicalBehaviour*>::first);
    std::vector<PhysicalBehaviour*> props;
    props.reserve(found.size());
    for (const auto& [distance, prop] : found) props.push_back(prop);
    return props;
}

/// The gun in hand: selected by its digit when a slot holds it, else taken from the catalogue.
Trip TakeTheToolGun(Random& random) {
    Trip trip = InterfaceTrips::CloseWhatIsOpen();
    const PlayerInventory* const inventory = Inventory();
    const ItemPtr entry = Entry("toolgun");
    if (!inventory || !entry) return trip;
    const auto slots = inventory->Slots();
    const auto slot = std::ranges::find_if(slots, [&](const ItemPtr& item) { return item && item->key == "toolgun"; });
    const auto index = static_cast<int>(slot - slots.begin());
    if (slot == slots.end() || index >= 9) {
        trip.Then(InterfaceTrips::Spawn(entry, random));
    } else if (index != inventory->CurrentSlotIndex()) {
        trip.Then(Steps::TapKey(static_cast<Key>(static_cast<int>(Key::Digit1) + index)));
    }
    return std::move(trip.Then(Steps::WaitUntil([] { return HeldToolGun() != nullptr; })));
}

/// Taps the previous-mode key until the weld tool is the gun's mode.
TripStep ChooseTheWeldMode() {
    return [tapped = -1](int frame) mutable {
        const ToolGun* const gun = HeldToolGun();
        if (!gun) return StepState::Failed;
        if (tapped >= 0 && frame == tapped + 2) Input::Post(KeyEvent{Key::Q, false});
        if (tapped >= 0 && frame < tapped + 10) return StepState::Going;
        if (dynamic_cast<const WeldTool*>(gun->ActiveTool())) return StepState::Done;
        Input::Post(KeyEvent{Key::Q, true});
        tapped = frame;
        return StepState::Going;
    };
}

bool Aims(const PhysicalBehaviour& prop) {
    const RaycastManager* const raycast = SceneObject::FindAny<RaycastManager>();
    SceneObject* hitObject = nullptr;
    RaycastHit hit;
    Vec3 point;
    if (!raycast || !raycast->GetForwardHit(hitObject, hit, point) || !hitObject) return false;
    while (hitObject->Parent()) hitObject = hitObject->Parent();
    return hitObject == &prop.Owner();
}

/// Turns to the nearest prop in reach other than `other`, and fires once the view's ray is on it.
TripStep AimAndPress(std::shared_ptr<Ref<PhysicalBehaviour>> chosen, std::shared_ptr<Ref<PhysicalBehaviour>> other) {
    return [chosen, other, pressedAt = -1](int frame) mutable {
        const SceneObject* const view = View();
        if (!view) return StepState::Failed;
        if (pressedAt >= 0) {
            if (frame < pressedAt + 2) return StepState::Going;
            Input::Post(MouseButtonEvent{MouseButton::Left, false});
            return StepState::Done;
        }
        if (!chosen->Get()) {
            for (PhysicalBehaviour* prop : PropsInReach(*view)) {
                if (prop != other->Get()) {
                    *chosen = prop;
                    break;
                }
            }
        }
        const PhysicalBehaviour* const prop = chosen->Get();
        if (!prop || !prop->rigidbody) return StepState::Failed;
        if (Aims(*prop)) {
            Input::Post(MouseButtonEvent{MouseButton::Left, true});
            pressedAt = frame;
        } else {
            Hand::TurnTowards(*view, prop->rigidbody->WorldCenterOfMass());
        }
        return StepState::Going;
    };
}

}  // namespace

std::unique_ptr<Activity> WeldTwoThings(Random& random) {
    auto trip = std::make_unique<Trip>(TakeTheToolGun(random));
    trip->Then(ChooseTheWeldMode());
    const SceneObject* const view = View();
    const ItemPtr crate = Entry("crate");
    // With fewer than two props about, it sets down crates of its own first.
    for (size_t props = view ? PropsInReach(*view).size() : 0; props < 2 && crate; ++props) {
        trip->Then(InterfaceTrips::Spawn(crate, random, InterfaceTrips::Placement::SetDown)).Then(Steps::Wait(30));
    }
    auto first = std::make_shared<Ref<PhysicalBehaviour>>();
    auto second = std::make_shared<Ref<PhysicalBehaviour>>();
    trip->Then(AimAndPress(first, second)).Then(Steps::Wait(10)).Then(AimAndPress(second, first));
    return trip;
}

}  // namespace rf
