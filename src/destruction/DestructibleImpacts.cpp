#include <algorithm>
#include <array>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfCaller.h"
#include "destruction/DestructibleObject.h"
#include "platform/core/Time.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

// Contacts that are hard enough become cuts: of the static destructible that a piece strikes, or of the piece itself.
namespace rf {
namespace {

Vec3 AveragePoint(const Contact& contact) {
    Vec3 sum(0.0f);
    for (const ContactPoint& point : contact.points) sum += point.point;
    return sum / static_cast<float>(contact.points.size());
}

/// The voxel object that a collider serves, through its holder, else one that the body carries.
BoxObj* VoxelObjectOf(const Collider* collider, const Rigidbody& body) {
    BoxObj* box = nullptr;
    if (collider && KerfCaller::IsBoxObj(&collider->Owner(), box) && box) return box;
    return body.Owner().GetInChildren<BoxObj>(Inactive::Include);
}

}  // namespace

const DestructionSettings& DestructibleObject::Settings() const {
    return _settingsOverride ? *_settingsOverride : *DestructionSettings::Global();
}

void DestructibleObject::HandleImpact(const Contact& contact) {
    const DestructionSettings& settings = Settings();
    if (!_impactDestructionEnabled || Time::Now() - _lastImpactTime < settings.impactCooldown) return;
    const Collider* const other = contact.otherCollider.Get();
    if (other && !settings.impactLayers.Contains(other->Owner().Layer())) return;
    // Contacts begin with points; one without has neither a place to cut nor a normal to turn the smoke to.
    if (contact.points.empty()) return;
    const float impulse = Length(contact.impulse);
    if (impulse >= settings.smokeVfxMinImpulse) ShowSmoke(contact, impulse);
    if (impulse < _toughness) return;

    const Vec3 centre = AveragePoint(contact);
    float radius = ImpactRadius(settings, impulse - _toughness, other, contact.points.front().normal);
    // The cut may pool the struck collider and park its body, so take the body first.
    const Ref<Rigidbody> ownBody = contact.body;
    if (const Rigidbody* const otherBody = contact.otherBody.Get(); !otherBody) {
        DestructibleObject* struck = nullptr;
        if (!other || !DestructibleResolver::TryGet(&other->Owner(), struck)) return;
        _lastImpactTime = Time::Now();
        Destruct(&other->Owner(), centre, radius, Vec3(0.0f));
    } else {
        const BoxObj* const otherBox = VoxelObjectOf(other, *otherBody);
        if (Contains(otherBox)) return;
        if (otherBox && Registry().contains(otherBox->Id())) radius *= settings.aggressorDamageRatio;
        if (radius < settings.minImpactRadius) return;
        _lastImpactTime = Time::Now();
        Destruct(centre, radius, Vec3(0.0f));
    }
    RetainPenetration(ownBody.Get(), contact.impulse);
}

float DestructibleObject::ImpactRadius(const DestructionSettings& settings, float excess, const Collider* other,
                                       const Vec3& normal) {
    const float crossSection = ContactCrossSection(other, normal);
    const float grown = std::min(settings.impulseToRadius * excess, crossSection);
    return std::min(settings.maxImpactRadius, grown + crossSection * settings.sizeContribution);
}

float DestructibleObject::ContactCrossSection(const Collider* collider, const Vec3& normal) {
    if (!collider) return 0.5f;
    const Vec3 half = collider->WorldBounds().Extents();
    const Vec3 n = Normalized(normal);
    std::array<float, 3> across{half.x * (1 - std::abs(n.x)), half.y * (1 - std::abs(n.y)),
                                half.z * (1 - std::abs(n.z))};
    std::ranges::sort(across);
    return (across[2] + across[1]) * 0.5f;
}

void DestructibleObject::ShowSmoke(const Contact& contact, float impulse) const {
    const DestructionSettings& settings = Settings();
    // The lower bound wins when the two cross.
    const float scale = std::max(settings.smokeVfxMinScale,
                                 std::min(impulse / settings.smokeVfxReferenceImpulse, settings.smokeVfxMaxScale));
    SpawnImpactSmoke(AveragePoint(contact), FromToRotation(axis::up, contact.points.front().normal), scale);
}

void DestructibleObject::RetainPenetration(Rigidbody* body, const Vec3& impulse) const {
    const float retain = Settings().penetrationRetain;
    if (retain <= 0 || !body || body->IsKinematic() || body->Mass() <= 0) return;
    body->SetVelocity((body->Velocity() - impulse / body->Mass()) * retain);
}

void DestructibleCollisionRelay::OnContactBegin(const Contact& contact) {
    DestructibleObject* const owner = _owner.Get();
    if (!owner) return;
    // A recycled body may carry a relay of its earlier life: only pieces that the owner holds speak to it.
    BoxObj* box = nullptr;
    const Collider* const own = contact.collider.Get();
    if (own && KerfCaller::IsBoxObj(&own->Owner(), box) && box && !owner->Contains(box)) return;
    owner->HandleImpact(contact);
}

}  // namespace rf
