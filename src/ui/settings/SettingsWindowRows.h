/*
 * Ties each control to the record field it edits and to the baseline slot kept for it, through
 * pointers to members, so the table itself holds neither a window nor any values. A walk goes over
 * `rows`, applies the pointers with `.*` to a controller, a settings record and a baseline, and
 * picks the code for a row's kind by visiting its variant, for which Overloaded joins one callable
 * per kind. A new setting needs a row of the kind that matches its field's type and a larger array
 * size, and the place of the row decides its place in the change list.
 */
#pragma once

#include <array>
#include <variant>

#include "foundation/settings/SettingsData.h"
#include "ui/settings/SettingsWindowController.h"

// The one list of the settings window's controls, in the order of the change list, which every walk over the
// controls shares: populating, reading, the baseline, the change list and the change listeners.
namespace rf::SettingsWindowRows {

using Controller = SettingsWindowController;
using Baseline = SettingsWindowController::Baseline;

// A setting that is on or off. The pointers say which member to use, not whose: the "Stats
// Display" row reads `settings.*field` as showFpsCounter of whichever record is at hand.
struct ToggleRow {
    Ref<UIToggle> Controller::*control;
    bool SettingsData::*field;
    bool Baseline::*baseline;
};

// A setting stored as an index into a selector's options. Index 1 of the water quality options,
// for example, is "Foam", so reordering those texts changes what a stored number means.
struct SelectorRow {
    Ref<UISelector> Controller::*control;
    int SettingsData::*field;
    int Baseline::*baseline;
    // The text has a slot of its own beside the index, so each selector row names two baseline
    // members; both must belong to the same setting, which the types alone do not check.
    std::string Baseline::*baselineText;
};

// A setting with a continuous value: distances, volumes and the mouse sensitivity. The row carries
// no range, so a walk that needs the limits must get them elsewhere.
struct SliderRow {
    Ref<UISlider> Controller::*control;
    float SettingsData::*field;
    float Baseline::*baseline;
};

// The variant's alternative is the row's kind, so no separate tag can disagree with it. The
// array's size is written out: one row too many does not compile, but one too few leaves a last
// row with a null name and null member pointers.
struct Row {
    const char* name;
    std::variant<ToggleRow, SelectorRow, SliderRow> control;
};

// clang-format off
inline const std::array<Row, 25> rows{{
    {"Gore", ToggleRow{&Controller::_gore, &SettingsData::gore, &Baseline::_bGore}},
    {"Voxel Destruction", ToggleRow{&Controller::_voxelDestruction, &SettingsData::voxelDestruction,
                                    &Baseline::_bVoxelDestruction}},
    {"Async Destruction", ToggleRow{&Controller::_asyncDestruction, &SettingsData::asyncDestruction,
                                    &Baseline::_bAsyncDestruction}},
    {"Graphics Quality", SelectorRow{&Controller::_graphicsPreset, &SettingsData::graphicsPreset,
                                     &Baseline::_bGraphicsPreset, &Baseline::_bGraphicsPresetStr}},
    {"Frame Rate Limit", SelectorRow{&Controller::_fpsLimit, &SettingsData::fpsLimit, &Baseline::_bFpsLimit,
                                     &Baseline::_bFpsLimitStr}},
    {"Stats Display", ToggleRow{&Controller::_statsDisplay, &SettingsData::showFpsCounter, &Baseline::_bStatsDisplay}},
    {"Render Resolution", SelectorRow{&Controller::_renderScale, &SettingsData::renderScale, &Baseline::_bRenderScale,
                                      &Baseline::_bRenderScaleStr}},
    {"Shadow Quality", SelectorRow{&Controller::_shadowQuality, &SettingsData::shadowQuality,
                                   &Baseline::_bShadowQuality, &Baseline::_bShadowQualityStr}},
    {"Shadow Distance", SliderRow{&Controller::_shadowDistance, &SettingsData::shadowDistance,
                                  &Baseline::_bShadowDistance}},
    {"Debris Shadows", ToggleRow{&Controller::_debrisShadows, &SettingsData::debrisShadows,
                                 &Baseline::_bDebrisShadows}},
    {"Fog", ToggleRow{&Controller::_fog, &SettingsData::fog, &Baseline::_bFog}},
    {"Bloom", ToggleRow{&Controller::_bloom, &SettingsData::bloom, &Baseline::_bBloom}},
    {"Vignette", ToggleRow{&Controller::_vignette, &SettingsData::vignette, &Baseline::_bVignette}},
    {"Color Correction", ToggleRow{&Controller::_colorCorrection, &SettingsData::colorCorrection,
                                   &Baseline::_bColorCorrection}},
    {"Anti-Aliasing", SelectorRow{&Controller::_antiAliasing, &SettingsData::antiAliasing, &Baseline::_bAntiAliasing,
                                  &Baseline::_bAntiAliasingStr}},
    {"Render Distance", SliderRow{&Controller::_renderDistance, &SettingsData::renderDistance,
                                  &Baseline::_bRenderDistance}},
    {"Grass Distance", SliderRow{&Controller::_grassDistance, &SettingsData::grassDistance,
                                 &Baseline::_bGrassDistance}},
    {"Water Quality", SelectorRow{&Controller::_waterQuality, &SettingsData::waterQuality, &Baseline::_bWaterQuality,
                                  &Baseline::_bWaterQualityStr}},
    {"Master Volume", SliderRow{&Controller::_masterVolume, &SettingsData::masterVolume, &Baseline::_bMasterVol}},
    {"Music", SliderRow{&Controller::_musicVolume, &SettingsData::musicVolume, &Baseline::_bMusicVol}},
    {"SFX", SliderRow{&Controller::_sfxVolume, &SettingsData::sfxVolume, &Baseline::_bSfxVol}},
    {"Ambient", SliderRow{&Controller::_ambientVolume, &SettingsData::ambientVolume, &Baseline::_bAmbientVol}},
    {"UI Sounds", SliderRow{&Controller::_uiVolume, &SettingsData::uiVolume, &Baseline::_bUiVol}},
    {"Mouse Sensitivity", SliderRow{&Controller::_cameraSensitivity, &SettingsData::cameraSensitivity,
                                    &Baseline::_bCamSensitivity}},
    {"Colorblind Mode", SelectorRow{&Controller::_colorblindMode, &SettingsData::colorblindMode,
                                    &Baseline::_bColorblindMode, &Baseline::_bColorblindModeStr}},
}};
// clang-format on

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Deduces the base types from the callables, so that `Overloaded{a, b, c}` works without naming
// lambda types. A visitor that accepts only some of the row kinds does not compile.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace rf::SettingsWindowRows
