#include "FigureWorld.h"
#include "gameplay/characters/NpcRagdollController.h"
#include "gameplay/characters/RagdollController.h"

namespace rf {
namespace {

TEST(Figures, EachStandsStillForAMinute) {
    for (const char* name : {"npc", "ragdoll"}) {
        SCOPED_TRACE(name);
        FigureWorld world;
        SceneObject& figure = world.AddFigure(name);
        SceneObject& head = FigureWorld::Part(figure, "Head");
        const Vec3 start = head.Position();
        const Vec3 rootStart = figure.Position();
        float worstHeight = 0.0f, worstDrift = 0.0f;
        for (int second = 0; second < 60; ++second) {
            world.Run(1s);
            worstHeight = std::max(worstHeight, std::abs(head.Position().y - start.y));
            const Vec3 drift = figure.Position() - rootStart;
            worstDrift = std::max(worstDrift, std::hypot(drift.x, drift.z));
        }
        EXPECT_LT(worstHeight, 0.1f);
        EXPECT_LT(worstDrift, 0.5f);
        float worstSpeed = 0.0f;
        for (int frame = 0; frame < 50; ++frame) {
            world.Step();
            worstSpeed = std::max(worstSpeed, Length(FigureWorld::BodyOf(figure, "Head").Velocity()));
        }
        EXPECT_LT(worstSpeed, 0.05f) << "trembles";
    }
}

}  // namespace
}  // namespace rf
