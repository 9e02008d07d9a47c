/*
 * Steps a world with a game state and a console frame by frame and asks the soak checks for a
 * failure after each frame. The tests write log lines or hold locks, run a stretch of time and
 * read the first failure back as text; nullopt means that the stretch passed.
 */
#include "app/SoakChecks.h"
#include "foundation/state/GameState.h"
#include "platform/console/CommandConsole.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

struct SoakChecksTest : testing::Test {
    SoakChecksTest() {
        world.LoadScene([this] {
            SceneObject& root = SceneObject::Create("Scene");
            state = &root.Add<GameState>();
            console = &root.Add<CommandConsole>();
        });
    }

    /// Steps the world and the checks together, and gives the first failure.
    std::optional<std::string> Run(TestWorld::Seconds duration) {
        // Dividing two durations gives a bare number of frames. A fraction rounds up: at 2.5 the
        // loop still runs frames 0, 1 and 2.
        for (int frame = 0; frame < duration / world.frameTime; ++frame) {
            world.Step();
            if (auto failure = checks.AfterFrame()) return failure;
        }
        return std::nullopt;
    }

    TestWorld world;
    Ref<GameState> state;
    Ref<CommandConsole> console;
    SoakChecks checks;
};

TEST_F(SoakChecksTest, AnErrorLineFailsTheRunAndIsNamed) {
    EXPECT_EQ(Run(1s), std::nullopt);
    Log::Warning("a warning is no failure");
    EXPECT_EQ(Run(1s), std::nullopt);
    Log::Error("[Somewhere] it broke");
    EXPECT_EQ(world.log.Take("it broke"), 1);
    EXPECT_THAT(Run(1s), testing::Optional(testing::HasSubstr("[Somewhere] it broke")));
}

TEST_F(SoakChecksTest, ALockIsStuckOnlyWhenNothingOpenHoldsItForLong) {
    LockToken movement = state->LockMovement();
    LockToken ui = state->LockUI();
    console->Open();
    EXPECT_EQ(Run(10s), std::nullopt) << "the open console may hold locks as long as it likes";
    console->Close();
    // The time limit counts from the close: 4 s pass and the next 2 s must fail, so it lies
    // between 4 and 6 s. Had the 10 s under the open console counted, this run would fail already.
    EXPECT_EQ(Run(4s), std::nullopt) << "a window that closes with an animation holds them a little longer";
    EXPECT_THAT(Run(2s), testing::Optional(testing::HasSubstr("UI, movement")));
    state->UnlockMovement(movement);
    state->UnlockUI(ui);
    EXPECT_EQ(HeldLocks(), "");
}

}  // namespace
}  // namespace rf
