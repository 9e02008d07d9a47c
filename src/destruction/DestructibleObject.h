#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "Kerf/runtime/KerfWorldPhysicsData.h"
#include "destruction/DestructionSettings.h"
#include "platform/math/Vector.h"
#include "platform/physics/Contact.h"
#include "platform/scene/Component.h"

namespace rf {

class BoxObj;
class Collider;
class Rigidbody;
class SceneObject;

/// Makes the voxel objects below it destructible: the one entry through which weapons ask for a sphere cut, and
/// the turning of hard contacts into cuts. Fragments of a registered voxel object are registered to the same owner,
/// so a destructible stays destructible down to its last piece.
class DestructibleObject : public Component {
public:
    bool _impactDestructionEnabled = true;  ///< Contacts may cut; also whether contact relays are installed.
    float _toughness = 25;                  ///< Impulse below which a contact cuts nothing.
    std::shared_ptr<const DestructionSettings> _settingsOverride;  ///< Null: DestructionSettings::Global().
    float _lastImpactTime = -999;                                  ///< Scaled time of the last cutting contact.

    /// Which owner each voxel object has, for the whole run. A later registration moves an object.
    struct RegistryEntry {
        Ref<BoxObj> box;
        Ref<DestructibleObject> owner;
    };
    static const std::unordered_map<uint64_t, RegistryEntry>& Registry();

    /// True when `hitTransform` belongs to a registered voxel object, whose sphere cut is then routed; also when
    /// the budget then refuses it. `shotDir` is a unit vector or zero.
    static bool TryDestruct(SceneObject* hitTransform, const Vec3& worldPos, float radius, const Vec3& shotDir);
    /// Runs the cut at once when a moving body is above `hitTransform`, else queues it.
    static void Destruct(SceneObject* hitTransform, const Vec3& worldPos, float radius, const Vec3& shotDir);
    void Destruct(const Vec3& worldPos, float radius, const Vec3& shotDir);

    /// Whether `hitTransform` belongs to a registered voxel object; `box` is that object even when it is not.
    static bool TryGet(SceneObject* hitTransform, DestructibleObject*& result);
    static bool TryGet(SceneObject* hitTransform, DestructibleObject*& result, BoxObj*& box);
    bool Contains(const BoxObj* box) const;

    /// The cut that a contact asks for, if any. Called by the relays.
    void HandleImpact(const Contact& contact);

    /// min(maxImpactRadius, min(impulseToRadius x excess, C) + C x sizeContribution), with C the cross-section.
    static float ImpactRadius(const DestructionSettings& settings, float excess, const Collider* other,
                              const Vec3& normal);
    /// The mean of the two largest half-extents of the collider's world bounds across `normal`; 0.5 without one.
    static float ContactCrossSection(const Collider* collider, const Vec3& normal);

    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    const DestructionSettings& Settings() const;
    void Register(BoxObj& box);
    void InstallRelay(BoxObj& box);
    void OnFragments(BoxObj* source, const std::vector<KerfWorldPhysics::CreatedBoxDataPtr>& fragments);
    void ShowSmoke(const Contact& contact, float impulse) const;
    void RetainPenetration(Rigidbody* body, const Vec3& impulse) const;

    /// A piece whose body is still to come; it gets its relay once the body is there.
    struct AwaitingBody {
        Ref<BoxObj> box;
        int32_t uniqueId = 0;
        int framesLeft = 0;
    };
    std::vector<AwaitingBody> _awaitingBody;
};

/// Forwards the contacts of the voxel objects under one body, or of one static voxel object, to their owner.
class DestructibleCollisionRelay : public Component, public ContactListener {
public:
    Ref<DestructibleObject> _owner;

    void Bind(DestructibleObject* owner) { _owner = owner; }
    void OnContactBegin(const Contact& contact) override;
};

/// The DestructibleObject on an object or the nearest above it.
namespace DestructibleResolver {
bool TryGet(const SceneObject* target, DestructibleObject*& destructibleObject);
}

/// Shows the puff of a hard contact. Kept apart, since the effect pools live in a higher layer.
void SpawnImpactSmoke(const Vec3& position, const Quat& rotation, float scale);

}  // namespace rf
