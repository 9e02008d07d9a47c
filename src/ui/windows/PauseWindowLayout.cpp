/*
 * Builds the pause menu's objects under the canvas and returns pointers to its window and buttons.
 * No click is wired here; that is left to the caller, and the objects themselves live in the
 * canvas's tree.
 */
#include "ui/windows/PauseWindowLayout.h"

#include "platform/canvas/Layout.h"
#include "platform/canvas/LayoutGroups.h"
#include "ui/UITheme.h"
#include "ui/windows/UIWindow.h"
#include "ui/windows/UIWindowRevealer.h"

namespace rf {

using namespace UITheme;

PauseWindow BuildPauseWindow(SceneObject& canvas) {
    constexpr Vec2 buttonSize{560.0f, buttonHeight};
    PauseWindow built;
    RectTransform& root = Child(canvas, "Pause");
    root.Stretch();
    Fill(root.Owner(), shade);
    root.Owner().Add<UIWindowScaleRevealer>();
    built.window = &root.Owner().Add<UIWindow>();

    RectTransform& panel = Child(root.Owner(), "Panel");
    // Four buttons, three gaps, two margins and a band of 96 for the title. The column below is
    // inset by the same margins and band, which leaves exactly the height of the buttons and gaps,
    // so another button needs this sum changed as well.
    panel.Place({0.5f, 0.5f}, {0, 0}, {buttonSize.x + 2 * margin, 4 * buttonHeight + 3 * gap + 2 * margin + 96});
    Fill(panel.Owner(), UITheme::panel);
    RectTransform& title = Child(panel.Owner(), "Title");
    title.SetAnchors({0, 1}, {1, 1});
    title.SetPivot({0.5f, 1});
    title.SetAnchoredPosition({0, -margin});
    title.SetSizeDelta({-2 * margin, 64});
    Text(title, "Paused", titleSize, text, TextAlign::Center);

    RectTransform& column = Child(panel.Owner(), "Buttons");
    column.Stretch({margin, margin}, {margin, margin + 96});
    VerticalLayout& layout = column.Owner().Add<VerticalLayout>();
    layout.spacing = gap;
    // Expands across the column but not along it, so spare height does not stretch the buttons.
    layout.forceExpand = {true, false};
    const auto add = [&](const std::string& caption, bool primary) {
        UIButton& button = primary ? MenuButton(column.Owner(), caption, buttonSize, accent, accentText)
                                   : MenuButton(column.Owner(), caption, buttonSize);
        button.Owner().Add<LayoutElement>().SetPreferred(buttonSize);
        return &button;
    };
    // The order of these calls is the order of the buttons in the column.
    built.resume = add("Resume", true);
    built.restart = add("Restart", false);
    built.settings = add("Settings", false);
    built.mainMenu = add("Main Menu", false);
    return built;
}

}  // namespace rf
