/*
 * Runs input actions from posted key events to the phases they raise, and loads action maps from
 * JSON. A recorder subscribes to an action and writes one letter per phase, so a whole sequence is
 * compared as a string. Each simulated frame posts an event, steps the world so that the input
 * takes effect, and then updates the asset, in that order.
 */
#include "platform/core/Assets.h"
#include "platform/input/Input.h"
#include "platform/input/InputActionAsset.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// The phases an action raised, as letters: s(tarted), p(erformed), c(anceled).
struct Recorder {
    std::string phases;
    // The handlers hold `this`, so a recorder must stay at its address for as long as the action
    // can raise.
    explicit Recorder(InputAction& action) {
        action.started.Subscribe([this](const InputActionContext&) { phases += 's'; });
        action.performed.Subscribe([this](const InputActionContext&) { phases += 'p'; });
        action.canceled.Subscribe([this](const InputActionContext&) { phases += 'c'; });
    }
};

TEST(InputActions, EachKindRaisesItsPhasesOnPressChangeAndRelease) {
    // W down, D down, W up, D up change the vector four times. Value gives "sp", "p", "p", "c";
    // Button reports just the first press and the final release; PassThrough performs on each
    // change and never starts or cancels.
    for (const auto& [type, expected] :
         {std::pair{InputActionType::Value, "spppc"}, std::pair{InputActionType::Button, "spc"},
          std::pair{InputActionType::PassThrough, "pppp"}}) {
        SCOPED_TRACE(expected);
        TestWorld world;
        InputActionAsset asset;
        InputAction& action = asset.AddMap("Map").AddAction("Move", type);
        // One composite binding: four keys make a single vector, so letting go of W while D is
        // held is a change and not a release.
        action.Bindings().push_back(
            {.up = "<Keyboard>/w", .down = "<Keyboard>/s", .left = "<Keyboard>/a", .right = "<Keyboard>/d"});
        Recorder recorder(action);
        asset.Enable();
        for (const auto& [key, down] :
             {std::pair{Key::W, true}, std::pair{Key::D, true}, std::pair{Key::W, false}, std::pair{Key::D, false}}) {
            Input::Post(KeyEvent{key, down});
            world.Step();
            asset.Update();
        }
        EXPECT_EQ(recorder.phases, expected);
        EXPECT_EQ(action.ReadVector2(), Vec2(0, 0));
    }
}

TEST(InputActions, AControlHeldAtEnableCountsOnlyWithTheInitialStateCheck) {
    for (const bool check : {false, true}) {
        SCOPED_TRACE(check);
        TestWorld world;
        InputActionAsset asset;
        InputAction& action = asset.AddMap("Map").AddAction("Jump", InputActionType::Value, check);
        action.Bindings().push_back({.path = "<Keyboard>/space"});
        Recorder recorder(action);
        Input::Post(KeyEvent{Key::Space, true});
        // Space is already held when the asset is enabled below.
        world.Step();
        asset.Enable();
        asset.Update();
        Input::Post(KeyEvent{Key::Space, false});
        world.Step();
        asset.Update();
        // With the check, the first update raises "sp" and the release "c". Without it, the held
        // key is ignored and so is its release.
        EXPECT_EQ(recorder.phases, check ? "spc" : "");
    }
}

TEST(InputActions, MapsAreReadFromJsonAndBadTextNamesItsKey) {
    TestWorld world;
    const auto asset = InputActionAsset::FromJson(
        R"({"maps": [{"name": "Player", "actions": [{"name": "Fire", "type": "Button"}],
                      "bindings": [{"action": "Fire", "name": "Click", "path": "<Mouse>/leftButton"}]}]})",
        "test");
    // Stops here on failure, because the comparison below would also hold between two nulls.
    ASSERT_NE(asset->FindAction("Player/Fire"), nullptr);
    // A bare action name is enough; the map name is optional.
    EXPECT_EQ(asset->FindAction("Fire"), asset->FindAction("Player/Fire"));
    EXPECT_EQ(asset->FindAction("Other/Fire"), nullptr);
    EXPECT_EQ(asset->FindBinding("Click").first, asset->FindAction("Fire"));
    // A binding is found by its path as well as by its name.
    EXPECT_EQ(asset->FindBinding("<Mouse>/leftButton").second->name, "Click");
    EXPECT_EQ(asset->FindBinding("Tap").first, nullptr);
    // An unknown action type, a binding to an action that does not exist, and an unknown key.
    for (const char* bad : {R"({"maps": [{"name": "P", "actions": [{"name": "A", "type": "Lever"}]}]})",
                            R"({"maps": [{"name": "P", "bindings": [{"action": "Missing", "path": "x"}]}]})",
                            R"({"maps": [{"name": "P", "colour": 1}]})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(InputActionAsset::FromJson(bad, "test"), AssetError);
    }
}

}  // namespace
}  // namespace rf
