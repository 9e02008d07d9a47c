#pragma once

#include <memory>
#include <string>

namespace rf {

/// How two materials' values make the pair's. Where the two differ, the first in this order wins:
/// Maximum, Multiply, Minimum, Average.
enum class Combine : uint8_t { Average, Minimum, Multiply, Maximum };

/// Friction and bounce of a surface. Colliders share one through a pointer, so a change reaches live contacts.
struct PhysicMaterial {
    std::string name;
    float dynamicFriction = 0.6f;  ///< While sliding.
    float staticFriction = 0.6f;   ///< While at rest against the other surface.
    float bounciness = 0.0f;       ///< 0 stops dead, 1 bounces back at full speed.
    Combine frictionCombine = Combine::Average;
    Combine bounceCombine = Combine::Average;

    static std::shared_ptr<PhysicMaterial> Make(std::string name, float dynamicFriction, float staticFriction,
                                                Combine frictionCombine = Combine::Average) {
        auto material = std::make_shared<PhysicMaterial>();
        material->name = std::move(name);
        material->dynamicFriction = dynamicFriction;
        material->staticFriction = staticFriction;
        material->frictionCombine = frictionCombine;
        return material;
    }
};

using PhysicMaterialPtr = std::shared_ptr<PhysicMaterial>;

/// The value of a pair: the stronger of the two modes decides.
float CombineValues(float a, Combine modeA, float b, Combine modeB);

}  // namespace rf
