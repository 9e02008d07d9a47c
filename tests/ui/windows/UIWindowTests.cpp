/*
 * Tests windows and their registry: opening, closing, reversing and toggling, with the window's
 * own fade or with a revealer component doing the animation. Window builds one for the chosen
 * Reveal and writes its events into a journal, which Read hands over and empties, so a test sees
 * just what happened since the last read. Several tests repeat the same steps for more than one
 * Reveal, because the event order should not depend on the animation. Tiles differs in that its
 * object stays active while closed.
 */
#include <gmock/gmock.h>

#include "ui/UiFixture.h"
#include "ui/reveal/CanvasGroupRevealer.h"
#include "ui/windows/UIWindow.h"
#include "ui/windows/UIWindowRegistry.h"
#include "ui/windows/UIWindowRevealer.h"

namespace rf {
namespace {

// Fade adds no revealer, which leaves the fading to the window; Strategy does it through a
// separate component.
enum class Reveal { Fade, Strategy, Scale, Tiles };

/// A full-screen window with an image, and a journal of its events.
struct Window {
    explicit Window(UiFixture& ui, Reveal reveal = Reveal::Fade, const std::string& name = "window",
                    const std::function<void(UIWindow&)>& configure = {}) {
        SceneObject& object = ui.Add(name, {0, 0}, {960, 540}, {1920, 1080}).Owner();
        object.Add<Image>();
        if (reveal == Reveal::Strategy) object.Add<UIWindowFadeRevealer>();
        if (reveal == Reveal::Scale) object.Add<UIWindowScaleRevealer>();
        if (reveal == Reveal::Tiles) {
            object.AddWith<CanvasGroupRevealer>([](CanvasGroupRevealer& tiles) {
                tiles._revealMaterial = std::make_shared<CanvasMaterial>("UI/TileMask", "TileMask");
            });
        }
        window = &object.AddWith<UIWindow>([&](UIWindow& w) {
            if (configure) configure(w);
        });
        // Subscribed once the window has been added, so an event raised inside AddWith would be
        // missed; the one from open-on-start comes later, in the first step.
        window->OnBeforeOpen.Subscribe([this] { journal += "before "; });
        window->OnOpened.Subscribe([this] { journal += "opened "; });
        // The suffix tells whether the object had already been switched off when OnClosed was
        // raised.
        window->OnClosed.Subscribe([this] { journal += fmt::format("closed{} ", Active() ? "" : "(inactive)"); });
    }

    std::string Read() { return std::exchange(journal, {}); }
    CanvasGroup& Group() const { return *window->Owner().Get<CanvasGroup>(); }
    bool Active() const { return window->Owner().IsActiveSelf(); }

