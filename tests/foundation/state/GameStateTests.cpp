/*
 * Checks how lock tokens in GameState drive its mode queries and the player's camera look. The
 * fixture loads a scene in which one component binds the SceneReferences and another records each
 * look switch. The tests assign that recorder to PlayerCameraLook before or after the first step,
 * take and release locks, then compare the queries and the recorded sequence.
 */
#include "foundation/state/GameState.h"
#include "platform/injection/Container.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// Counts the switches of camera look.
struct FakeMovement : Component, ICameraLookSwitch {
    std::vector<bool> calls;
    void SetCameraEnabled(bool enabled) override { calls.push_back(enabled); }
};

struct Binder : Installer {
    Ref<SceneReferences> references;
    void InstallBindings(Container& container) override { container.BindInstance<SceneReferences>(references); }
};

struct GameStateTest : testing::Test {
    GameStateTest() {
        world.LoadScene([this] {
            SceneObject& root = SceneObject::Create("Scene");
            references = &root.Add<SceneReferences>();
            root.Add<Binder>().references = references;
            state = &root.Add<GameState>();
            movement = &SceneObject::Create("Player").Add<FakeMovement>();
        });
    }

    TestWorld world;
    Ref<SceneReferences> references;
    Ref<GameState> state;
    Ref<FakeMovement> movement;
};

TEST_F(GameStateTest, CameraLookFollowsTheFirstAndLastUILock) {
    references->PlayerCameraLook = movement.Get();
    world.Step();
    EXPECT_EQ(movement->calls, std::vector{true});

    LockToken first = state->LockUI();
    LockToken second = state->LockUI();
    // The second token still holds UI mode, so no switch is recorded here. Unlocking also clears
    // the variable passed in, which makes the repeated call below harmless.
    state->UnlockUI(first);
    EXPECT_TRUE(state->IsUIMode());
    EXPECT_FALSE(first);
    state->UnlockUI(first);
    state->UnlockUI(second);
    EXPECT_FALSE(state->IsUIMode());
    EXPECT_EQ(movement->calls, (std::vector{true, false, true}));
}

TEST_F(GameStateTest, EachKindIsBlockedWhileAnyOfItsTokensIsHeld) {
    LockToken input = state->LockGameInput();
    EXPECT_TRUE(state->IsGameInputBlocked() && state->IsInteractionBlocked());
    EXPECT_FALSE(state->IsMovementBlocked() || state->IsUIMode());
    LockToken interaction = state->LockInteraction();
    state->UnlockGameInput(input);
    EXPECT_TRUE(state->IsInteractionBlocked());
    state->UnlockInteraction(interaction);
    LockToken movement = state->LockMovement();
    // Unlocking clears only the variable it is given, so this copy still names the released lock.
    LockToken stale = movement;
    state->UnlockMovement(movement);
    LockToken another = state->LockMovement();
    state->UnlockMovement(stale);
    EXPECT_TRUE(state->IsMovementBlocked()) << "a released token must not release a newer lock";
    EXPECT_FALSE(state->IsInteractionBlocked());
    state->UnlockMovement(another);
}

TEST_F(GameStateTest, ALockTakenBeforeThePlayerIsInjectedLeavesLookAlone) {
    world.Step();
    LockToken token = state->LockUI();
    references->PlayerCameraLook = movement.Get();
    // The look is known by now, but this is not the first lock, so nothing is switched off. Only
    // the last release records a call.
    LockToken second = state->LockUI();
    EXPECT_TRUE(movement->calls.empty());
    state->UnlockUI(second);
    state->UnlockUI(token);
    EXPECT_EQ(movement->calls, std::vector{true});
}

}  // namespace
}  // namespace rf
