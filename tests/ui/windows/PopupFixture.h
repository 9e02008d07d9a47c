/*
 * Builds a confirmation popup with its window, labels and buttons for the popup tests and keeps
 * pointers to the parts. The root object comes first, the labels and buttons go beneath it, and
 * the popup component is added last, when the parts it is wired to exist.
 */
#pragma once

#include "ui/UiFixture.h"
#include "ui/windows/ConfirmationPopup.h"
#include "ui/windows/UIWindow.h"

namespace rf {

/// A popup with every label and both buttons: confirm at (760, 400) on the screen, cancel at (1160, 400).
struct Popup {
    // Build just one per UiFixture: a second ConfirmationPopup removes its own object.
    explicit Popup(UiFixture& ui) {
        SceneObject& root = ui.Add("Popup", {0, 0}, {960, 540}, {800, 400}).Owner();
        root.Add<Image>();
        window = &root.Add<UIWindow>();
        auto label = [&](const char* name) {
            return &ui.Add(name, {0.5f, 0.5f}, {}, {300, 50}, &root).Owner().Add<Label>();
        };
        auto button = [&](const char* name, float x) {
            // The root is 800 by 400 around (960, 540), so its lower left corner is at (560, 340).
            // Confirm at x 760 is therefore 200 from the left, and 60 above 340 gives y 400.
            return &ui.AddButton(
                name, {x - 560.0f, 60}, [](UIButton& b) { b._playIntroOnStart = false; }, &root);
        };
        title = label("title");
        message = label("message");
        confirm = button("confirm", 760);
        cancel = button("cancel", 1160);
        confirmLabel = &ui.Add("caption", {0.5f, 0.5f}, {}, {100, 40}, &confirm->Owner()).Owner().Add<Label>();
        cancelLabel = &ui.Add("caption", {0.5f, 0.5f}, {}, {100, 40}, &cancel->Owner()).Owner().Add<Label>();
        popup = &root.AddWith<ConfirmationPopup>([&](ConfirmationPopup& p) {
            p._window = window;
            p._titleText = title;
            p._messageText = message;
            p._confirmButton = confirm;
            p._cancelButton = cancel;
            p._confirmLabel = confirmLabel;
            p._cancelLabel = cancelLabel;
        });
    }

    ConfirmationPopup* popup = nullptr;
    UIWindow* window = nullptr;
    Label* title = nullptr;
    Label* message = nullptr;
    UIButton* confirm = nullptr;
    UIButton* cancel = nullptr;
    Label* confirmLabel = nullptr;
    Label* cancelLabel = nullptr;
};

}  // namespace rf
