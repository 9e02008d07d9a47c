// The advert card and the consent form, drawn as plain panels: dark, one accent colour, targets a thumb can hit.
#include "services/adverts/OnlineScreenViews.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Selectable.h"
#include "platform/online/Online.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

// Lets the game show through dimly behind the consent form; the advert card uses the opaque
// cardBackground instead.
constexpr Color shade{0.0f, 0.0f, 0.0f, 0.72f};
constexpr Color cardBackground{0.03f, 0.035f, 0.045f, 1.0f};  // An advert fills the screen.
constexpr Color panelColour{0.075f, 0.082f, 0.102f, 1.0f};
constexpr Color textColour{0.88f, 0.9f, 0.93f, 1.0f};
constexpr Color quietColour{0.6f, 0.63f, 0.68f, 1.0f};
constexpr Color accent{0.98f, 0.72f, 0.16f, 1.0f};
constexpr Color quietButton{0.16f, 0.17f, 0.21f, 1.0f};
constexpr float padding = 48.0f;
constexpr Vec2 buttonSize{300.0f, 96.0f};

RectTransform& Child(SceneObject& parent, const char* name) {
    return parent.AddChild(name).Add<RectTransform>();
}

Label& Text(RectTransform& rect, std::string_view text, float size, const Color& colour) {
    Label& label = rect.Owner().Add<Label>();
    label.SetText(std::string(text));
    label.SetFontSize(size);
    label.SetColour(colour);
    // Labels must not catch touches, or a caption would take the press meant for the button
    // beneath it.
    label.raycastTarget = false;
    return label;
}

/// The view's own object, which stays active, over a full-screen shade that takes every touch and carries a centred
/// panel; the shade starts hidden.
RectTransform& Screen(SceneObject& canvas, const char* name, const Vec2& size, const Color& behind,
                      RectTransform*& panel) {
    // The view component sits on this root, so the root has to stay active: hiding it would run
    // OnDisable, which withdraws the view from its service. Showing and hiding therefore switch
    // the shade below it.
    RectTransform& root = Child(canvas, name);
    root.Stretch();
    RectTransform& cover = Child(root.Owner(), "Shade");
    cover.Stretch();
    cover.Owner().Add<Image>().SetColour(behind);
    // The panel must stay a direct child of the shade, because SetActive finds the shade as the
    // panel's parent.
    panel = &Child(cover.Owner(), "Panel");
    panel->Place({0.5f, 0.5f}, {0, 0}, size);
    panel->Owner().Add<Image>().SetColour(panelColour);
    cover.Owner().SetActive(false);
    return root;
}

/// Title at the top of the panel, body under it.
void Heading(RectTransform& panel, std::string_view title, std::string_view body, float bodyTop) {
    RectTransform& heading = Child(panel.Owner(), "Title");
    heading.SetAnchors({0, 1}, {1, 1});
    heading.SetPivot({0.5f, 1});
    heading.SetAnchoredPosition({0, -padding});
    // The anchors span the panel's width, so the size is relative to it: -96 leaves a margin of 48
    // on either side, or 1004 of a panel 1100 wide.
    heading.SetSizeDelta({-2 * padding, 64});
    Text(heading, title, 48, accent).SetAlign(TextAlign::Left);
    RectTransform& text = Child(panel.Owner(), "Body");
    text.SetAnchors({0, 1}, {1, 1});
    text.SetPivot({0.5f, 1});
    text.SetAnchoredPosition({0, -bodyTop});
    text.SetSizeDelta({-2 * padding, 140});
    Text(text, body, 32, textColour).SetAlign(TextAlign::Left, TextVerticalAlign::Top);
}

// Places the button in the bottom corner that `anchor` names, using it as pivot too. With {1, 0}
// the x offset is -48, so the right edge lies 48 inside the panel; with {0, 0} it is +48 from the
// left.
Button& AddButton(RectTransform& panel, std::string_view label, const Vec2& anchor, const Color& fill,
                  const Color& labelColour) {
    RectTransform& rect = Child(panel.Owner(), "Button");
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition({anchor.x < 0.5f ? padding : -padding, padding});
    rect.SetSizeDelta(buttonSize);
    rect.Owner().Add<Image>().SetColour(fill);
    RectTransform& caption = Child(rect.Owner(), "Label");
    caption.Stretch();
    Text(caption, label, 34, labelColour).SetAlign(TextAlign::Center);
    return rect.Owner().Add<Button>();
}

/// Shows or hides the shade that carries the panel.
void SetActive(const Ref<RectTransform>& panel, bool active) {
    // An empty panel reference is ignored, so a view without its panel shows nothing.
    if (RectTransform* const rect = panel) rect->Owner().Parent()->SetActive(active);
}

}  // namespace

