/*
 * Carries out the settings window's apply and reset actions and keeps its count of changes
 * current. Both buttons ask through the confirmation popup, except that applying without changes
 * needs no question. Each action goes through the settings service, then takes a new baseline and
 * refreshes the label, in that order, because the label counts the changes that remain.
 */
#include <fmt/core.h>

#include "foundation/settings/SettingsService.h"
#include "ui/settings/SettingsWindowController.h"
#include "ui/windows/ConfirmationPopup.h"

namespace rf {

void SettingsWindowController::RefreshChangesLabel() {
    Label* const label = _changesLabel;
    if (!label) return;
    const size_t count = GetChanges().size();
    label->SetText(count > 0 ? fmt::format("Changes: {}", count) : std::string());
}

std::string SettingsWindowController::BuildChangesMessage(const std::vector<Change>& changes) {
    std::string message = "The following settings will be applied:\n";
    for (const Change& change : changes) {
        message += fmt::format("  \u2022 {}: {} \u2192 {}\n", change.name, change.oldText, change.newText);
    }
    // Trailing white space goes, the last line break with it.
    message.erase(message.find_last_not_of(" \t\r\n") + 1);
    return message;
}

void SettingsWindowController::OnApplyPressed() {
    const std::vector<Change> changes = GetChanges();
    if (changes.empty()) {
        ApplySettings();
        return;
    }
    ConfirmationPopup* const popup = ConfirmationPopup::Instance();
    // Without a popup nobody can confirm, so the changes stay unapplied.
    if (!popup) return;
    // The popup can be answered after this window is gone; the Ref then tests as null and the
    // answer does nothing.
    const Ref<SettingsWindowController> self = this;
    popup->Show(
        "Apply Settings", BuildChangesMessage(changes),
        [self] {
            if (SettingsWindowController* const controller = self) controller->ApplySettings();
        },
        nullptr);
}

void SettingsWindowController::ApplySettings() {
    SettingsService* const service = SettingsService::Instance();
    if (!service) return;
    // The controls' values must reach the pending settings before Apply, or the service would
    // apply stale ones.
    ReadUIIntoPending();
    service->Apply();
    CaptureBaseline();
    RefreshChangesLabel();
}

void SettingsWindowController::OnResetPressed() {
    ConfirmationPopup* const popup = ConfirmationPopup::Instance();
    if (!popup) return;
    const Ref<SettingsWindowController> self = this;
    popup->Show(
        "Reset Settings", "Are you sure you want to reset all settings to their default values?",
        [self] {
            if (SettingsWindowController* const controller = self) controller->ResetSettings();
        },
        nullptr, "Reset", "Cancel");
}

void SettingsWindowController::ResetSettings() {
    SettingsService* const service = SettingsService::Instance();
    if (!service) return;
    service->Reset();
    // The controls still show the old values after the reset, so they are filled again before the
    // baseline is taken.
    PopulateUI(service->Current());
    CaptureBaseline();
    RefreshChangesLabel();
}

}  // namespace rf
