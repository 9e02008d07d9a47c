#pragma once

#include <memory>
#include <optional>
#include <unordered_set>

#include "gameplay/tools/IPlayerTool.h"
#include "gameplay/weapons/MeleeWeaponDataSO.h"
#include "platform/math/Vector.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"

namespace rf {

class Animator;
class BaseTool;
class Collider;
class EventBus;
class SceneReferences;

/// A hammer or a blade in a tool slot. A press starts a swing of wind-up, active window and recovery; in the active
/// window a camera ray backed by a sphere at the tip (Strike) or three rays along a slanted line (Slice) find what it
/// hits, each collider once a swing. The first hit, or the end of a swing that hit nothing, kicks the view.
class MeleeWeaponBehaviour : public Component, public IPlayerTool {
public:
    enum class State : int32_t { Idle = 0, Windup = 1, Active = 2, Recovery = 3 };

    static int HashAttack();

    std::shared_ptr<const MeleeWeaponDataSO> weaponData;
    Ref<SceneObject> hitPoint;  ///< At the blade's tip or the hammer's head: the strike sphere's centre.
    Ref<BaseTool> baseTool;     ///< Recoil is skipped while it is missing.
    Ref<Animator> animator;     ///< Gets the swing trigger; may be empty.

    void PrimaryDown() override { TryStartAttack(); }
    void PrimaryHeld() override {}
    void PrimaryUp() override {}
    void SecondaryDown() override {}
    void SecondaryHeld() override {}
    void SecondaryUp() override {}
    void Tick() override { UpdateStateMachine(); }

    State CurrentState() const { return _state; }

    void Inject(Container& container) override;
    void OnCreated() override;

private:
    void TryStartAttack();
    void UpdateStateMachine();
    void EnterWindup();
    void EnterActive();
    void EnterRecovery();
    void EnterIdle() { _state = State::Idle; }
    void CheckHits();
    void CheckHitsStrike();
    void PerformInstantSlice();
    void TrySliceRay(const Vec3& origin, const Vec3& direction);
    std::optional<RaycastHit> TryRaycastHit() const;
    /// First time this swing for the collider; it is remembered now.
    bool FirstTouch(const Collider& collider);
    void ApplyStrikeHit(Collider& col, const Vec3& point, const Vec3& normal, const RaycastHit* raycastHit = nullptr);
    void TryDestruct(SceneObject* target, const Vec3& point, const Vec3& shotDir) const;
    Vec3 ShotDirection() const;

    SceneObject* CameraObject() const;

    Ref<SceneObject> _camera;
    State _state = State::Idle;
    float _stateEndTime = 0.0f;
    std::unordered_set<const Collider*> _hitThisSwing;
    bool _hitConnectedThisSwing = false;
    Ref<SceneReferences> _sceneReferences;
    Ref<EventBus> _eventBus;
};

}  // namespace rf
