/*
 * Tests the linkers that lead from one window to another and connect the HUD to input, console and
 * events. Menu wires up a main menu and its map select, and SettingsWindowRig supplies a settings
 * window with its popup. Most checks raise a button's OnClick and then look at which windows are
 * open; the HUD test presses real screen positions instead. Cursor capture, the link opener and
 * the scene registry are static state that reaches beyond a single object.
 */
#include <gmock/gmock.h>

#include "foundation/events/GameEvents.h"
#include "foundation/input/MobileInputProvider.h"
#include "platform/canvas/Links.h"
#include "platform/console/CommandConsole.h"
#include "platform/injection/Container.h"
#include "platform/input/Input.h"
#include "platform/scene/Scenes.h"
#include "ui/hud/HudLayout.h"
#include "ui/linkers/GamemodeSelectWindowLinker.h"
#include "ui/linkers/HudWindowLinker.h"
#include "ui/linkers/MenuWindowLinker.h"
#include "ui/linkers/SettingsWindowLinker.h"
#include "ui/settings/SettingsWindowFixture.h"
#include "ui/widgets/UIButton_HUD.h"

namespace rf {
namespace {

UIWindow& AddWindow(UiFixture& ui, const std::string& name) {
    return ui.Add(name, {0, 0}, {960, 540}, {400, 300}).Owner().Add<UIWindow>();
}

UIButton& AddButton(UiFixture& ui, const std::string& name) {
    // The buttons all share one position, so tests raise their events instead of tapping a point
    // that would be ambiguous.
    return ui.AddButton(name, {100, 100}, [](UIButton& b) { b._playIntroOnStart = false; });
}

/// The main menu scene without its map-select camera.
struct Menu {
    explicit Menu(UiFixture& ui) {
        menuWindow = &AddWindow(ui, "menu");
        selectWindow = &AddWindow(ui, "select");
        settingsWindow = &AddWindow(ui, "settings");
        camera = &SceneObject::Create("Menu camera");
        start = &AddButton(ui, "start");
        settings = &AddButton(ui, "settings");
        back = &AddButton(ui, "back");
        discord = &AddButton(ui, "discord");
        youtube = &AddButton(ui, "youtube");
        // The two linkers refer to each other. This one is made first, as the menu linker's setup
        // needs it, and gets its own reference back once the menu linker exists.
        select = &SceneObject::Create("Select").AddWith<GamemodeSelectWindowLinker>([&](auto& l) {
            l._window = selectWindow;
            l._backButton = back;
        });
        menu = &SceneObject::Create("Menu").AddWith<MenuWindowLinker>([&](MenuWindowLinker& l) {
            l._window = menuWindow;
            l._startButton = start;
            l._settingsButton = settings;
            // The button is assigned but its address is not, which is the case of an unconfigured
            // link tested below.
            l._discordButton = discord;
            l._youtubeButton = youtube;
            l._youtubeUrl = "https://video.example/channel";
            l._settingsWindow = settingsWindow;
            l._gamemodeSelectLinker = select;
            l._mainMenuCamera = camera;
        });
        select->_menuLinker = menu;
    }

