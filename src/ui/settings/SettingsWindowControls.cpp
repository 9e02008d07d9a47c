/*
 * Moves setting values between the window's controls, the service's Pending record and the
 * baseline. The loops walk the same table of rows, where a row holds member pointers to its
 * control, its record field and its baseline value, and std::visit picks the code for a toggle,
 * selector or slider. PopulateUI goes from record to controls and ReadUIIntoPending goes back,
 * while CaptureBaseline remembers what the controls show and GetChanges compares them with that
 * later. Unset controls are passed over in both directions.
 */
#include <fmt/core.h>

#include "foundation/settings/SettingsService.h"
#include "platform/math/Scalar.h"
#include "ui/settings/SettingsWindowRows.h"

namespace rf {

using namespace SettingsWindowRows;

// The fallback lets each caller decide what an unset control means: ReadUIIntoPending passes the
// value already stored, CaptureBaseline a fixed default.
bool SettingsWindowController::GetToggle(const UIToggle* toggle, bool fallback) {
    return toggle ? toggle->IsOn() : fallback;
}

// A selector without options has no index to give, and counts as missing.
int SettingsWindowController::GetSelector(const UISelector* selector, int fallback) {
    return selector && selector->CurrentIndex() >= 0 ? selector->CurrentIndex() : fallback;
}

float SettingsWindowController::GetSlider(const UISlider* slider, float fallback) {
    return slider ? slider->Value() : fallback;
}

void SettingsWindowController::SetToggle(UIToggle* toggle, bool value) {
    if (toggle) toggle->SetValue(value, false, true);
}

void SettingsWindowController::SetSelector(UISelector* selector, int value) {
    if (selector) selector->SetIndex(value, false, true);
}

void SettingsWindowController::SetSlider(UISlider* slider, float value) {
    if (slider) slider->SetValue(value, false, false);
}

// The member pointers are resolved against two objects, the control against this controller and
// the field against data, so any record can be shown, not just Pending.
void SettingsWindowController::PopulateUI(const SettingsData& data) {
    for (const Row& row : rows) {
        std::visit(Overloaded{
                       [&](const ToggleRow& r) { SetToggle(this->*r.control, data.*r.field); },
                       [&](const SelectorRow& r) { SetSelector(this->*r.control, data.*r.field); },
                       [&](const SliderRow& r) { SetSlider(this->*r.control, data.*r.field); },
                   },
                   row.control);
    }
}

void SettingsWindowController::ReadUIIntoPending() {
    SettingsService* const service = SettingsService::Instance();
    if (!service) return;
    // A reference, so the loop below writes straight into the service's record.
    SettingsData& pending = service->Pending();
    for (const Row& row : rows) {
        // Each field is its own fallback: with no control to read, it is assigned the value it
        // already has.
        std::visit(
            Overloaded{
                [&](const ToggleRow& r) { pending.*r.field = GetToggle(this->*r.control, pending.*r.field); },
                [&](const SelectorRow& r) { pending.*r.field = GetSelector(this->*r.control, pending.*r.field); },
                [&](const SliderRow& r) { pending.*r.field = GetSlider(this->*r.control, pending.*r.field); },
            },
            row.control);
    }
}

void SettingsWindowController::CaptureBaseline() {
    for (const Row& row : rows) {
        // The defaults stored for unset controls never show up as changes, because the Add
        // functions return early on a null control.
        std::visit(Overloaded{
                       [&](const ToggleRow& r) { _baseline.*r.baseline = GetToggle(this->*r.control, false); },
                       [&](const SelectorRow& r) {
                           const UISelector* const selector = this->*r.control;
                           // A selector without options gives 0 here and 0 again in
                           // AddSelectorChange, so it does not count as changed.
                           _baseline.*r.baseline = GetSelector(selector, 0);
                           // The text is kept beside the index because the selector can only give
                           // the text of its present option, and the change list needs the old one
                           // too.
                           _baseline.*r.baselineText = selector ? selector->CurrentValue() : std::string();
                       },
                       [&](const SliderRow& r) { _baseline.*r.baseline = GetSlider(this->*r.control, 0.0f); },
                   },
                   row.control);
    }
}

// Compares present state with the baseline and keeps no history: a toggle switched off and on
// again leaves no entry. The entries follow the order of the rows.
std::vector<SettingsWindowController::Change> SettingsWindowController::GetChanges() const {
    std::vector<Change> changes;
    for (const Row& row : rows) {
        std::visit(Overloaded{
                       [&](const ToggleRow& r) {
                           AddToggleChange(changes, row.name, this->*r.control, _baseline.*r.baseline);
                       },
                       [&](const SelectorRow& r) {
                           AddSelectorChange(changes, row.name, this->*r.control, _baseline.*r.baseline,
                                             _baseline.*r.baselineText);
                       },
                       [&](const SliderRow& r) {
                           AddSliderChange(changes, row.name, this->*r.control, _baseline.*r.baseline);
                       },
                   },
                   row.control);
    }
    return changes;
}

void SettingsWindowController::AddToggleChange(std::vector<Change>& changes, const char* name, const UIToggle* toggle,
                                               bool baseline) const {
    if (!toggle || toggle->IsOn() == baseline) return;
    auto text = [](bool on) { return on ? "On" : "Off"; };
    changes.push_back({name, text(baseline), text(toggle->IsOn())});
}

void SettingsWindowController::AddSelectorChange(std::vector<Change>& changes, const char* name,
                                                 const UISelector* selector, int baseline,
                                                 const std::string& baselineText) const {
    // Only the index decides. Moving from 1 to 2 adds an entry, and moving back to 1 removes it
    // from the next list.
    if (!selector || GetSelector(selector, 0) == baseline) return;
    changes.push_back({name, baselineText, selector->CurrentValue()});
}

// Told apart as finely as the record stores them, but written to one decimal: a line may read the same on both sides.
void SettingsWindowController::AddSliderChange(std::vector<Change>& changes, const char* name, const UISlider* slider,
                                               float baseline) const {
    // The comparison uses the unrounded values. A move from 0.72 to 0.74 that Approximately tells
    // apart is listed with 0.7 as both its old and its new text.
    if (!slider || Approximately(slider->Value(), baseline)) return;
    changes.push_back({name, fmt::format("{:.1f}", baseline), fmt::format("{:.1f}", slider->Value())});
}

}  // namespace rf
