#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/Yard.h"
#include "gameplay/scene/HitEffect.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

TEST(Yard, TheRangeTargetsAndTheRotatorAnswerAHitWithAnEffectAndASoundOfTheLibraries) {
    TestWorld world;
    RegisterContent();
    world.LoadScene(BuildYard);
    world.Step(3);
    int targets = 0, rotators = 0;
    for (HitEffect* const effect : SceneObject::FindAll<HitEffect>()) {
        SceneObject& object = effect->Owner();
        targets += object.name == "Range target" ? 1 : 0;
        rotators += object.name == "Rotator" ? 1 : 0;
        // A shot deals its damage to the first damageable above the struck collider.
        EXPECT_EQ(dynamic_cast<HitEffect*>(object.Get<IDamageable>()), effect) << object.name;
        effect->OnDamaged({.damage = 10, .hitPoint = object.Position(), .hitNormal = axis::up});
        world.Step();
    }
    EXPECT_GE(targets, 1);
    EXPECT_EQ(rotators, 1);
    EXPECT_EQ(world.log.Take("Key not found"), 0) << "each key is one of the libraries'";
}

}  // namespace
}  // namespace rf
