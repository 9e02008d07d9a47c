// How the console's window is built: the top half of the screen, dark, the log above the line that is typed in, and
// a close button in the top right corner, where the HUD's console button was before the panel covered it.
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroups.h"
#include "platform/canvas/Masks.h"
#include "platform/scene/SceneObject.h"
#include "services/console/ConsoleWindow.h"
#include "ui/widgets/UIButton.h"

namespace rf {
namespace {

constexpr Color panelColour{0.05f, 0.06f, 0.08f, 0.94f};
constexpr Color fieldColour{0.11f, 0.12f, 0.15f, 1.0f};
constexpr Color logColour{0.84f, 0.86f, 0.9f, 1.0f};
constexpr Color accent{0.98f, 0.72f, 0.16f, 1.0f};
constexpr float margin = 24.0f;
constexpr float lineHeight = 64.0f;
constexpr float hintHeight = 36.0f;
constexpr float closeSize = 96.0f;

RectTransform& Child(SceneObject& parent, const char* name) {
    return parent.AddChild(name).Add<RectTransform>();
}

Label& Text(RectTransform& rect, float size, const Color& colour) {
    Label& label = rect.Owner().Add<Label>();
    label.SetFontSize(size);
    label.SetColour(colour);
    label.raycastTarget = false;
    // Log lines are shown as written: a tag in one of them must not colour the rest.
    label.SetRichText(false);
    return label;
}

/// The scrolling log, over the hint and the line.
void BuildLog(ConsoleWindow& window, SceneObject& panel) {
    RectTransform& view = Child(panel, "Log");
    view.Stretch({margin, margin * 2 + lineHeight + hintHeight}, {margin * 2 + closeSize, margin});
    view.Owner().Add<Image>().SetColour(colors::clear);
    view.Owner().Add<RectClip>();
    RectTransform& content = Child(view.Owner(), "Lines");
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    content.Owner().Add<ContentSizeFitter>().vertical = ContentSizeFitter::Fit::PreferredSize;
    Label& log = Text(content, 24, logColour);
    log.SetAlign(TextAlign::Left, TextVerticalAlign::Bottom);
    ScrollView& scroll = view.Owner().Add<ScrollView>();
    scroll.content = content;
    scroll.horizontal = false;
    scroll.movement = ScrollView::Movement::Clamped;
    window._log = log;
    window._scroll = scroll;
}

/// The hint and the line at the bottom.
void BuildLine(ConsoleWindow& window, SceneObject& panel) {
    RectTransform& hint = Child(panel, "Hint");
    hint.SetAnchors({0, 0}, {1, 0});
    hint.SetPivot({0.5f, 0});
    hint.SetAnchoredPosition({0, margin + lineHeight});
    hint.SetSizeDelta({-2 * margin, hintHeight});
    window._hint = Text(hint, 22, accent);

    RectTransform& line = Child(panel, "Line");
    line.SetAnchors({0, 0}, {1, 0});
    line.SetPivot({0.5f, 0});
    line.SetAnchoredPosition({0, margin});
    line.SetSizeDelta({-2 * margin, lineHeight});
    line.Owner().Add<Image>().SetColour(fieldColour);
    RectTransform& text = Child(line.Owner(), "Text");
    text.Stretch({18, 0}, {18, 0});
    Label& typed = Text(text, 28, colors::white);
    typed.SetWrap(false);
    TextField& field = line.Owner().Add<TextField>();
    field.textLabel = typed;
    window._input = field;
}

/// The × that closes the console, for a finger: on a touch screen no key does.
UIButton& BuildCloseButton(SceneObject& panel) {
    RectTransform& rect = Child(panel, "Close");
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    rect.SetAnchoredPosition({-margin, -margin});
    rect.SetSizeDelta(Vec2(closeSize));
    rect.Owner().Add<Image>().SetColour(fieldColour);
    RectTransform& glyph = Child(rect.Owner(), "Text");
    glyph.Stretch();
    Label& label = Text(glyph, 52, colors::white);
    label.SetAlign(TextAlign::Center, TextVerticalAlign::Middle);
    label.SetText("×");
    return rect.Owner().AddWith<UIButton>([](UIButton& button) { button._playIntroOnStart = false; });
}

}  // namespace

ConsoleWindow& ConsoleWindow::Create(SceneObject& canvas) {
    SceneObject& root = canvas.AddChild("ConsoleWindow");
    root.Add<RectTransform>().Stretch();
    RectTransform& panel = Child(root, "Panel");
    panel.SetAnchors({0, 0.45f}, {1, 1});
    panel.SetSizeDelta({0, 0});
    panel.Owner().Add<Image>().SetColour(panelColour);
    return root.AddWith<ConsoleWindow>([&](ConsoleWindow& window) {
        window._panel = panel;
        BuildLog(window, panel.Owner());
        BuildLine(window, panel.Owner());
        window._closeButton = BuildCloseButton(panel.Owner());
    });
}

}  // namespace rf
