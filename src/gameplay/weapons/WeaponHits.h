#pragma once

#include <span>
#include <string>

#include "platform/math/Rotation.h"

namespace rf {

class IDamageable;
class SceneObject;
struct RaycastHit;

/// What the firearms, the melee weapons and the bombs do alike with a struck surface.
namespace WeaponHits {

/// The first damageable on the object or above it; null for none or no object.
IDamageable* FindDamageable(const SceneObject* target);

/// Looks along a surface normal with world up; stays finite for floors and ceilings.
Quat AlongNormal(const Vec3& normal);

/// One key drawn uniformly, or empty when there are none.
const std::string* PickKey(std::span<const std::string> keys);

/// The material's impact effect, or "concrete_impact" when its key is blank.
const std::string& ImpactEffectOr(const std::string& key);

/// Whether a key holds anything but white space.
bool IsBlank(const std::string& key);

}  // namespace WeaponHits

}  // namespace rf
