/*
 * Small lookups shared by weapon code: whom a hit damages, how an effect is turned and which key
 * is played.
 */
#include "gameplay/weapons/WeaponHits.h"

#include <algorithm>
#include <cctype>

#include "foundation/interaction/IDamageable.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"

namespace rf::WeaponHits {

IDamageable* FindDamageable(const SceneObject* target) {
    return target ? target->GetInParent<IDamageable>() : nullptr;
}

Quat AlongNormal(const Vec3& normal) {
    return LookRotation(normal, axis::up);
}

const std::string* PickKey(std::span<const std::string> keys) {
    if (keys.empty()) return nullptr;
    // The index relies on Range leaving out its upper bound: three keys give 0, 1 or 2. The
    // pointer refers into the caller's storage.
    return &keys[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(keys.size())))];
}

bool IsBlank(const std::string& key) {
    // An empty key counts as blank, since all_of holds for no characters. The unsigned char
    // matters because isspace is undefined for negative values.
    return std::ranges::all_of(key, [](unsigned char c) { return std::isspace(c) != 0; });
}

const std::string& ImpactEffectOr(const std::string& key) {
    // Static because a reference to it is returned; in the other case the caller's own key comes
    // back and must outlive the result.
    static const std::string fallback = "concrete_impact";
    return IsBlank(key) ? fallback : key;
}

}  // namespace rf::WeaponHits
