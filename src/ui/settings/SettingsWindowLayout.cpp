// How the settings window is built: a dark panel in the middle of the screen, one scrolling page of headed rows with
// a caption on the left and its control on the right, and a bar of back, reset and apply below, with the counter.
#include "ui/settings/SettingsWindowLayout.h"

#include <optional>

#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroups.h"
#include "platform/canvas/Masks.h"
#include "platform/canvas/Slider.h"
#include "platform/scene/SceneObject.h"
#include "ui/UITheme.h"
#include "ui/linkers/SettingsWindowLinker.h"
#include "ui/settings/SettingsWindowOptions.h"
#include "ui/widgets/ScrollIndicator.h"
#include "ui/widgets/UIButton.h"
#include "ui/windows/UIWindow.h"
#include "ui/windows/UIWindowRevealer.h"

namespace rf {
namespace {

constexpr Color shade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color panelColour{0.07f, 0.08f, 0.1f, 0.97f};
constexpr Color rowColour{0.11f, 0.12f, 0.15f, 1.0f};
constexpr Color trackColour{0.18f, 0.19f, 0.23f, 1.0f};
constexpr Color textColour{0.9f, 0.91f, 0.94f, 1.0f};
constexpr Color dimText{0.6f, 0.62f, 0.68f, 1.0f};
constexpr Color accent{0.88f, 0.68f, 0.08f, 1.0f};
// With the margin of 32 on both sides, 1176 units of the width are left for the title, the page
// and the bar.
constexpr Vec2 panelSize{1240.0f, 900.0f};
constexpr float margin = 32.0f;
// Leaves 10 units above and below a control of height 56.
constexpr float rowHeight = 76.0f;
constexpr float rowGap = 8.0f;
constexpr float headingHeight = 64.0f;
constexpr float barHeight = 96.0f;
// Used for selectors and sliders, and also for the right inset of each caption, so wider controls
// leave less room for the captions.
constexpr Vec2 controlSize{420.0f, 56.0f};
// The counter's insets are worked out from this width too, so it keeps clear of the buttons when
// the width changes.
constexpr float barButtonWidth = 240.0f;

using UITheme::Child;
using UITheme::Text;

/// A rectangle on the right of a row, vertically centred.
RectTransform& RightOfRow(SceneObject& row, const char* name, const Vec2& size) {
    RectTransform& rect = Child(row, name);
    // Anchor and pivot are both the middle of the right side, so the position below is the
    // distance between the two right edges: -24 leaves a gap of 24 whatever the size.
    rect.SetAnchors({1, 0.5f}, {1, 0.5f});
    rect.SetPivot({1, 0.5f});
    rect.SetAnchoredPosition({-24, 0});
    rect.SetSizeDelta(size);
    return rect;
}

/// Fills the page from the top: headings and rows, one below the other.
class PageBuilder {
public:
    // Keeps a reference, so the content rectangle must outlive the builder.
    explicit PageBuilder(RectTransform& content) : _content(content) {}

    void Heading(const std::string& title) {
        RectTransform& rect = Place("Heading", headingHeight);
        // On a child: stretching the heading's own rectangle would fill the whole page with it.
        RectTransform& text = Child(rect.Owner(), "Title");
        // The first pair holds the left and bottom insets, the second the right and top ones.
        text.Stretch({8, 0}, {0, 0});
        Text(text, title, 30, accent);
    }

    /// A row with its caption; the control goes on its right.
    SceneObject& Row(const std::string& caption) {
        RectTransform& rect = Place(caption.c_str(), rowHeight);
        rect.Owner().Add<Image>().SetColour(rowColour);
        RectTransform& text = Child(rect.Owner(), "Caption");
        // The right inset is 420 + 48 = 468: the control's width, the 24 that RightOfRow leaves at
        // the row's end, and 24 between caption and control.
        text.Stretch({24, 0}, {controlSize.x + 48, 0});
        Text(text, caption, 28, textColour);
        return rect.Owner();
    }

    // Includes the gap after the last row. One heading and one row give 64 + 8 + 76 + 8 = 156.
    float Height() const { return _y; }

private:
    // Puts a strip of full width at the current depth and moves the depth on, so the order of
    // calls is the order on the page. The first heading sits at 0, the row after it at -72 and the
    // next row at -156.
    RectTransform& Place(const char* name, float height) {
        RectTransform& rect = Child(_content.Owner(), name);
        // Anchored along the top edge, so a width delta of 0 means the content's full width, and
        // the top pivot makes the position that of the strip's upper edge.
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetAnchoredPosition({0, -_y});
        rect.SetSizeDelta({0, height});
        _y += height + rowGap;
        return rect;
    }

