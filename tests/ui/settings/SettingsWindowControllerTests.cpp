/*
 * Tests the settings window from opening to applying, resetting and leaving. SettingsWindowRig
 * supplies the window, its controller, the settings service, a popup and an applier that records
 * what it is given. Edits stay in the controls until they are applied, and the controller compares
 * them with the service's current settings to count changes. Applying edits, resetting and leaving
 * with unapplied edits ask through the popup first, so tests answer it with rig.Answer. The
 * exception is a dragged distance, which is sent to the applier as a preview before anything is
 * stored.
 */
#include <gmock/gmock.h>

#include "Graphics/GraphicsManager.h"
#include "foundation/settings/SettingsRepository.h"
#include "platform/core/Assets.h"
#include "platform/scene/SceneObject.h"
#include "ui/linkers/SettingsWindowLinker.h"
#include "ui/settings/SettingsWindowFixture.h"
#include "ui/settings/SettingsWindowLayout.h"

namespace rf {
namespace {

using testing::ElementsAre;
using Change = SettingsWindowController::Change;

TEST(SettingsWindow, OpeningAndApplyingUntouchedChangesNothingForEveryPreset) {
    UiFixture ui;
    SettingsWindowRig rig(ui);
    const auto presets = Assets::Load<GraphicsSettingsSO>(GraphicsSettingsSO::authoredName);
    for (int preset = 0; preset < 5; ++preset) {
        SCOPED_TRACE(preset);
        // The first run's table and the authored preset both write a preset's values.
        SettingsData fromTable;
        fromTable.graphicsPreset = preset;
        SyncGraphicsToPreset(fromTable);
        // The copy starts from the table's result, so fields that the authored preset does not
        // write keep the same values in both.
        SettingsData fromAsset = fromTable;
        ASSERT_TRUE(GraphicsManager::TryApplyPresetToSettingsData(presets.get(), preset, fromAsset));
        for (const SettingsData& applied : {fromTable, fromAsset}) {
            rig.SetCurrent(applied);
            rig.Open();
            // Loading stored values into the controls must not round or clamp them into a
            // difference, or an untouched window would already count changes.
            EXPECT_EQ(rig.changes->Text(), "");
            rig.apply->OnClick.Raise();
            EXPECT_FALSE(rig.Asking());
            EXPECT_EQ(rig.service->Current(), applied);
            rig.window->Close(true);
        }

        // Choosing the preset in the window and applying it stores what the preset says.
        SettingsData other;
        // Starts from the neighbouring preset, with 4 wrapping round to 0, so that choosing the
        // tested one is always a real choice.
        other.graphicsPreset = (preset + 1) % 5;
        rig.SetCurrent(other);
        rig.Open();
        rig.controller->_graphicsPreset->SetIndex(preset, true, false);
        rig.apply->OnClick.Raise();
        // A question comes up only when there is something to apply, so the answer depends on it.
        if (rig.Asking()) rig.Answer(true);
        // The frame limit and the colour correction are expected at the defaults that the settings
        // held before the choice, whatever the authored preset wrote into the copy.
        fromAsset.fpsLimit = SettingsData().fpsLimit;
        fromAsset.colorCorrection = SettingsData().colorCorrection;
        EXPECT_EQ(rig.service->Current(), fromAsset);
        EXPECT_FALSE(rig.controller->HasUnappliedChanges());
        rig.window->Close(true);
    }
}

TEST(SettingsWindow, TheBuiltWindowHoldsEveryPresetsValuesAndLeadsBackToTheMenu) {
    UiFixture ui;
    // The service is not handed to the builder, so the built window has to find it in the world.
    SettingsService& service = SceneObject::Create("Settings").Add<SettingsService>();
    UIWindow& menu = ui.Add("Menu", {0, 0}, {960, 540}, {400, 300}).Owner().Add<UIWindow>();
    SettingsWindowController& controller = BuildSettingsWindow(ui.canvas->Owner(), menu);
    ui.world.Step();
    UIWindow& window = *controller._window;
    EXPECT_FALSE(window.Owner().IsActiveSelf());
    for (int preset = 0; preset < 5; ++preset) {
        SCOPED_TRACE(preset);
        SettingsData applied;
        applied.graphicsPreset = preset;
        SyncGraphicsToPreset(applied);
        // A value outside the graphics presets, and off its default, has to survive opening and
        // applying too.
        applied.musicVolume = 0.8f;
        // Settings go in through the pending copy, and Apply makes them current.
        service.Pending() = applied;
        service.Apply();
        window.Open(true);
        ui.world.Step();
        EXPECT_FALSE(controller.HasUnappliedChanges());
        controller._applyButton->OnClick.Raise();
        EXPECT_EQ(service.Current(), applied);
        // Nothing has been changed, so the request closes the window at once, without a question.
        window.Owner().Get<SettingsWindowLinker>()->RequestBack();
        EXPECT_FALSE(window.IsOpen());
        EXPECT_TRUE(menu.IsOpen());
    }
}

TEST(SettingsWindow, CountsTheChangedControlsAndListsThemInTheWindowsOrder) {
    UiFixture ui;
    SettingsWindowRig rig(ui);
    rig.Open();
    SettingsWindowController& c = *rig.controller;
    EXPECT_EQ(rig.changes->Text(), "");
    // Changing a control and changing it back leaves nothing to apply: the counter compares values
    // and does not count edits.
    c._gore->SetIsOn(false);
    c._gore->SetIsOn(true);
    EXPECT_EQ(rig.changes->Text(), "");

    c._colorblindMode->SetIndex(2, true, false);
    // Shown with one decimal, 50.04 and the stored distance both read "50.0". It still counts as a
    // change, because the values are compared and not their text.
    c._shadowDistance->SetValue(50.04f, true, false);
    c._bloom->SetIsOn(false);
    EXPECT_EQ(rig.changes->Text(), "Changes: 3");
    // The controls were edited as colorblind mode, shadow distance, bloom; the list follows the
    // window instead.
    EXPECT_THAT(c.GetChanges(), ElementsAre(Change{"Shadow Distance", "50.0", "50.0"}, Change{"Bloom", "On", "Off"},
                                            Change{"Colorblind Mode", "Off", "Deuteranopia"}));

    rig.apply->OnClick.Raise();
    ASSERT_TRUE(rig.Asking());
    EXPECT_EQ(rig.popup->title->Text(), "Apply Settings");
    EXPECT_EQ(rig.popup->message->Text(),
              "The following settings will be applied:\n"
              "  • Shadow Distance: 50.0 → 50.0\n"
              "  • Bloom: On → Off\n"
              "  • Colorblind Mode: Off → Deuteranopia");
    EXPECT_EQ(rig.popup->confirmLabel->Text(), "Confirm");
    // Declining keeps the edits in the controls and the stored settings as they were, so the same
    // question can be asked again.
    rig.Answer(false);
    EXPECT_EQ(rig.changes->Text(), "Changes: 3");
    EXPECT_EQ(rig.service->Current(), SettingsData());

    rig.apply->OnClick.Raise();
    rig.Answer(true);
    SettingsData expected;
    expected.shadowDistance = 50.04f;
    expected.bloom = false;
    expected.colorblindMode = 2;
    EXPECT_EQ(rig.service->Current(), expected);
    // Applying has to reach three places: the service, the saved copy that a later start would
    // load, and the applier.
    EXPECT_EQ(SettingsRepository::Load(), expected);
    EXPECT_EQ(rig.changes->Text(), "");
    EXPECT_EQ(rig.applier->seen.back(), expected);
}

TEST(SettingsWindow, ResetAsksFirstAndShowsTheFirstRunDefaults) {
    UiFixture ui;
    SettingsWindowRig rig(ui);
    SettingsData mine;
    mine.gore = false;
    mine.masterVolume = 0.25f;
    rig.SetCurrent(mine);
    rig.Open();
    // An unapplied edit on top of the stored changes. Reset must drop it as well, so the index
    // goes back to 1 and the counter is empty.
    rig.controller->_fpsLimit->SetIndex(3, true, false);
    rig.reset->OnClick.Raise();
    EXPECT_EQ(rig.popup->title->Text(), "Reset Settings");
    EXPECT_EQ(rig.popup->confirmLabel->Text(), "Reset");
    EXPECT_EQ(rig.popup->cancelLabel->Text(), "Cancel");
    rig.Answer(true);
    EXPECT_EQ(rig.service->Current(), SettingsData());
    EXPECT_TRUE(rig.controller->_gore->IsOn());
    EXPECT_EQ(rig.controller->_masterVolume->Value(), 1.0f);
    EXPECT_EQ(rig.controller->_fpsLimit->CurrentIndex(), 1);
    EXPECT_EQ(rig.changes->Text(), "");
}

TEST(SettingsWindow, LeavingWithUnappliedChangesAsksOnceAndKeepsOrDropsTheEdits) {
    UiFixture ui;
    SettingsWindowRig rig(ui);
    rig.Open();
    SettingsWindowController& c = *rig.controller;
    int closes = 0;
    // Stands in for the way a caller leaves: the controller runs it, or does not, and the count
    // shows how often.
    auto close = [&] {
        ++closes;
        rig.window->Close(true);
    };
    c._vignette->SetIsOn(false);
    c.RequestClose(close);
    ASSERT_TRUE(rig.Asking());
    EXPECT_EQ(rig.popup->title->Text(), "Unapplied Changes");
    EXPECT_EQ(rig.popup->message->Text(), "You have unapplied changes. Are you sure you want to leave?");
    // Blanks the title as a marker. Showing the popup again would write the title anew, so finding
    // it still empty proves that the second request did not ask twice.
    rig.popup->title->SetText("");
    c.RequestClose(close);
    EXPECT_EQ(rig.popup->title->Text(), "");

    rig.Answer(false);
    EXPECT_EQ(closes, 0);
    // Declining to leave must keep the edit, and end the question so that the next request can ask
    // again.
    EXPECT_FALSE(c._vignette->IsOn());
    EXPECT_FALSE(c.IsConfirmingLeave());

    c.RequestClose(close);
    rig.Answer(true);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(rig.window->IsOpen());
    // Leaving drops the edits, so the pending copy falls back to the current settings and the
    // reopened window shows the vignette on.
    EXPECT_EQ(rig.service->Pending(), rig.service->Current());
    rig.Open();
    EXPECT_TRUE(c._vignette->IsOn());

    // Without changes it leaves at once; without a popup, changes keep it open and nothing stays pending.
    c.RequestClose(close);
    EXPECT_EQ(closes, 2);
    rig.popup->popup->Owner().DestroyNow();
    rig.Open();
    c._fog->SetIsOn(false);
    c.RequestClose(close);
    EXPECT_EQ(closes, 2);
    // If the flag stayed set with no popup to answer it, every later request would be taken for a
    // repeated one and ignored.
    EXPECT_FALSE(c.IsConfirmingLeave());
}

TEST(SettingsWindow, ALeaveQuestionLeftUnansweredDoesNotOutliveItsPopupOrWindow) {
    UiFixture ui;
    SettingsWindowRig rig(ui);
    rig.Open();
    SettingsWindowController& c = *rig.controller;
    int closes = 0;
    c._fog->SetIsOn(false);
    c.RequestClose([&] { ++closes; });
    ASSERT_TRUE(c.IsConfirmingLeave());
    // Another question takes the popup's place, and is answered: the leave question's answers never come.
    rig.popup->popup->Show("Other", "", nullptr, nullptr);
    rig.Answer(false);
    // The controller must notice that its question is gone and ask again, although no answer ever
    // reached it.
    c.RequestClose([&] { ++closes; });
    EXPECT_EQ(rig.popup->title->Text(), "Unapplied Changes");
    rig.Answer(true);
    // Just the second request's callback ran; the first was lost with the popup it was waiting
    // for.
    EXPECT_EQ(closes, 1);

    // The callback here only counts, so the window is still open after the answer and the test can
    // go on in it.
    c._fog->SetIsOn(false);
    c.RequestClose([&] { ++closes; });
    rig.window->Close(true);
    EXPECT_FALSE(c.IsConfirmingLeave());
}

TEST(SettingsWindow, ChoosingAPresetRefillsEveryControlFromPending) {
    UiFixture ui;
    SettingsWindowRig rig(ui);
    rig.Open();
    SettingsWindowController& c = *rig.controller;
    // This edit is lost on purpose: the preset choice refills all controls from the pending copy,
    // which still holds 1.0 because edits are not written there until they are applied.
    c._musicVolume->SetValue(0.3f, true, false);
    c._graphicsPreset->SetIndex(4, true, false);
    EXPECT_EQ(c._graphicsPreset->CurrentIndex(), 4);
    EXPECT_EQ(c._renderDistance->Value(), 1200.0f);
    EXPECT_EQ(c._grassDistance->Value(), 60.0f);
    EXPECT_EQ(c._renderScale->CurrentIndex(), 2);
    EXPECT_TRUE(c._debrisShadows->IsOn());
    EXPECT_EQ(c._musicVolume->Value(), 1.0f);

    // An index that the list does not hold changes nothing but the counter.
    c._graphicsPresets = nullptr;
    c._graphicsPreset->SetIndex(0, true, false);
    EXPECT_EQ(c._renderDistance->Value(), 1200.0f);
    // The preset control itself is one of the five; the other four come from the values of preset
    // 4, which are still on show.
    EXPECT_EQ(rig.changes->Text(), "Changes: 5");
}

TEST(SettingsWindow, APresetChoiceReadsTheGraphicsManagersOwnPresets) {
    UiFixture ui;
    SettingsWindowRig rig(ui);
    GraphicsManager& manager = SceneObject::Create("Graphics").Add<GraphicsManager>();
    manager._settingsOverride = std::make_shared<GraphicsSettingsSO>();
    // The distances match no shipped preset the test relies on, so reading 333 at index 1 shows
    // which list was used.
    for (const float distance : {222.0f, 333.0f}) {
        auto& preset = *manager._settingsOverride->presets.emplace_back(std::make_shared<GraphicsPresetSO>());
        preset.renderDistance = distance;
    }
    rig.controller->_graphicsManager = &manager;
    rig.Open();
    rig.controller->_graphicsPreset->SetIndex(1, true, false);
    EXPECT_EQ(rig.controller->_renderDistance->Value(), 333.0f) << "not the shipped Low preset's 500";
}

TEST(SettingsWindow, DraggingADistancePreviewsItOverTheSceneUntilTheWindowCloses) {
    UiFixture ui;
    SettingsWindowRig rig(ui);
    rig.Open();
    SettingsWindowController& c = *rig.controller;
    CanvasGroup& group = *rig.root->Get<CanvasGroup>();
    CanvasGroup& sliderGroup = *c._renderDistance->Owner().Get<CanvasGroup>();
    // An unrelated edit, made first, to show that a preview carries the window's other unapplied
    // values as well.
    c._gore->SetIsOn(false);
    PointerEventData finger;
    // Pressing the slider starts the peek: the window fades to 0.05 so that the scene can be seen,
    // while the slider ignores its parent's group and stays visible.
    c._renderDistance->OnPointerDown(finger);
    ui.world.Run(0.3s);
    EXPECT_TRUE(c.IsPeeking());
    EXPECT_FLOAT_EQ(group.Alpha(), 0.05f);
    EXPECT_TRUE(sliderGroup.IgnoresParentGroups());
    c._renderDistance->SetValue(400.0f, true, false);
    ASSERT_FALSE(rig.applier->seen.empty());
    EXPECT_EQ(rig.applier->seen.back().renderDistance, 400.0f);
    EXPECT_FALSE(rig.applier->seen.back().gore);
    // The preview goes to the applier alone; the service keeps its 1000 until the change is
    // applied.
    EXPECT_EQ(rig.service->Current().renderDistance, 1000.0f);

    c._renderDistance->OnPointerUp(finger);
    ui.world.Run(0.3s);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    EXPECT_FALSE(sliderGroup.IgnoresParentGroups());
    // Outside a drag, a new value is an ordinary edit. The applier's last call therefore still
    // holds 400, not 500.
    c._renderDistance->SetValue(500.0f, true, false);
    EXPECT_EQ(rig.applier->seen.back().renderDistance, 400.0f);

    // Closed in the middle of a drag: the preview ends with the window, and the late release shows nothing.
    c._renderDistance->OnPointerDown(finger);
    rig.window->Close(true);
    // Closing hands the current settings back to the applier, or the previewed distance would stay
    // in the scene after the window had gone.
    EXPECT_EQ(rig.applier->seen.back(), rig.service->Current());
    EXPECT_FALSE(c.IsPeeking());
    // The release ends a drag that is already over; fading the group back to 1 here would bring a
    // closed window back into view.
    c._renderDistance->OnPointerUp(finger);
    ui.world.Run(0.3s);
    EXPECT_EQ(group.Alpha(), 0.0f);
}

TEST(SettingsWindow, AStoredIndexBeyondTheOptionsShowsAndStoresTheLastOption) {
    UiFixture ui;
    SettingsWindowRig rig(ui);
    SettingsData stored;
    stored.fpsLimit = 9;
    rig.SetCurrent(stored);
    rig.Open();
    // Index 9 is clamped to the last option, 3.
    EXPECT_EQ(rig.controller->_fpsLimit->CurrentValue(), "Unlimited");
    rig.apply->OnClick.Raise();
    // No question is answered here, yet 3 replaces 9, so the corrected index is stored even though
    // the user changed nothing.
    EXPECT_EQ(rig.service->Current().fpsLimit, 3);
}

TEST(SettingsWindow, WithoutAServiceOrPopupNothingHappensAndNothingFails) {
    UiFixture ui;
    SettingsWindowRig rig(ui, false);
    // Destroyed at once and before the window opens, so the controller has to cope with a missing
    // service from the start.
    rig.service->Owner().DestroyNow();
    rig.Open();
    rig.controller->_gore->SetIsOn(false);
    rig.apply->OnClick.Raise();
    rig.reset->OnClick.Raise();
    rig.controller->_graphicsPreset->SetIndex(0, true, false);
    // The changes are still counted without a service: the gore switch and the preset control.
    // Apply and reset had nothing to act on and left the edits in place.
    EXPECT_EQ(rig.changes->Text(), "Changes: 2");
    rig.window->Close(true);
    // Closing clears the counter, so an old count does not greet the next opening.
    EXPECT_EQ(rig.changes->Text(), "");
}

}  // namespace
}  // namespace rf
