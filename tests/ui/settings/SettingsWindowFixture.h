/*
 * Builds a settings window inside a UiFixture scene, together with a settings service, an applier
 * that records what it is handed, and an optional popup. The rig's constructor creates the service
 * and the applier first, then the window with its buttons and scroll view, and last the
 * controller, whose fields are filled by small helpers that each create one control under the
 * scroll view. A test then makes some settings current, opens the window, works the controls or
 * answers the popup, and reads the outcome through the rig's public pointers.
 */
#pragma once

#include "foundation/settings/SettingsApplier.h"
#include "foundation/settings/SettingsService.h"
#include "ui/settings/SettingsWindowController.h"
#include "ui/settings/SettingsWindowOptions.h"
#include "ui/widgets/UIButton.h"
#include "ui/windows/PopupFixture.h"

namespace rf {

/// Remembers every settings record that reached it.
class RecordingApplier : public SettingsApplier {
public:
    // Each call appends a copy, so an entry keeps the values of its own call even if the service's
    // record changes later, and the order of entries is the order of calls.
    void OnSettingsApplied(const SettingsData& settings) override { seen.push_back(settings); }
    std::vector<SettingsData> seen;
};

/// The settings service, an applier, and a settings window with every control, offering what the game's window
/// offers; the popup lies over it.
struct SettingsWindowRig {
    // The fixture is kept by reference and must outlive the rig.
    explicit SettingsWindowRig(UiFixture& ui, bool withPopup = true) : ui(ui) {
        service = &SceneObject::Create("Settings").Add<SettingsService>();
        applier = &SceneObject::Create("Applier").Add<RecordingApplier>();
        root = &ui.Add("Settings window", {0, 0}, {960, 540}, {1400, 900}).Owner();
        root->Add<Image>();
        window = &root->Add<UIWindow>();
        // The entrance is switched off because a button waiting for it is transparent and blocks
        // no raycasts, so an early tap would miss it.
        apply = &ui.AddButton(
            "apply", {-300, -400}, [](UIButton& b) { b._playIntroOnStart = false; }, root);
        reset = &ui.AddButton(
            "reset", {300, -400}, [](UIButton& b) { b._playIntroOnStart = false; }, root);
        changes = &ui.Add("changes", {0.5f, 0.5f}, {0, 400}, {300, 40}, root).Owner().Add<Label>();
        scroll = &ui.Add("page", {0.5f, 0.5f}, {}, {1200, 700}, root).Owner().Add<ScrollView>();

        namespace o = SettingsWindowOptions;
        // The callback reads members set above it, and the Toggle, Selector and Slider helpers
        // dereference `scroll`, so the scroll view and the buttons have to exist before the
        // controller is added.
        controller = &root->AddWith<SettingsWindowController>([&](SettingsWindowController& c) {
            c._window = window;
            c._tabScrollViews = {scroll};
            c._applyButton = apply;
            c._resetButton = reset;
            c._changesLabel = changes;
            c._windowCanvasGroup = root->Get<CanvasGroup>();
            c._gore = Toggle("gore");
            c._voxelDestruction = Toggle("voxelDestruction");
            c._asyncDestruction = Toggle("asyncDestruction");
            c._graphicsPreset = Selector("graphicsPreset", o::graphicsPreset);
            c._fpsLimit = Selector("fpsLimit", o::fpsLimit);
            c._statsDisplay = Toggle("statsDisplay");
            c._renderScale = Selector("renderScale", o::renderScale);
            c._shadowQuality = Selector("shadowQuality", o::shadowQuality);
            // The last argument gives the slider a CanvasGroup of its own. The three distance
            // sliders ask for it, while the volumes and the camera sensitivity do not.
            c._shadowDistance = Slider("shadowDistance", o::shadowDistance, true);
            c._debrisShadows = Toggle("debrisShadows");
            c._fog = Toggle("fog");
            c._bloom = Toggle("bloom");
            c._vignette = Toggle("vignette");
            c._colorCorrection = Toggle("colorCorrection");
            c._antiAliasing = Selector("antiAliasing", o::antiAliasing);
            c._renderDistance = Slider("renderDistance", o::renderDistance, true);
            c._grassDistance = Slider("grassDistance", o::grassDistance, true);
            c._waterQuality = Selector("waterQuality", o::waterQuality);
            c._masterVolume = Slider("masterVolume", o::volume);
            c._musicVolume = Slider("musicVolume", o::volume);
            c._sfxVolume = Slider("sfxVolume", o::volume);
            c._ambientVolume = Slider("ambientVolume", o::volume);
            c._uiVolume = Slider("uiVolume", o::volume);
            c._cameraSensitivity = Slider("cameraSensitivity", o::cameraSensitivity);
            c._colorblindMode = Selector("colorblindMode", o::colorblindMode);
        });
        // Without a popup the optional stays empty, and Asking() then reports false whatever the
        // window does.
        if (withPopup) popup.emplace(ui);
        ui.world.Step();
    }

    UIToggle* Toggle(const std::string& name) { return &Control(name).Add<UIToggle>(); }

    UISelector* Selector(const std::string& name, const std::vector<std::string>& options) {
        return &Control(name).AddWith<UISelector>([&](UISelector& s) { s._options = options; });
    }

    // Sets the range on the platform slider before UISlider joins it on the same object. Inside
    // this struct the plain name `Slider` means this method, so the component needs the `rf::`
    // prefix.
    UISlider* Slider(const std::string& name, SettingsWindowOptions::Range range, bool previewed = false) {
        SceneObject& object = Control(name);
        object.Add<rf::Slider>().SetRange(range.min, range.max);
        if (previewed) object.Add<CanvasGroup>();
        return &object.Add<UISlider>();
    }

    // The controls share one place and size at the middle of the scroll view, so a tap by position
    // cannot tell them apart; drive them through their components instead.
    SceneObject& Control(const std::string& name) {
        return ui.Add(name, {0.5f, 0.5f}, {}, {300, 40}, &scroll->Owner()).Owner();
    }

    /// Makes these settings the applied ones.
    void SetCurrent(const SettingsData& data) {
        // The pending record has to be overwritten first, since Apply() takes no argument and
        // works from what the service holds.
        service->Pending() = data;
        service->Apply();
    }

    /// Opens the window at once, as the linkers do, and lets a frame pass.
    void Open() {
        window->Open(true);
        ui.world.Step();
    }

    /// Answers the popup after its opening has played; a pause between answers beats the buttons' cooldown.
    void Answer(bool confirm) {
        ui.world.Run(0.3s);
        UiFixture::Wait(0.4);
        // The answers are found by position, 200 to the left and right of x = 960, so these points
        // must move along with the popup's buttons.
        ui.Tap(confirm ? Vec2{760, 400} : Vec2{1160, 400});
        // Lets the popup's reaction to the tap play before the test looks at the result.
        ui.world.Run(0.3s);
    }

    bool Asking() const { return popup && popup->popup->IsAsking(); }

    UiFixture& ui;
    // These plain pointers own nothing: the objects belong to the scene, so they must not be used
    // once it is gone.
    SettingsService* service = nullptr;
    RecordingApplier* applier = nullptr;
    SceneObject* root = nullptr;
    UIWindow* window = nullptr;
    UIButton* apply = nullptr;
    UIButton* reset = nullptr;
    Label* changes = nullptr;
    ScrollView* scroll = nullptr;
    SettingsWindowController* controller = nullptr;
    std::optional<Popup> popup;
};

}  // namespace rf
