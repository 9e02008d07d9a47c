#pragma once

#include <memory>

#include "foundation/events/EventBus.h"
#include "foundation/interaction/IInteractable.h"
#include "platform/math/Vector.h"
#include "platform/scene/SceneObject.h"

namespace rf {

class ItemDefinition;
struct Sprite;

/// The names of the game's events. Emitters and listeners use these, never literals of their own.
namespace GameEvents {
inline const std::string OnShoot = "OnShoot";                                        ///< ShootData
inline const std::string OnRaycastHit = "OnRaycastHit";                              ///< RaycastHitData
inline const std::string OnProjectileHit = "OnProjectileHit";                        ///< ProjectileHitData
inline const std::string OnInteract = "OnInteract";                                  ///< InteractData
inline const std::string OnMeleeHit = "OnMeleeHit";                                  ///< MeleeHitData
inline const std::string OnToolEquipped = "OnToolEquipped";                          ///< ToolEventData
inline const std::string OnToolUnequipped = "OnToolUnequipped";                      ///< ToolEventData
inline const std::string OnToolSelected = "OnToolSelected";                          ///< ToolEventData
inline const std::string OnToolDeselected = "OnToolDeselected";                      ///< ToolEventData, no icon
inline const std::string OnInteractableHoverChanged = "OnInteractableHoverChanged";  ///< InteractableHoverData
inline const std::string OnVehicleEnter = "OnVehicleEnter";                          ///< nothing
inline const std::string OnVehicleExit = "OnVehicleExit";                            ///< nothing
inline const std::string OnItemSpawned = "OnItemSpawned";                            ///< std::string: the entry's key
inline const std::string OnPlacementPreviewChanged = "OnPlacementPreviewChanged";    ///< bool: preview shown
inline const std::string OnNoclipChanged = "OnNoclipChanged";                        ///< bool: fly mode on
}  // namespace GameEvents

/// A firearm's shot, before its rays or projectile leave.
struct ShootData {
    Vec3 Origin;
    Vec3 Direction;
    Ref<SceneObject> Instigator;
};

/// One surface that a pellet or a shrapnel ray hit.
struct RaycastHitData {
    Vec3 Point;
    Vec3 Normal;
    Ref<SceneObject> Target;
    float Damage = 0.0f;
    Ref<SceneObject> Instigator;
};

/// A projectile's first contact.
struct ProjectileHitData {
    Vec3 Point;
    Ref<SceneObject> Target;
    Ref<SceneObject> Instigator;
};

/// An interact press that reached an interactable.
struct InteractData {
    Ref<SceneObject> Target;
    Ref<SceneObject> Interactor;
};

/// One collider that a melee strike hit.
struct MeleeHitData {
    Vec3 Point;
    Ref<SceneObject> Target;
    float Damage = 0.0f;
    Ref<SceneObject> Instigator;
};

/// The interactable now hovered, or none.
struct InteractableHoverData {
    Ref<IInteractable> Target;
    bool IsHovered = false;

    /// IsHovered follows the target, so the two cannot disagree.
    static InteractableHoverData For(IInteractable* target) { return {target, target != nullptr}; }
};

/// A tool slot of the player's inventory.
struct ToolEventData {
    std::shared_ptr<const ItemDefinition> item;
    Ref<SceneObject> obj;
    std::shared_ptr<const Sprite> icon;
    int slotIndex = 0;
};

}  // namespace rf
