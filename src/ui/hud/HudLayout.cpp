// How the HUD is laid out: the thumbs' controls in the lower corners, the crosshair in the middle, the tools bar
// along the bottom and the menu buttons in the top right. Each group is anchored to its own corner, so a wider
// screen only spreads them apart.
#include "ui/hud/HudLayout.h"

#include <tuple>

#include "foundation/input/TouchLookArea.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Layout.h"
#include "platform/canvas/LayoutGroups.h"
#include "ui/UITheme.h"
#include "ui/hud/EquippedToolsUI.h"
#include "ui/hud/HudCrosshairController.h"
#include "ui/hud/HudFireSpawnIcon.h"
#include "ui/hud/HudStick.h"
#include "ui/hud/HudToolGunButton.h"
#include "ui/hud/HudVehicleHider.h"
#include "ui/hud/MobileInteractButton.h"
#include "ui/linkers/HudWindowLinker.h"
#include "ui/widgets/UIButton_HUD.h"
#include "ui/widgets/UIHoldButton.h"
#include "ui/windows/UIWindow.h"

namespace rf {
namespace {

using namespace UITheme;

constexpr Color glass{0.06f, 0.07f, 0.09f, 0.55f};
constexpr Color rim{1.0f, 1.0f, 1.0f, 0.18f};
constexpr float toolButtonSize = 116.0f;
constexpr float topButtonSize = 96.0f;

// Uses the one circle texture that UIButton shares, so the round controls differ just in size and
// colour.
Image& Disc(SceneObject& object, const Color& colour) {
    Image& image = object.Add<Image>();
    image.SetTexture(UIButton::SharedCircleTexture());
    image.SetColour(colour);
    return image;
}

/// A round thumb control, its centre at `position` from the corner `anchor`, with a caption for its icon.
UIButton_HUD& RoundButton(SceneObject& parent, const std::string& name, const Vec2& anchor, const Vec2& position,
                          float diameter, const std::string& caption) {
    RectTransform& rect = Child(parent, name);
    rect.Place(anchor, position, Vec2(diameter));
    Disc(rect.Owner(), glass);
    RectTransform& ring = Child(rect.Owner(), "Rim");
    // Insets of -3 carry the ring 3 units past the disc on each side: a button 210 across has a
    // ring of 216.
    ring.Stretch({-3, -3}, {-3, -3});
    // The rim takes no pointer, so touches are left to the disc, whose object carries the button.
    Disc(ring.Owner(), rim).raycastTarget = false;
    ring.Owner().SetSiblingIndex(0);
    // Large buttons get larger captions: Fire at 210 takes bodySize + 4, while Jump at 140 and
    // FireLeft at 150 take smallSize + 2.
    Label& label = FillText(rect.Owner(), caption, diameter > 160 ? bodySize + 4 : smallSize + 2, text);
    return rect.Owner().AddWith<UIButton_HUD>([&](UIButton_HUD& button) {
        button._label = &label;
        button._playIntroOnStart = false;
    });
}

/// A square button of the top bar, `index` places from the right.
UIButton_HUD& TopButton(SceneObject& bar, const std::string& name, int index, const std::string& caption) {
    RectTransform& rect = Child(bar, name);
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    // The pivot is the top right corner, so index 0 touches the bar's right edge and each further
    // index moves left by one button and one gap: index 2 lies 2 * (96 + gap) from the edge.
    rect.SetAnchoredPosition({-static_cast<float>(index) * (topButtonSize + gap), 0});
    rect.SetSizeDelta(Vec2(topButtonSize));
    Fill(rect.Owner(), glass);
    // Captions of one or two characters, such as "II" and ">_", serve as symbols and are set
    // large; words such as "ITEMS" need the small size.
    Label& label = FillText(rect.Owner(), caption, caption.size() > 2 ? smallSize : headingSize, text);
    return rect.Owner().AddWith<UIButton_HUD>([&](UIButton_HUD& button) {
        button._label = &label;
        button._playIntroOnStart = false;
    });
}

/// A bar under the caption that lights while the button's mode is on: the button's icon.
void ModeLight(UIButton_HUD& button) {
    RectTransform& rect = Child(button.Owner(), "Icon");
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetAnchoredPosition({0, 12});
    // The anchors span the button's width, so this width is relative to it: -32 leaves 16 free on
    // either side, a bar 64 wide on a button of 96.
    rect.SetSizeDelta({-32, 8});
    // Set before the next line, which reads it for the bar's first colour, so the bar starts in
    // the same colour as the button's default.
    button._defaultIconColor = rim;
    button._icon = Fill(rect.Owner(), button._defaultIconColor);
    button._icon->raycastTarget = false;
}

OnScreenStick& Stick(SceneObject& hud) {
    RectTransform& rect = Child(hud, "Stick");
    // Centred 270 from both edges and 300 across, the stick covers 120 to 420 from the corner each
    // way.
    rect.Place({0, 0}, {270, 270}, Vec2(300));
    Disc(rect.Owner(), glass);
    RectTransform& handle = Child(rect.Owner(), "Handle");
    handle.Place({0.5f, 0.5f}, {0, 0}, Vec2(128));
    // The handle takes no pointer, so a finger that lands on it reaches the disc, where the stick
    // component sits.
    Disc(handle.Owner(), {1.0f, 1.0f, 1.0f, 0.55f}).raycastTarget = false;
    return rect.Owner().AddWith<OnScreenStick>([&](OnScreenStick& stick) {
        stick.handle = handle;
        stick.handleRange = 0.55f;
        stick.deadZone = 0.1f;
    });
}

/// A thin bar of the crosshair, centred at `offset`.
void Tick(SceneObject& crosshair, const Vec2& offset, const Vec2& size) {
    RectTransform& rect = Child(crosshair, "Tick");
    rect.Place({0.5f, 0.5f}, offset, size);
    Fill(rect.Owner(), {1.0f, 1.0f, 1.0f, 0.9f}).raycastTarget = false;
}

SceneObject& Crosshair(SceneObject& hud, const std::string& name, float spread, float length) {
    RectTransform& rect = Child(hud, name);
    // Just large enough for the arms: a spread of 6 and a length of 10 make a box of 32 by 32.
    rect.Place({0.5f, 0.5f}, {0, 0}, Vec2(2 * (spread + length)));
    SceneObject& object = rect.Owner();
    Tick(object, {0, 0}, Vec2(4));
    // Each arm begins at the spread and ends at spread + length, so its centre lies halfway: 6 and
    // 10 put it at 11, covering 6 to 16. The spread is thus the gap around the middle dot.
    Tick(object, {spread + length / 2, 0}, {length, 3});
    Tick(object, {-spread - length / 2, 0}, {length, 3});
    Tick(object, {0, spread + length / 2}, {3, length});
    Tick(object, {0, -spread - length / 2}, {3, length});
    return object;
}

void Crosshairs(SceneObject& hud) {
    SceneObject& plain = Crosshair(hud, "Crosshair", 6, 10);
    SceneObject& rifle = Crosshair(hud, "RifleCrosshair", 10, 14);
    SceneObject& shotgun = Crosshair(hud, "ShotgunCrosshair", 26, 12);
    hud.AddWith<HudCrosshairController>([&](HudCrosshairController& controller) {
        // The controller switches just what is listed here, so a crosshair built above without an
        // entry would stay on the screen all the time.
        controller.crosshairs = {
            {CrosshairType::Default, &plain}, {CrosshairType::Rifle, &rifle}, {CrosshairType::Shotgun, &shotgun}};
    });
}

EquippedToolsUI& ToolBar(SceneObject& hud) {
    RectTransform& rect = Child(hud, "Tools");
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetAnchoredPosition({0, margin});
    // Wide enough for eight buttons with their gaps; the row centres a smaller number.
    rect.SetSizeDelta({8 * (toolButtonSize + gap), toolButtonSize});
    HorizontalLayout& row = rect.Owner().Add<HorizontalLayout>();
    row.spacing = gap;
    row.childAlignment = ChildAlignment::MiddleCenter;
    // No stretching, so the buttons keep the preferred size that their template gives them.
    row.forceExpand = {false, false};
    return rect.Owner().AddWith<EquippedToolsUI>([&](EquippedToolsUI& bar) {
        // The bar is its own content: new buttons become children of the object that carries the
        // row layout.
        bar.toolsContent = &rect.Owner();
        bar.equippedToolTemplate = EquippedToolButtonTemplate();
    });
}

/// The tool gun's mode, with a button on either side that steps through the modes. The tool gun shows and hides
/// the label's object, and the buttons with it.
Label& ToolText(SceneObject& hud) {
    // The centre lies 64 above the top of the tools bar. The backdrop is 72 high and reaches 36
    // down from there, which leaves 28 between the two.
    constexpr Vec2 position{0, margin + toolButtonSize + 64};
    // Made before the label, as a sibling, so that it lies behind the text.
    RectTransform& backdrop = Child(hud, "ToolModeBackdrop");
    backdrop.Place({0.5f, 0}, position, {540, 72});
    Fill(backdrop.Owner(), {0.06f, 0.07f, 0.09f, 0.8f}).raycastTarget = false;
    CanvasGroup& shown = backdrop.Owner().Add<CanvasGroup>();
    // Starts invisible, in step with the label that it is given, which starts inactive.
    shown.SetAlpha(0.0f);
    shown.blocksRaycasts = false;
    RectTransform& rect = Child(hud, "ToolMode");
    rect.Place({0.5f, 0}, position, {520, 64});
    backdrop.Owner().AddWith<HudLabelBackdrop>([&](HudLabelBackdrop& b) { b.label = &rect.Owner(); });
    Label& label = Text(rect, "", bodySize + 2, accent, TextAlign::Center);
    for (const auto& [name, glyph, side] : {std::tuple{"Previous", "<", -1.0f}, {"Next", ">", 1.0f}}) {
        RectTransform& arrow = Child(rect.Owner(), name);
        // The arrows clear the text: 320 from the middle less half of 88 puts the inner edge at
        // 276, while the label ends at 260 and the backdrop at 270.
        arrow.Place({0.5f, 0.5f}, {side * 320.0f, 0}, Vec2(88));
        Fill(arrow.Owner(), glass);
        FillText(arrow.Owner(), glyph, headingSize, text);
        UIButton& button = arrow.Owner().AddWith<UIButton>([](UIButton& b) { b._playIntroOnStart = false; });
        // The side that placed the arrow also gives its step: -1 for "Previous", 1 for "Next".
        arrow.Owner().AddWith<HudToolGunButton>([&button, direction = side > 0 ? 1 : -1](HudToolGunButton& step) {
            step.button = button;
            step.direction = direction;
        });
    }
    rect.Owner().SetActive(false);
    return label;
}

/// The right half of the screen, under the buttons: a finger that slides there turns the view.
SceneObject& LookArea(SceneObject& hud, MobileInputProvider* input) {
    RectTransform& rect = Child(hud, "LookArea");
    // Begins at 35% of the width and runs to the right edge, over the full height: on a canvas
    // 1920 wide it starts at 672.
    rect.SetAnchors({0.35f, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    TouchLookArea& area = rect.Owner().Add<TouchLookArea>();
    rect.Owner().AddWith<HudLookZone>([&](HudLookZone& zone) { zone.lookArea = area; });
    // Without a provider the area is still built, but no input is told of it.
    if (input) input->lookArea = area;
    return rect.Owner();
}

}  // namespace

TemplatePtr EquippedToolButtonTemplate() {
    // Made at the first call and kept for the program's life, so later calls return the same
    // template.
    static const TemplatePtr made = Template::Make("EquippedTool", [](SceneObject& root) {
        root.Add<RectTransform>().SetSizeDelta(Vec2(toolButtonSize));
        // The row layout goes by the preferred size, so it is given here as well as in the
        // rectangle.
        root.Add<LayoutElement>().SetPreferred(Vec2(toolButtonSize));
        Fill(root, glass);
        RectTransform& picture = Child(root, "Icon");
        picture.Stretch(Vec2(12), Vec2(12));
        Image& icon = picture.Owner().Add<Image>();
        icon.SetPreserveAspect(true);
        // The picture, the indicator and the hold's filling all let the pointer through to the
        // root, which carries both the tap and the hold.
        icon.raycastTarget = false;
        RectTransform& bar = Child(root, "Indicator");
        bar.SetAnchors({0, 0}, {1, 0});
        bar.SetPivot({0.5f, 0});
        bar.SetSizeDelta({0, 8});
        Image& indicator = Fill(bar.Owner(), colors::white);
        indicator.raycastTarget = false;
        RectTransform& filling = Child(root, "Hold");
        filling.Stretch();
        Image& fill = Fill(filling.Owner(), {0.9f, 0.25f, 0.2f, 0.45f});
        // A vertical filling lets the hold button, which gets this image as its indicator, show a
        // part of it.
        fill.SetType(ImageType::Filled);
        fill.SetFillMethod(FillMethod::Vertical);
        fill.raycastTarget = false;
        Button& tap = root.Add<Button>();
        UIHoldButton& hold = root.AddWith<UIHoldButton>([&](UIHoldButton& h) {
            h._fillIndicator = fill;
            h._holdDuration = 0.8f;
            h._holdDelay = 0.25f;
        });
        // Added last, since it takes references to the parts made above. EquippedToolsUI looks for
        // it on the root of each new button and calls its Setup.
        root.AddWith<EquippedToolView>([&](EquippedToolView& view) {
            view.image = icon;
            view.button = tap;
            view.uiHoldButton = hold;
            view.activeIndicator = indicator;
            view.activeColor = accent;
            view.inactiveColor = {0.45f, 0.47f, 0.52f, 0.6f};
        });
    });
    return made;
}

Hud BuildHud(SceneObject& canvas, MobileInputProvider* input) {
    Hud hud;
    RectTransform& root = Child(canvas, "HUD");
    root.Stretch();
    SceneObject& object = root.Owner();
    hud.window = &object.AddWith<UIWindow>([](UIWindow& window) { window._openOnStart = true; });
    // Made first, so that the controls built after it lie on top and get their touches. Made last,
    // it would cover Fire, Jump and the other controls on the right.
    SceneObject& look = LookArea(object, input);
    // What serves the player on foot goes while a vehicle is driven: the crosshair aims nothing from the driver's
    // seat, and a tool picked from the bar could not be used there.
    SceneObject& onFoot = Child(object, "OnFoot").Owner();
    onFoot.Get<RectTransform>()->Stretch();
    onFoot.Add<CanvasGroup>();
    onFoot.Add<HudVehicleHider>();
    Crosshairs(onFoot);
    hud.toolText = &ToolText(onFoot);
    hud.toolBar = &ToolBar(onFoot);

    // The stick steers the car too, so it stays while the buttons of the player on foot go.
    OnScreenStick& stick = Stick(object);
    // A group apart from "OnFoot", though it has the same hider, so that the touch controls can be
    // switched without the crosshair and the tools bar.
    SceneObject& thumbs = Child(object, "TouchControls").Owner();
    thumbs.Get<RectTransform>()->Stretch();
    thumbs.Add<CanvasGroup>();
    thumbs.Add<HudVehicleHider>();
    // The adapter sits on the HUD's root and hands the stick to the provider. Without a provider
    // the stick is drawn but moves nothing.
    if (input) input->moveJoystick = &object.AddWith<HudStick>([&](HudStick& adapter) { adapter.stick = stick; });
    // Measured from the lower right corner: the centre is 250 in and 290 up, so a button 210
    // across covers 145 to 355 from the right edge.
    UIButton_HUD& fire = RoundButton(thumbs, "Fire", {1, 0}, {-250, 290}, 210, "FIRE");
    UIButton_HUD& jump = RoundButton(thumbs, "Jump", {1, 0}, {-480, 150}, 140, "JUMP");
    UIButton_HUD& grab = RoundButton(thumbs, "Grab", {1, 0}, {-500, 360}, 140, "GRAB");
    UIButton_HUD& fireLeft = RoundButton(thumbs, "FireLeft", {0, 0}, {200, 600}, 150, "FIRE");
    // A child of the HUD's root and not of the touch controls, so their vehicle hider does not
    // take it away. It has a canvas group of its own beside the interact component.
    UIButton_HUD& use = RoundButton(object, "Use", {1, 0}, {-250, 540}, 130, "USE");
    use.Owner().Add<CanvasGroup>();
    use.Owner().Add<MobileInteractButton>();
    // Lies on the same button as the "FIRE" caption; HudFireSpawnIcon below shows one of the two
    // at a time.
    SceneObject& place = FillText(fire.Owner(), "PLACE", bodySize + 4, accent).Owner();
    fire.Owner().AddWith<HudFireSpawnIcon>([&](HudFireSpawnIcon& icon) {
        icon.shootIcon = fire._label->Owner();
        icon.spawnIcon = place;
    });

    RectTransform& bar = Child(object, "TopBar");
    bar.SetAnchors({1, 1}, {1, 1});
    bar.SetPivot({1, 1});
    bar.SetAnchoredPosition({-margin, -margin});
    // Four places, one for each index from 0 to 3; a fifth button would need a wider bar.
    bar.SetSizeDelta({4 * (topButtonSize + gap), topButtonSize});
    hud.topBar = &bar.Owner();
    UIButton_HUD& pause = TopButton(bar.Owner(), "Pause", 0, "II");
    UIButton_HUD& items = TopButton(bar.Owner(), "Catalogue", 1, "ITEMS");
    UIButton_HUD& console = TopButton(bar.Owner(), "Console", 2, ">_");
    // Last, so that hiding it on a desktop leaves no gap.
    UIButton_HUD& fly = TopButton(bar.Owner(), "Fly", 3, "FLY");
    ModeLight(fly);

    // Comes after the buttons because it takes references to them; a button that is to act through
    // the linker must be assigned here.
    hud.linker = &object.AddWith<HudWindowLinker>([&](HudWindowLinker& linker) {
        linker._window = hud.window;
        linker._jumpButton = jump;
        linker._fireRButton = fire;
        linker._fireLButton = fireLeft;
        linker._interactButton = use;
        linker._inventoryButton = items;
        linker._grabButton = grab;
        linker._noclipButton = fly;
        linker._consoleButton = console;
        linker._pauseMenuButton = pause;
    });
    // The look area, the use button and the fly button are named singly because they are not
    // children of the touch controls' group. The other top buttons and the tools bar are left out,
    // so switching these objects does not affect them.
    hud.touchControls = {&thumbs, &stick.Owner(), &look, &use.Owner(), &fly.Owner()};
    return hud;
}

}  // namespace rf
