/*
 * Builds the question's objects in code: a shade over the whole canvas that carries the window, a
 * centred panel with the texts and buttons, and a separate object with the ConfirmationPopup that
 * drives them. The texts start empty because Show fills them for each question.
 */
#include "ui/windows/ConfirmationPopupLayout.h"

#include "ui/UITheme.h"
#include "ui/windows/ConfirmationPopup.h"
#include "ui/windows/UIWindow.h"
#include "ui/windows/UIWindowRevealer.h"

namespace rf {

using namespace UITheme;

ConfirmationPopup& BuildConfirmationPopup(SceneObject& canvas) {
    constexpr Vec2 panelSize{1000.0f, 700.0f};
    constexpr Vec2 buttonSize{300.0f, 88.0f};
    RectTransform& root = Child(canvas, "Popup");
    root.Stretch();
    Fill(root.Owner(), shade);
    root.Owner().Add<UIWindowScaleRevealer>();
    UIWindow& window = root.Owner().Add<UIWindow>();

    RectTransform& panel = Child(root.Owner(), "Panel");
    panel.Place({0.5f, 0.5f}, {0, 0}, panelSize);
    Fill(panel.Owner(), UITheme::panel);
    RectTransform& title = Child(panel.Owner(), "Title");
    title.SetAnchors({0, 1}, {1, 1});
    title.SetPivot({0.5f, 1});
    title.SetAnchoredPosition({0, -margin});
    // The anchors span the panel's top edge, so the negative width is an inset: 1000 less a margin
    // on each side.
    title.SetSizeDelta({-2 * margin, 60});
    Label& titleText = Text(title, "", titleSize - 4, text, TextAlign::Center);
    RectTransform& message = Child(panel.Owner(), "Message");
    // The bottom inset clears the buttons, which reach up to margin + 88, by 24. The top inset
    // clears the title, which ends at margin + 60, by 32.
    message.Stretch({margin + 16, margin + buttonSize.y + 24}, {margin + 16, margin + 92});
    // Long enough for the settings' list of changes, one a line, from the top.
    Label& messageText = Text(message, "", bodySize - 2, dimText, TextAlign::Center);
    messageText.SetWrap(true);
    messageText.SetAlign(TextAlign::Center, TextVerticalAlign::Top);

    UIButton& cancel = MenuButton(panel.Owner(), "Back", buttonSize);
    // The centre lies half a button plus one gap from the middle, so the two buttons stand two
    // gaps apart.
    cancel.Owner().Get<RectTransform>()->Place({0.5f, 0}, {-buttonSize.x / 2 - gap, margin + buttonSize.y / 2},
                                               buttonSize);
    UIButton& confirm = MenuButton(panel.Owner(), "Confirm", buttonSize, accent, accentText);
    confirm.Owner().Get<RectTransform>()->Place({0.5f, 0}, {buttonSize.x / 2 + gap, margin + buttonSize.y / 2},
                                                buttonSize);
    // The references have to be in place before the popup's OnStart, which subscribes to the
    // buttons and the window and passes over those that are null.
    return canvas.AddChild("[Popup]").AddWith<ConfirmationPopup>([&](ConfirmationPopup& popup) {
        popup._window = window;
        popup._titleText = titleText;
        popup._messageText = messageText;
        popup._confirmButton = confirm;
        popup._cancelButton = cancel;
        popup._confirmLabel = confirm._label;
        popup._cancelLabel = cancel._label;
    });
}

}  // namespace rf