    UIWindow* menuWindow;
    UIWindow* selectWindow;
    UIWindow* settingsWindow;
    SceneObject* camera;
    UIButton *start, *settings, *back, *discord, *youtube;
    GamemodeSelectWindowLinker* select;
    MenuWindowLinker* menu;
};

TEST(MenuWindowLinker, LeadsToTheMapSelectAndBackWithTheCamerasAndAFreeCursor) {
    UiFixture ui;
    // The cursor starts captured, so that finding it free later proves that the menu released it.
    Input::SetCursorCaptured(true);
    Menu m(ui);
    std::vector<std::string> opened;
    // The opener records each address and reports success, so that nothing leaves the test.
    Links::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    ui.world.Step();
    EXPECT_TRUE(m.menuWindow->IsOpen());
    EXPECT_TRUE(m.camera->IsActive());
    EXPECT_FALSE(Input::IsCursorCaptured());

    m.start->OnClick.Raise();
    EXPECT_FALSE(m.menuWindow->IsOpen());
    EXPECT_FALSE(m.camera->IsActiveSelf());
    EXPECT_TRUE(m.selectWindow->IsOpen());
    m.back->OnClick.Raise();
    EXPECT_FALSE(m.selectWindow->IsOpen());
    EXPECT_TRUE(m.menuWindow->IsOpen());
    EXPECT_TRUE(m.camera->IsActive());

    m.settings->OnClick.Raise();
    EXPECT_FALSE(m.menuWindow->IsOpen());
    EXPECT_TRUE(m.settingsWindow->IsOpen());

    // A link that was not configured hides its button; the other opens.
    EXPECT_FALSE(m.discord->Owner().IsActiveSelf());
    // Even an event raised on the hidden button must open nothing, so the list below holds a
    // single entry.
    m.discord->OnClick.Raise();
    m.youtube->OnClick.Raise();
    EXPECT_THAT(opened, testing::ElementsAre("https://video.example/channel"));
    // The opener refers to a local vector and is stored statically; left in place, it would refer
    // to a dead object after the test.
    Links::SetOpener(nullptr);
}

TEST(GamemodeSelectWindowLinker, AMapButtonLoadsItsSceneWhetherOrNotTheWindowIsOpen) {
    UiFixture ui;
    Menu m(ui);
    // The scene builds nothing; registering the name is enough to see which scene became active.
    Scenes::Register("Harbour", [] {});
    UIButton& map = AddButton(ui, "map");
    // The second entry has no button and must be skipped when the linker connects its maps.
    m.select->_maps = {{&map, "Harbour"}, {nullptr, "Yard"}};
    ui.world.Step();
    // The select window has not been opened here, so the map button's handler cannot depend on
    // that. The new scene is checked after another step.
    map.OnClick.Raise();
    ui.world.Step();
    EXPECT_EQ(Scenes::ActiveName(), "Harbour");
}

TEST(SettingsWindowLinker, BackAsksAboutUnappliedChangesThenOpensTheMenuOrThePauseWindow) {
    // Each pass sets just one of the two return windows and leaves the other null, and the linker
    // goes to the one it has.
    for (const bool inMenu : {true, false}) {
        SCOPED_TRACE(inMenu);
        UiFixture ui;
        SettingsWindowRig rig(ui);
        UIWindow& returnTo = AddWindow(ui, inMenu ? "menu" : "pause");
        UIButton& back = AddButton(ui, "back");
        SettingsWindowLinker& linker = rig.root->AddWith<SettingsWindowLinker>([&](SettingsWindowLinker& l) {
            l._window = rig.window;
            l._backButton = &back;
            (inMenu ? l._menuWindow : l._pauseMenuWindow) = &returnTo;
        });
        rig.Open();
        // The test sets no controller; the linker has to find it by itself.
        EXPECT_EQ(linker._controller.Get(), rig.controller);
        // One edit is enough to turn leaving into a question.
        rig.controller->_gore->SetIsOn(false);
        back.OnClick.Raise();
        ASSERT_TRUE(rig.Asking());
        // Declining keeps the settings open and must not open the other window early.
        rig.Answer(false);
        EXPECT_TRUE(rig.window->IsOpen());
        EXPECT_FALSE(returnTo.IsOpen());

        // Calls the request directly instead of raising the button; the refused question must not
        // block a new one.
        linker.RequestBack();
        rig.Answer(true);
        EXPECT_FALSE(rig.window->IsOpen());
        EXPECT_TRUE(returnTo.IsOpen());
    }
}

TEST(SettingsWindowLinker, WithNeitherWindowOnlyTheSettingsWindowCloses) {
    UiFixture ui;
    UIWindow& settings = AddWindow(ui, "settings");
    SettingsWindowLinker& linker =
        SceneObject::Create("Linker").AddWith<SettingsWindowLinker>([&](auto& l) { l._window = &settings; });
    settings.Open(true);
    // Back leaves without a question, unlike RequestBack. With both return windows null it must
    // still close its own window.
    linker.Back();
    EXPECT_FALSE(settings.IsOpen());
}

TEST(HudWindowLinker, FeedsTheTouchProviderAndShowsTheFlyModeOnItsButton) {
    UiFixture ui;
    MobileInputProvider& input = SceneObject::Create("Input").Add<MobileInputProvider>();
    CommandConsole& console = SceneObject::Create("Console").Add<CommandConsole>();
    // The HUD as the game's scenes build it, with its own buttons and icons.
    const Hud hud = BuildHud(ui.canvas->Owner(), &input);
    HudWindowLinker& linker = *hud.linker;
    Container container;
    container.BindSingle<EventBus>();
    container.BindInstance(&input);
    container.BindInstance(&console);
    // The injection comes before the first step, so the linker has its bus, provider and console
    // when it starts.
    linker.Inject(container);
    ui.world.Step();
    // Takes the position from the laid-out rectangle, so the test follows the HUD when its layout
    // changes. It needs the step above, as the rectangle has to be laid out first.
    const auto centre = [](const UIButton_HUD* button) {
        return button->Owner().Get<RectTransform>()->ScreenRect().Center();
    };

    const Vec2 fire = centre(linker._fireRButton);
    ui.Press(0, fire);
    EXPECT_TRUE(input.IsFireHeld());
    ui.Lift(0, fire);
    EXPECT_FALSE(input.IsFireHeld());
    ui.Tap(centre(linker._consoleButton));
    EXPECT_TRUE(console.IsOpen());

    EventBus& bus = *container.Resolve<EventBus>();
    const UIButton_HUD* const fly = linker._noclipButton;
    ASSERT_NE(fly->_icon.Get(), nullptr);
    const Color active = fly->_activeIconColor;
    // True is repeated before the string so that the string starts from a lit icon and has to
    // switch it off: an empty payload or one of the wrong type counts as false.
    const std::pair<EventPayload, bool> payloads[] = {
        {true, true}, {EventPayload(), false}, {true, true}, {std::string("yes"), false}, {false, false}};
    for (const auto& [payload, shown] : payloads) {
        bus.Emit(GameEvents::OnNoclipChanged, payload);
        EXPECT_EQ(fly->_icon->Colour() == active, shown);
    }
    // The last payload left the icon unlit, so a true event that still got through would show.
    linker.SetEnabled(false);
    bus.Emit(GameEvents::OnNoclipChanged, true);
    EXPECT_NE(fly->_icon->Colour(), active);
}

}  // namespace
}  // namespace rf
