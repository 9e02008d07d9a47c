#include <gmock/gmock.h>

#include "foundation/events/GameEvents.h"
#include "foundation/state/GameState.h"
#include "foundation/state/PauseMenuManager.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/core/Time.h"
#include "platform/injection/Container.h"
#include "platform/input/Input.h"
#include "platform/scene/Scenes.h"
#include "support/TestWorld.h"
#include "ui/linkers/SettingsWindowLinker.h"
#include "ui/windows/UIWindow.h"

namespace rf {
namespace {

struct Binder : Installer {
    Ref<GameState> state;
    EventBus* bus = nullptr;
    void InstallBindings(Container& container) override {
        container.BindInstance<GameState>(state);
        container.BindInstance<EventBus>(bus);
    }
};

/// Stands for the spawner: while shown, Escape cancels it.
struct PreviewStandIn : Component {
    EventBus* bus = nullptr;
    bool shown = false;

    void Show() {
        shown = true;
        bus->Emit(GameEvents::OnPlacementPreviewChanged, true);
    }

    void OnUpdate() override {
        // The flag is cleared before the event goes out, so one press ends the preview once, and
        // later presses do nothing until Show is called again.
        if (!shown || !Input::KeyDown(Key::Escape)) return;
        shown = false;
        bus->Emit(GameEvents::OnPlacementPreviewChanged, false);
    }
};

UIWindow& AddWindow(SceneObject& canvas, const char* name) {
    SceneObject& object = canvas.AddChild(name);
    object.Add<RectTransform>().Stretch();
    object.Add<Image>();
    return object.Add<UIWindow>();
}

/// A game scene with the game state, a pause window, a settings window and, when asked, the settings linker.
struct PausedScene {
    explicit PausedScene(bool withLinker = false) {
        // GoToMainMenu loads a scene by this name, so it has to be registered before a test can
        // follow it there.
        Scenes::Register("MainMenu", [] { SceneObject::Create("Menu"); });
        world.LoadScene([this, withLinker] {
            SceneObject& root = SceneObject::Create("Scene");
            state = &root.Add<GameState>();
            Binder& binder = root.Add<Binder>();
            binder.state = state;
            binder.bus = &bus;
            // Added ahead of the manager so that it also updates ahead of it. The preview test
            // relies on this order, so keep it when adding components.
            preview = &root.Add<PreviewStandIn>();
            preview->bus = &bus;
            SceneObject& canvas = SceneObject::Create("Canvas");
            canvas.Add<Canvas>();
            pause = &AddWindow(canvas, "Pause");
            settings = &AddWindow(canvas, "Settings");
            manager = &root.AddWith<PauseMenuManager>([&](PauseMenuManager& m) {
                m._pauseWindow = pause;
                m._settingsWindow = settings;
                if (withLinker) {
                    m._settingsLinker = &settings->Owner().AddWith<SettingsWindowLinker>([&](SettingsWindowLinker& l) {
                        l._window = settings;
                        l._pauseMenuWindow = pause;
                    });
                }
            });
        });
        world.Step();
    }

    // Press and release go into separate frames, so that each call is a complete key stroke and
    // the next call counts as a new press.
    void Escape() {
        Input::Post(KeyEvent{Key::Escape, true});
        world.Step();
        Input::Post(KeyEvent{Key::Escape, false});
        world.Step();
    }

    // True while at least one of the three locks is held, so a false result proves that all are
    // released. It can't prove that all are held; the pausing test asks for each one itself.
    bool Locked() const { return state->IsUIMode() || state->IsGameInputBlocked() || state->IsMovementBlocked(); }

    TestWorld world;
    EventBus bus;
    Ref<GameState> state;
    Ref<UIWindow> pause;
    Ref<UIWindow> settings;
    Ref<PauseMenuManager> manager;
    Ref<PreviewStandIn> preview;
};

TEST(PauseMenuManager, PausingTwiceTakesOneSetOfLocksAndLeavesTheTimeScaleAlone) {
    PausedScene scene;
    std::string events;
    scene.manager->OnPaused.Subscribe([&] { events += "paused "; });
    scene.manager->OnResumed.Subscribe([&] { events += "resumed "; });
    scene.manager->Pause();
    // Were a second set of locks taken here, the first set's tokens would be lost and Locked would
    // stay true after resuming. The event string shows in the same way that the repeated calls
    // announce nothing.
    scene.manager->Pause();
    EXPECT_TRUE(scene.state->IsUIMode() && scene.state->IsGameInputBlocked() && scene.state->IsMovementBlocked());
    scene.world.Run(0.5s);
    EXPECT_TRUE(scene.pause->IsOpen());
    EXPECT_EQ(Time::Scale(), 1.0f);
    scene.manager->Resume();
    scene.manager->Resume();
    EXPECT_FALSE(scene.Locked());
    EXPECT_EQ(events, "paused resumed ");
    scene.world.Run(0.5s);
    EXPECT_FALSE(scene.pause->IsOpen());
}

TEST(PauseMenuManager, EscapeTogglesAndLeadsBackOutOfTheSettingsWindow) {
    // The way back from the settings to the pause window has to work both with the linker and
    // without it, so the whole walk runs twice.
    for (bool withLinker : {false, true}) {
        SCOPED_TRACE(withLinker);
        PausedScene scene(withLinker);
        scene.Escape();
        EXPECT_TRUE(scene.manager->IsPaused());
        scene.manager->OpenSettings();
        EXPECT_TRUE(scene.settings->IsOpen());
        EXPECT_FALSE(scene.pause->IsOpen());
        scene.Escape();
        EXPECT_TRUE(scene.manager->IsPaused());
        EXPECT_FALSE(scene.settings->IsOpen());
        EXPECT_TRUE(scene.pause->IsOpen());
        scene.Escape();
        EXPECT_FALSE(scene.manager->IsPaused());
        EXPECT_FALSE(scene.Locked());
    }
}

TEST(PauseMenuManager, EscapeDuringAPlacementPreviewOnlyCancelsIt) {
    PausedScene scene;
    // Updated before the manager, the preview ends in the very frame of the press.
    scene.preview->Show();
    // The preview has already reported its end by the time the manager updates in this frame. The
    // manager must still treat the press as used up, or cancelling would open the pause menu.
    scene.Escape();
    EXPECT_FALSE(scene.preview->shown);
    EXPECT_FALSE(scene.manager->IsPaused());
    // Updated after it, the preview is still up when the manager reads the press.
    scene.bus.Emit(GameEvents::OnPlacementPreviewChanged, true);
    scene.Escape();
    EXPECT_FALSE(scene.manager->IsPaused());
    scene.bus.Emit(GameEvents::OnPlacementPreviewChanged, false);
    scene.Escape();
    EXPECT_TRUE(scene.manager->IsPaused()) << "once it is gone";
}

TEST(PauseMenuManager, TheMainMenuReleasesTheLocksAndClosesTheWindowsBeforeTheLoad) {
    PausedScene scene;
    scene.manager->Pause();
    scene.manager->OpenSettings();
    scene.manager->GoToMainMenu();
    // Checked before the next step, while the old scene is still the active one: the locks are
    // gone and the settings window is already closing when the call returns.
    EXPECT_FALSE(scene.Locked());
    EXPECT_TRUE(scene.settings->IsTransitioning());
    scene.world.Step();
    EXPECT_EQ(Scenes::ActiveName(), "MainMenu");
}

}  // namespace
}  // namespace rf