    RectTransform& _content;
    float _y = 0.0f;
};

UIToggle* AddToggle(PageBuilder& page, const std::string& caption) {
    SceneObject& row = page.Row(caption);
    RectTransform& rect = RightOfRow(row, "Toggle", {96, 48});
    Image& background = rect.Owner().Add<Image>();
    RectTransform& knob = Child(rect.Owner(), "Knob");
    knob.Place({0.5f, 0.5f}, {0, 0}, {36, 36});
    // Lets a press on the knob go through to the toggle's box behind it.
    knob.Owner().Add<Image>().raycastTarget = false;
    RectTransform& text = Child(rect.Owner(), "State");
    // Anchored to the box's left edge but with its pivot on the right, so the text lies outside
    // the box, 16 units to its left. It reaches 24 + 96 + 16 + 90 = 226 units in from the row's
    // end, well short of the caption.
    text.SetAnchors({0, 0.5f}, {0, 0.5f});
    text.SetPivot({1, 0.5f});
    text.SetAnchoredPosition({-16, 0});
    text.SetSizeDelta({90, 48});
    Label& state = Text(text, "", 24, dimText, TextAlign::Right);
    // The toggle only receives references to its parts; the state text starts empty.
    return &rect.Owner().AddWith<UIToggle>([&](UIToggle& toggle) {
        toggle._background = background;
        toggle._knob = knob;
        toggle._label = state;
    });
}

// anchorX is both anchor and pivot: 0 sets the arrow flush with the parent's left edge and 1 with
// its right edge, inside the parent in both cases.
Button& Arrow(SceneObject& parent, const char* name, const char* glyph, float anchorX) {
    RectTransform& rect = Child(parent, name);
    rect.SetAnchors({anchorX, 0.5f}, {anchorX, 0.5f});
    rect.SetPivot({anchorX, 0.5f});
    rect.SetSizeDelta({56, 56});
    rect.Owner().Add<Image>().SetColour(trackColour);
    Text(Child(rect.Owner(), "Glyph"), glyph, 30, textColour, TextAlign::Center).Frame().Stretch();
    return rect.Owner().Add<Button>();
}

UISelector* AddSelector(PageBuilder& page, const std::string& caption, const std::vector<std::string>& options) {
    SceneObject& row = page.Row(caption);
    RectTransform& rect = RightOfRow(row, "Selector", controlSize);
    Button& prev = Arrow(rect.Owner(), "Previous", "<", 0);
    Button& next = Arrow(rect.Owner(), "Next", ">", 1);
    RectTransform& text = Child(rect.Owner(), "Value");
    // An inset of 64 on each side clears the 56 wide arrows by 8, and the 10 at the bottom is the
    // height of the strip of dots. That leaves 420 - 128 = 292 units for the text.
    text.Stretch({64, 10}, {64, 0});
    Label& value = Text(text, "", 26, textColour, TextAlign::Center);
    RectTransform& dots = Child(rect.Owner(), "Dots");
    dots.SetAnchors({0.5f, 0}, {0.5f, 0});
    dots.SetPivot({0.5f, 0});
    // The strip grows with the number of options: four make it 64 wide, of which the three gaps of
    // the layout take 18.
    dots.SetSizeDelta({static_cast<float>(options.size()) * 16.0f, 10});
    dots.Owner().Add<HorizontalLayout>().spacing = 6;
    return &rect.Owner().AddWith<UISelector>([&](UISelector& selector) {
        selector._options = options;
        selector._loop = false;
        selector._prevButton = prev;
        selector._nextButton = next;
        selector._label = value;
        selector._dotsContainer = dots;
    });
}

/// A distance slider carries a group of its own, which stays visible while the rest of the window fades.
UISlider* AddSlider(PageBuilder& page, const std::string& caption, SettingsWindowOptions::Range range,
                    const std::string& format, bool previewed = false) {
    SceneObject& row = page.Row(caption);
    RectTransform& rect = RightOfRow(row, "Slider", controlSize);
    // Draws nothing, but covers the slider's whole area, including the parts above and below the
    // thin track, as a target for the pointer.
    rect.Owner().Add<Image>().SetColour(colors::clear);
    if (previewed) rect.Owner().Add<CanvasGroup>();
    RectTransform& track = Child(rect.Owner(), "Track");
    // The insets leave a bar 56 - 44 = 12 high and 420 - 110 = 310 wide. The 110 on the right
    // holds the value text, which is 96 wide, and a gap of 14.
    track.Stretch({0, 22}, {110, 22});
    track.Owner().Add<Image>().SetColour(trackColour);
    RectTransform& fill = Child(track.Owner(), "Fill");
    fill.Stretch();
    fill.Owner().Add<Image>().SetColour(accent);
    RectTransform& handle = Child(track.Owner(), "Handle");
    // Three times as high as the track, so it is easier to grab.
    handle.SetSizeDelta({36, 36});
    handle.Owner().Add<Image>();
    RectTransform& text = Child(rect.Owner(), "Value");
    text.SetAnchors({1, 0}, {1, 1});
    text.SetPivot({1, 0.5f});
    text.SetSizeDelta({96, 0});
    Label& value = Text(text, "", 26, textColour, TextAlign::Right);
    // Sits on the same object as the UISlider added below, and gets its rectangles and range
    // before that one is created.
    Slider& slider = rect.Owner().Add<Slider>();
    slider.fillRect = fill;
    slider.handleRect = handle;
    slider.SetRange(range.min, range.max);
    return &rect.Owner().AddWith<UISlider>([&](UISlider& s) {
        s._valueLabel = value;
        s._labelFormat = format;
    });
}

/// A button of the bottom bar, `fromRight` button widths (and gaps) from its right end, or at its left end.
UIButton& BarButton(SceneObject& bar, const char* caption, std::optional<int> fromRight, const Color& colour) {
    RectTransform& rect = Child(bar, caption);
    // An empty fromRight means the left end, which is different from 0, the rightmost place.
    const float anchorX = fromRight ? 1.0f : 0.0f;
    rect.SetAnchors({anchorX, 0.5f}, {anchorX, 0.5f});
    rect.SetPivot({anchorX, 0.5f});
    // Each step to the left is one button and one gap: 0 gives 0 and 1 gives -260. On the left end
    // there is no offset.
    rect.SetAnchoredPosition({fromRight ? -static_cast<float>(*fromRight) * (barButtonWidth + 20.0f) : 0.0f, 0});
    rect.SetSizeDelta({barButtonWidth, 72});
    rect.Owner().Add<Image>().SetColour(colour);
    Label& label = Text(Child(rect.Owner(), "Caption"), caption, 30, colors::white, TextAlign::Center);
    label.Frame().Stretch();
    return rect.Owner().AddWith<UIButton>([&](UIButton& button) { button._label = label; });
}

// Creates the controls in page order and stores each in its controller field. The captions here
// are for display only: the change list takes its names and order from the rows table, and a new
// control also needs a row there to be filled, read and compared.
void BuildControls(SettingsWindowController& c, PageBuilder& page) {
    namespace o = SettingsWindowOptions;
    page.Heading("General");
    c._gore = AddToggle(page, "Gore");
    c._voxelDestruction = AddToggle(page, "Voxel Destruction");
    c._asyncDestruction = AddToggle(page, "Async Destruction");
    page.Heading("Graphics");
    c._graphicsPreset = AddSelector(page, "Graphics Quality", o::graphicsPreset);
    c._fpsLimit = AddSelector(page, "Frame Rate Limit", o::fpsLimit);
    c._statsDisplay = AddToggle(page, "Stats Display");
    c._renderScale = AddSelector(page, "Render Resolution", o::renderScale);
    c._shadowQuality = AddSelector(page, "Shadow Quality", o::shadowQuality);
    // The last argument gives the slider its own canvas group; the three distance sliders are the
    // ones that need it.
    c._shadowDistance = AddSlider(page, "Shadow Distance", o::shadowDistance, "F0", true);
    c._debrisShadows = AddToggle(page, "Debris Shadows");
    c._fog = AddToggle(page, "Fog");
    c._bloom = AddToggle(page, "Bloom");
    c._vignette = AddToggle(page, "Vignette");
    c._colorCorrection = AddToggle(page, "Color Correction");
    c._antiAliasing = AddSelector(page, "Anti-Aliasing", o::antiAliasing);
    c._renderDistance = AddSlider(page, "Render Distance", o::renderDistance, "F0", true);
    c._grassDistance = AddSlider(page, "Grass Distance", o::grassDistance, "F0", true);
    c._waterQuality = AddSelector(page, "Water Quality", o::waterQuality);
    page.Heading("Audio");
    // The five volumes share one range and one format.
    c._masterVolume = AddSlider(page, "Master Volume", o::volume, "P0");
    c._musicVolume = AddSlider(page, "Music", o::volume, "P0");
    c._sfxVolume = AddSlider(page, "SFX", o::volume, "P0");
    c._ambientVolume = AddSlider(page, "Ambient", o::volume, "P0");
    c._uiVolume = AddSlider(page, "UI Sounds", o::volume, "P0");
    page.Heading("Controls");
    c._cameraSensitivity = AddSlider(page, "Mouse Sensitivity", o::cameraSensitivity, "F1");
    page.Heading("Accessibility");
    c._colorblindMode = AddSelector(page, "Colorblind Mode", o::colorblindMode);
}

}  // namespace

SettingsWindowController& BuildSettingsWindow(SceneObject& canvas, Ref<UIWindow> menuWindow,
                                              Ref<UIWindow> pauseMenuWindow) {
    RectTransform& root = Child(canvas, "Settings");
    root.Stretch();
    // Darkens the whole canvas behind the panel, as the root is stretched over it.
    root.Owner().Add<Image>().SetColour(shade);
    root.Owner().Add<UIWindowFadeRevealer>();
    UIWindow& window = root.Owner().Add<UIWindow>();

    RectTransform& panel = Child(root.Owner(), "Panel");
    panel.Place({0.5f, 0.5f}, {0, 0}, panelSize);
    panel.Owner().Add<Image>().SetColour(panelColour);
    RectTransform& title = Child(panel.Owner(), "Title");
    title.SetAnchors({0, 1}, {1, 1});
    title.SetPivot({0.5f, 1});
    title.SetAnchoredPosition({0, -margin});
    // The negative width delta takes the margin off both sides. The title covers 32 to 88 units
    // below the panel's top, and the page begins at 112.
    title.SetSizeDelta({-2 * margin, 56});
    Text(title, "Settings", 40, colors::white);

    RectTransform& view = Child(panel.Owner(), "Page");
    // The bottom inset of 144 is the bar's margin and height plus a gap of 16, the top one of 112
    // is the title's space. What remains of the 900 is a view 644 high.
    view.Stretch({margin, barHeight + margin + 16}, {margin, margin + 80});
    view.Owner().Add<Image>().SetColour(colors::clear);
    // Cuts the rows off at the view's edges; without it they would run over the title and the bar
    // while scrolling.
    view.Owner().Add<RectClip>();
    RectTransform& content = Child(view.Owner(), "Rows");
    // Hangs from the view's top edge. Its height is set only after the rows are built, further
    // down.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    ScrollView& scroll = view.Owner().Add<ScrollView>();
    scroll.content = content;
    scroll.horizontal = false;
    // In the panel's right margin, beside the page and as high as it, so that it covers no control.
    const float pageBottom = barHeight + margin + 16, pageTop = margin + 80;
    RectTransform& track = AddScrollBar(panel.Owner(), scroll);
    // A negative height delta shortens the track by 144 + 112 = 256, to the page's 644. This
    // counts on the track being anchored over the panel's full height.
    track.SetSizeDelta({track.SizeDelta().x, -(pageBottom + pageTop)});
    // The x offset centres the track within the margin of 32. The bottom inset is larger than the
    // top one by 32, so the middle moves up by half of that, 16.
    track.SetAnchoredPosition({-(margin - track.SizeDelta().x) / 2, (pageBottom - pageTop) / 2});

    RectTransform& bar = Child(panel.Owner(), "Bar");
    bar.SetAnchors({0, 0}, {1, 0});
    bar.SetPivot({0.5f, 0});
    bar.SetAnchoredPosition({0, margin});
    bar.SetSizeDelta({-2 * margin, barHeight});
    // Back goes to the left end, Apply to the right end, and Reset one place to the left of Apply.
    UIButton& back = BarButton(bar.Owner(), "Back", std::nullopt, trackColour);
    UIButton& reset = BarButton(bar.Owner(), "Reset", 1, trackColour);
    UIButton& apply = BarButton(bar.Owner(), "Apply", 0, accent);
    // Between the back button and the reset button.
    RectTransform& counter = Child(bar.Owner(), "Changes");
    // The left inset of 260 is the back button and a gap, the right one of 520 is two buttons with
    // their gaps. In a bar 1176 wide this leaves 396 for the counter.
    counter.Stretch({barButtonWidth + 20.0f, 0}, {2 * barButtonWidth + 40.0f, 0});
    Label& changes = Text(counter, "", 26, dimText, TextAlign::Center);

    // The references are filled in the setup callback because OnCreated subscribes to the window
    // and buttons it finds in them.
    SettingsWindowController& controller = root.Owner().AddWith<SettingsWindowController>([&](auto& c) {
        PageBuilder page(content);
        BuildControls(c, page);
        // Must follow BuildControls, as the height is only known then. Five headings and 25 rows
        // come to 5 * 72 + 25 * 84 = 2460, far more than the view, so the page scrolls.
        content.SetSizeDelta({0, page.Height()});
        c._window = window;
        // This layout has a single page, so the list has one entry.
        c._tabScrollViews = {scroll};
        c._applyButton = apply;
        c._resetButton = reset;
        c._changesLabel = changes;
        // No canvas group is added to the root in this function, so the lookup comes after the
        // revealer and the window, which may have brought one along.
        c._windowCanvasGroup = root.Owner().Get<CanvasGroup>();
    });
    // Added last, since it refers to the window, the controller and the back button.
    root.Owner().AddWith<SettingsWindowLinker>([&](SettingsWindowLinker& linker) {
        linker._window = window;
        linker._controller = controller;
        linker._backButton = back;
        linker._menuWindow = menuWindow;
        linker._pauseMenuWindow = pauseMenuWindow;
    });
    return controller;
}

}  // namespace rf