AdvertCardView& AdvertCardView::Create(SceneObject& canvas) {
    RectTransform* panel = nullptr;
    RectTransform& root = Screen(canvas, "AdvertCard", {1100, 420}, cardBackground, panel);
    // The body starts at 136: the title takes 48 to 112, and 24 stay free. It is 140 high and ends
    // at 276, exactly where the button row begins in a panel 420 high (420 - 48 - 96). A lower
    // panel would make them overlap.
    Heading(*panel, AdvertCard::title, AdvertCard::body, padding + 88);
    RectTransform& network = Child(panel->Owner(), "Network");
    // Spans the left half, shifted by the padding: from 48 to 598 of 1100. The close button starts
    // at 752, so a long network name has room before it.
    network.SetAnchors({0, 0}, {0.5f, 0});
    network.SetPivot({0, 0});
    network.SetAnchoredPosition({padding, padding});
    network.SetSizeDelta({0, buttonSize.y});
    // Left empty because the network is not known until Show.
    Label& networkLabel = Text(network, "", 28, quietColour);
    networkLabel.SetAlign(TextAlign::Left);
    Button& close = AddButton(*panel, AdvertCard::closeLabel, {1, 0}, accent, panelColour);
    // The references have to be in place before OnCreated, which subscribes to the close button
    // through them.
    return root.Owner().AddWith<AdvertCardView>([&](AdvertCardView& view) {
        view._panel = *panel;
        view._network = networkLabel;
        view._close = close;
    });
}

void AdvertCardView::OnCreated() {
    // The click tells the card to close and leaves the panel alone; hiding it is the work of Hide.
    if (Button* const close = _close) close->OnClick.Subscribe(this, [] { Online::Card().Close(); });
}

void AdvertCardView::OnEnable() {
    // Registration follows the enabled state: OnDisable sets the view back to null, so the card
    // does not keep pointing at a disabled view.
    Online::Card().SetView(this);
}

void AdvertCardView::OnDisable() {
    Online::Card().SetView(nullptr);
}

void AdvertCardView::OnDestroy() {
    // Removes the subscription made in OnCreated, which is tied to this object.
    if (Button* const close = _close) close->OnClick.UnsubscribeAll(this);
}

void AdvertCardView::Show(const AdvertCard& card) {
    // The name is written before the panel appears, so the previous network's name is not seen.
    if (Label* const network = _network) network->SetText("Served by " + card.Network());
    SetActive(_panel, true);
}

void AdvertCardView::Hide() {
    SetActive(_panel, false);
}

ConsentPromptView& ConsentPromptView::Create(SceneObject& canvas) {
    RectTransform* panel = nullptr;
    RectTransform& root = Screen(canvas, "ConsentPrompt", {1100, 460}, shade, panel);
    // This panel is 460 high, so its buttons start at 316 and leave 40 free under the body.
    Heading(*panel, ConsentPrompt::title, ConsentPrompt::body, padding + 88);
    Button& decline = AddButton(*panel, ConsentPrompt::declineLabel, {0, 0}, quietButton, textColour);
    Button& agree = AddButton(*panel, ConsentPrompt::agreeLabel, {1, 0}, accent, panelColour);
    return root.Owner().AddWith<ConsentPromptView>([&](ConsentPromptView& view) {
        view._panel = *panel;
        view._agree = agree;
        view._decline = decline;
    });
}

void ConsentPromptView::OnCreated() {
    // Both buttons report to the prompt, true for agreeing and false for declining, and do not
    // hide the panel themselves.
    if (Button* const agree = _agree) agree->OnClick.Subscribe(this, [] { Online::Prompt().Answer(true); });
    if (Button* const decline = _decline) decline->OnClick.Subscribe(this, [] { Online::Prompt().Answer(false); });
}

void ConsentPromptView::OnEnable() {
    Online::Prompt().SetView(this);
}

void ConsentPromptView::OnDisable() {
    Online::Prompt().SetView(nullptr);
}

void ConsentPromptView::OnDestroy() {
    if (Button* const agree = _agree) agree->OnClick.UnsubscribeAll(this);
    if (Button* const decline = _decline) decline->OnClick.UnsubscribeAll(this);
}

// The prompt is not read here, since its title, body and button labels were set in Create.
void ConsentPromptView::Show(const ConsentPrompt&) {
    SetActive(_panel, true);
}

void ConsentPromptView::Hide() {
    SetActive(_panel, false);
}

SceneObject& CreateOnlineScreens(SceneObject& parent) {
    SceneObject& object = parent.AddChild("OnlineScreens");
    object.Add<RectTransform>();
    // Over the game's canvases, whatever they are.
    object.Add<Canvas>().sortOrder = 1000;
    // Both views start with their shades hidden, so creating the screens covers nothing until a
    // service calls Show.
    ConsentPromptView::Create(object);
    AdvertCardView::Create(object);
    return object;
}

}  // namespace rf