    UIWindow* window = nullptr;
    std::string journal;
};

TEST(UIWindow, OpensAndClosesWithItsEventsWhicheverWayItAnimates) {
    for (Reveal reveal : {Reveal::Fade, Reveal::Strategy, Reveal::Scale, Reveal::Tiles}) {
        SCOPED_TRACE(static_cast<int>(reveal));
        UiFixture ui;
        Window w(ui, reveal);
        ui.world.Step();
        EXPECT_EQ(w.Active(), reveal == Reveal::Tiles);
        w.window->Open();
        EXPECT_EQ(w.Read(), "before ");
        EXPECT_TRUE(w.window->IsTransitioning());
        ui.world.Run(0.6s);
        EXPECT_EQ(w.Read(), "opened ");
        EXPECT_TRUE(w.window->IsOpen());
        EXPECT_EQ(w.Group().Alpha(), 1.0f);
        EXPECT_TRUE(w.Group().interactable && w.Group().blocksRaycasts);
        // The window is already open, so this call adds no event and the next read holds just the
        // close.
        w.window->Open();
        w.window->Close();
        // Clicks are shut off as soon as the close begins, not when it ends.
        EXPECT_FALSE(w.Group().blocksRaycasts);
        ui.world.Run(0.6s);
        EXPECT_EQ(w.Read(), reveal == Reveal::Tiles ? "closed " : "closed(inactive) ");
        EXPECT_EQ(w.Group().Alpha(), 0.0f);
        w.window->Close();
        ui.world.Run(0.6s);
        EXPECT_EQ(w.Read(), "");
    }
}

TEST(UIWindow, AnOpenDuringACloseReversesItAndAToggleWhileOpeningOpensAgain) {
    UiFixture ui;
    Window w(ui);
    w.window->Open(true);
    w.Read();
    w.window->Close();
    ui.world.Run(0.1s);
    // The close is turned round before it finishes, so its closed event never comes.
    w.window->Open();
    EXPECT_TRUE(w.window->IsOpen());
    ui.world.Run(0.5s);
    EXPECT_EQ(w.Read(), "before opened ");
    w.window->Close(true);
    w.window->Open();
    w.window->Toggle();
    // An instant close is followed by one before from Open and another from Toggle. A single
    // opened comes after them, as the restarted opening is the one that finishes.
    EXPECT_EQ(w.Read(), "closed(inactive) before before ");
    ui.world.Run(0.5s);
    EXPECT_EQ(w.Read(), "opened ");
}

TEST(UIWindow, AnInstantCloseEndsTheOpeningUnderWayAndLeavesNothingToClick) {
    for (Reveal reveal : {Reveal::Fade, Reveal::Scale, Reveal::Tiles}) {
        SCOPED_TRACE(static_cast<int>(reveal));
        UiFixture ui;
        Window w(ui, reveal, "window", [](UIWindow& window) { window._deactivateOnClose = false; });
        ui.world.Step();
        w.window->Open();
        ui.world.Run(0.1s);
        w.window->Close(true);
        // Runs long enough for the interrupted opening to have finished, so one still alive would
        // show up as an opened event or a raised alpha.
        ui.world.Run(0.6s);
        EXPECT_EQ(w.Read(), "before closed ");
        EXPECT_FALSE(w.window->IsOpen());
        EXPECT_EQ(w.Group().Alpha(), 0.0f);
        EXPECT_FALSE(w.Group().blocksRaycasts);
        if (auto* tiles = w.window->Owner().Get<CanvasGroupRevealer>()) {
            EXPECT_EQ(tiles->Progress(), 0.0f);
        }

        // The window is closed already, so this Close must not start a fade that would spoil the
        // instant open after it.
        w.window->Close();
        w.window->Open(true);
        ui.world.Run(0.6s);
        EXPECT_EQ(w.Group().Alpha(), 1.0f);
        EXPECT_EQ(w.window->Owner().LocalScale(), Vec3(1.0f));
    }
}

TEST(UIWindow, OpenOnStartIsOpenInItsFirstFrameUnlessItRevealsItsTiles) {
    for (Reveal reveal : {Reveal::Fade, Reveal::Tiles}) {
        UiFixture ui;
        Window w(ui, reveal, "window", [](UIWindow& window) { window._openOnStart = true; });
        ui.world.Step();
        // The tiles need time even at the start, so after one step that window has raised before
        // but is not open yet.
        EXPECT_EQ(w.window->IsOpen(), reveal == Reveal::Fade);
        EXPECT_EQ(w.Read(), reveal == Reveal::Fade ? "before opened " : "before ");
    }
}

TEST(UIWindow, TheScaleRevealerHidesFromWhereItIsAndRevealsFromClosed) {
    UiFixture ui;
    Window w(ui, Reveal::Scale);
    w.window->Owner().SetLocalScale(Vec3(0.5f));
    w.window->Open();
    // Revealing ignores the 0.5 set above and starts at 0.88. Hiding starts from the current 1.5,
    // so one step into the close the scale is still above 1.4.
    EXPECT_FLOAT_EQ(w.window->Owner().LocalScale().x, 0.88f);
    ui.world.Run(0.4s);
    w.window->Owner().SetLocalScale(Vec3(1.5f));
    w.window->Close();
    ui.world.Step();
    EXPECT_GT(w.window->Owner().LocalScale().x, 1.4f);
}

TEST(UIWindowRegistry, KnowsWindowsByIdOrNameAndWarnsOfDuplicatesAndMissingOnes) {
    UiFixture ui;
    Window named(ui, Reveal::Fade, "Pause", [](UIWindow& w) { w._windowId = "pause"; });
    Window byName(ui, Reveal::Fade, "Settings");
    Window nameless(ui, Reveal::Fade, "");
    Window first(ui, Reveal::Fade, "About");
    Window second(ui, Reveal::Fade, "About");
    second.window->Owner().SetActive(false);
    // The windows must exist first, since the registry is read below with no step in between. The
    // inactive one is found too: it is what makes About a duplicate.
    auto& registry = SceneObject::Create("Registry").Add<UIWindowRegistry>();
    EXPECT_EQ(UIWindowRegistry::Instance(), &registry);
    EXPECT_EQ(ui.world.log.Take("[UIWindowRegistry] Duplicate window id 'About' — overwriting."), 1);
    EXPECT_EQ(registry.Get("pause"), named.window);
    EXPECT_EQ(registry.Get("Settings"), byName.window);
    // Which of the two About windows wins is left open.
    EXPECT_NE(registry.Get("About"), nullptr);
    EXPECT_EQ(registry.Get(""), nullptr);
    // Ids are case-sensitive, so settings does not find Settings.
    EXPECT_EQ(registry.Get("settings"), nullptr);
    EXPECT_EQ(ui.world.log.Take("[UIWindowRegistry] Window '"), 2);
    registry.Open("Settings", true);
    EXPECT_TRUE(byName.window->IsOpen());
    registry.Toggle("missing");
    EXPECT_EQ(ui.world.log.Take("not found"), 1);

    const Ref<SceneObject> copy = SceneObject::Create("Copy");
    copy->Add<UIWindowRegistry>();
    // The later registry removes its own object in this step, and the first stays the instance.
    ui.world.Step();
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_EQ(UIWindowRegistry::Instance(), &registry);
    registry.Owner().Destroy();
    ui.world.Step();
    EXPECT_EQ(UIWindowRegistry::Instance(), nullptr);
}

}  // namespace
}  // namespace rf
