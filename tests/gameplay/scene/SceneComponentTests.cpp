#include "gameplay/player/PlayerFixture.h"
#include "gameplay/scene/DeadZoneTrigger.h"
#include "gameplay/scene/KinematicRotator.h"
#include "platform/physics/Collider.h"

namespace rf {
namespace {

TEST(KinematicRotator, TurnsAtItsRateAboutItsOwnAxis) {
    for (const auto& [axis, turned] : {std::pair{axis::up, 90.0f}, {Vec3(), 0.0f}}) {
        TestWorld world;
        world.frameTime = 0.02s;
        SceneObject& platform = SceneObject::Create("Platform");
        platform.SetRotation(Euler(0.0f, 0.0f, 30.0f));
        platform.Add<BoxCollider>();
        Rigidbody& body = platform.Add<Rigidbody>();
        platform.AddWith<KinematicRotator>([&](KinematicRotator& rotator) {
            rotator.rb = &body;
            rotator.axis = axis;
        });
        EXPECT_TRUE(body.IsKinematic());
        const Quat start = body.Rotation();
        world.Run(0.5s);
        EXPECT_NEAR(Angle(start, body.Rotation()), turned * 0.5f, 0.01f);
        EXPECT_NEAR(Angle(start * axis::up, body.Rotation() * axis::up), 0.0f, 0.01f) << "its own up stays put";
    }
}

TEST(DeadZoneTrigger, APlayerFallingInIsPutBackAtTheStartStillFalling) {
    PlayerWorld player;
    player.Step();
    const Vec3 start = player.Find("DeadZone").Get<DeadZoneTrigger>()->StartPosition();
    EXPECT_EQ(start, Vec3());
    player.movement->Teleport({30.0f, 0.0f, 0.0f});
    player.world.log.Take("Player teleported to");
    ASSERT_TRUE(
        player.world.RunUntil([&] { return player.Position().y > -1.0f && player.Body().Velocity().y < -5.0f; }, 4s));
    EXPECT_LT(Distance(player.Position(), start), 0.5f);
}

}  // namespace
}  // namespace rf
