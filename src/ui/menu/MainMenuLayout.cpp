// How the main menu looks: a dark column on the left with the title and the choices, the news in the lower right,
// and the world behind. The map select lays out a card for each map across the middle.
#include "ui/menu/MainMenuLayout.h"

#include "gameplay/scene/GameVersion.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Layout.h"
#include "platform/canvas/LayoutGroups.h"
#include "ui/UITheme.h"
#include "ui/linkers/GamemodeSelectWindowLinker.h"
#include "ui/linkers/MenuWindowLinker.h"
#include "ui/reveal/CanvasGroupRevealer.h"
#include "ui/settings/SettingsWindowLayout.h"
#include "ui/widgets/NewsCarousel.h"
#include "ui/widgets/NewsCarouselDot.h"
#include "ui/widgets/UIStaggerIntro.h"
#include "ui/windows/UIWindow.h"

namespace rf {
namespace {

using namespace UITheme;

// The button stack starts 60 in and is 560 wide, which leaves the same 60 free on the right of the
// 680 column.
constexpr float columnWidth = 680.0f;
constexpr Vec2 menuButtonSize{560.0f, buttonHeight};
// From the top of a card, the picture takes 16 to 298, the name 314 to 362 and the blurb 362 to
// 402, so 18 of the 420 remain below. A change to either height must keep this sum within the
// card.
constexpr Vec2 cardSize{500.0f, 420.0f};
constexpr float pictureHeight = 282.0f;

// Anchors and pivot all sit in the parent's top left corner, so the size is absolute and a
// position further down has a more negative y: {60, -330} is 60 in and 330 down.
RectTransform& TopLeft(SceneObject& parent, const std::string& name, const Vec2& position, const Vec2& size) {
    RectTransform& rect = Child(parent, name);
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

/// A full-screen window; `shaded` darkens what lies behind it.
UIWindow& Window(SceneObject& canvas, const std::string& name, bool shaded) {
    RectTransform& root = Child(canvas, name);
    root.Stretch();
    if (shaded) Fill(root.Owner(), shade);
    return root.Owner().Add<UIWindow>();
}

// The preferred size repeats the button's own size, because the column's VerticalLayout works from
// the LayoutElement.
UIButton& ColumnButton(SceneObject& column, const std::string& caption, bool primary) {
    UIButton& button = primary ? MenuButton(column, caption, menuButtonSize, accent, accentText)
                               : MenuButton(column, caption, menuButtonSize);
    button.Owner().Add<LayoutElement>().SetPreferred(menuButtonSize);
    return button;
}

TemplatePtr NewsPanel(const NewsItem& item) {
    // The item is captured by value: the template can be built after the caller's span of news has
    // gone, so a reference would dangle.
    return Template::Make("News", [item](SceneObject& root) {
        root.Add<RectTransform>().Stretch();
        RectTransform& title = TopLeft(root, "Title", {margin, -margin}, {700, 48});
        Text(title, item.title, headingSize, accent);
        RectTransform& body = Child(root, "Body");
        // The title ends at margin + 48 from the top and the body starts at margin + 56, 8 units
        // below it.
        body.Stretch({margin, 56}, {margin, margin + 56});
        Label& text = Text(body, item.body, bodySize - 2, UITheme::text, TextAlign::Left);
        text.SetWrap(true);
        text.SetAlign(TextAlign::Left, TextVerticalAlign::Top);
    });
}

TemplatePtr NewsDot() {
    return Template::Make("NewsDot", [](SceneObject& root) {
        root.Add<RectTransform>().SetSizeDelta({40, 8});
        root.Add<LayoutElement>().SetPreferred({40, 8});
        Image& back = Fill(root, {1, 1, 1, 0.3f});
        RectTransform& fillRect = Child(root, "Fill");
        fillRect.Stretch();
        Image& fill = Fill(fillRect.Owner(), accent);
        // A horizontally filled image can show any fraction of its width, so the accent bar can
        // grow over the faint back image without being resized.
        fill.SetType(ImageType::Filled);
        fill.SetFillMethod(FillMethod::Horizontal);
        // Pointer hits pass through the bar to the back image behind it.
        fill.raycastTarget = false;
        root.AddWith<NewsCarouselDot>([&](NewsCarouselDot& dot) {
            dot._bgImage = back;
            dot._fillImage = fill;
        });
    });
}

// Anchored and pivoted at the menu's lower right corner, so the offsets move the box inwards: left
// by twice the margin and up by as much. The carousel gets its two roots and one panel template
// for each item, in the order of the span.
void BuildNews(SceneObject& menu, std::span<const NewsItem> news) {
    RectTransform& rect = Child(menu, "News");
    rect.SetAnchors({1, 0}, {1, 0});
    rect.SetPivot({1, 0});
    rect.SetAnchoredPosition({-margin * 2, margin * 2});
    rect.SetSizeDelta({780, 300});
    Fill(rect.Owner(), UITheme::panel);
    RectTransform& content = Child(rect.Owner(), "Panels");
    content.Stretch();
    RectTransform& dots = Child(rect.Owner(), "Dots");
    dots.SetAnchors({0, 0}, {0, 0});
    dots.SetPivot({0, 0});
    dots.SetAnchoredPosition({margin, margin});
    dots.SetSizeDelta({300, 8});
    HorizontalLayout& row = dots.Owner().Add<HorizontalLayout>();
    row.spacing = 10;
    // Without forced expansion the dots keep their preferred 40 by 8 instead of being spread over
    // the 300 wide row.
    row.forceExpand = {false, false};
    rect.Owner().AddWith<NewsCarousel>([&](NewsCarousel& carousel) {
        carousel._contentRoot = content;
        carousel._dotsRoot = dots;
        carousel._dotPrefab = NewsDot();
        for (const NewsItem& item : news) carousel._entries.push_back({.contentPrefab = NewsPanel(item)});
    });
}

// Carries the column's buttons from BuildColumn to BuildMainMenu, which wires them to the menu
// linker. The pointers own nothing; the buttons belong to the scene objects under the column.
struct MenuColumn {
    UIButton* play;
    UIButton* settings;
    UIButton* about;
    UIButton* discord;
    UIButton* youtube;
};

MenuColumn BuildColumn(SceneObject& menu) {
    RectTransform& column = Child(menu, "Column");
    // The anchors span the left edge from bottom to top, so a height delta of 0 means the full
    // height of the menu, while the width is the plain 680.
    column.SetAnchors({0, 0}, {0, 1});
    column.SetPivot({0, 0.5f});
    column.SetSizeDelta({columnWidth, 0});
    Fill(column.Owner(), {0.05f, 0.055f, 0.07f, 0.88f});
    Label& title = Text(TopLeft(column.Owner(), "Title", {60, -110}, {620, 110}), "RUBBLEFIELD", 84, accent);
    title.SetWrap(false);
    Text(TopLeft(column.Owner(), "Tagline", {64, -222}, {600, 44}), "Shoot it, cut it, blow it up.", bodySize, dimText);
    RectTransform& buttons = TopLeft(column.Owner(), "Buttons", {60, -330}, {menuButtonSize.x, 600});
    VerticalLayout& stack = buttons.Owner().Add<VerticalLayout>();
    stack.spacing = gap + 4;
    // Buttons are stretched to the width of the stack but not in height, so five of them do not
    // spread over the 600 units.
    stack.forceExpand = {true, false};
    MenuColumn built{};
    built.play = &ColumnButton(buttons.Owner(), "Play", true);
    built.settings = &ColumnButton(buttons.Owner(), "Settings", false);
    built.about = &ColumnButton(buttons.Owner(), "About", false);
    built.discord = &ColumnButton(buttons.Owner(), "Community", false);
    built.youtube = &ColumnButton(buttons.Owner(), "Videos", false);
    buttons.Owner().AddWith<UIStaggerIntro>([](UIStaggerIntro&) {});
    RectTransform& version = Child(column.Owner(), "Version");
    version.SetAnchors({0, 0}, {1, 0});
    version.SetPivot({0, 0});
    version.SetAnchoredPosition({64, margin});
    // The anchors span the column's width, so the delta is taken off it: 680 - 128 leaves 552,
    // which from x = 64 ends 64 short of the right edge.
    version.SetSizeDelta({-128, 36});
    Label& label = Text(version, "", smallSize, dimText);
    version.Owner().AddWith<GameVersion>([&](GameVersion& v) { v.text = label; });
    return built;
}

/// The about box: a title, a few lines and a close button, animated in over a dimmed menu.
UIWindow& BuildAbout(SceneObject& canvas, UIButton*& close) {
    UIWindow& window = Window(canvas, "About", false);
    // The box and its shade come in and go out tile by tile. The window's own image becomes the tiles' mask, which
    // draws nothing itself, so the shade is a child that the mask lets through.
    window.Owner().AddWith<CanvasGroupRevealer>([](CanvasGroupRevealer& tiles) {
        // The revealer copies this template in BuildMask, which runs when it is enabled and again
        // before each Reveal or Hide. Without a material it builds no mask, and the box would
        // appear and vanish at once.
        tiles._revealMaterial = std::make_shared<CanvasMaterial>("UI/TileMask", "AboutTiles");
    });
    RectTransform& backdrop = Child(window.Owner(), "Shade");
    backdrop.Stretch();
    Fill(backdrop.Owner(), shade);
    RectTransform& panel = Child(window.Owner(), "Panel");
    panel.Place({0.5f, 0.5f}, {0, 0}, {1000, 620});
    Fill(panel.Owner(), UITheme::panel);
    Text(TopLeft(panel.Owner(), "Title", {margin + 8, -margin}, {800, 64}), "About", titleSize, text);
    RectTransform& body = Child(panel.Owner(), "Body");
    // The insets leave 620 - 150 - 120 = 350 units of height for the lines, between the title and
    // the close button. Longer text needs a taller panel or a smaller font.
    body.Stretch({margin + 8, 150}, {margin + 8, 120});
    Label& lines = Text(body,
                        "A sandbox of voxel buildings that break the way they are hit: shots chip them, blades cut "
                        "them, bombs blow them apart, and what loses its footing falls under real physics.\n\n"
                        "Pick props, weapons and tools from the catalogue, place them, and take the place apart.",
                        bodySize, dimText);
    lines.SetWrap(true);
    lines.SetAlign(TextAlign::Left, TextVerticalAlign::Top);
    UIButton& button = MenuButton(panel.Owner(), "Close", {300, 88}, accent, accentText);
    // The position is that of the button's centre: 44 is half its height of 88, so its lower edge
    // stands one margin above the panel's.
    button.Owner().Get<RectTransform>()->Place({0.5f, 0}, {0, margin + 44}, {300, 88});
    // The window is the return value, so the button goes out through the reference for the caller
    // to wire up.
    close = &button;
    return window;
}

// The card's root carries the button, which makes the whole card the thing to press. The object is
// named after the map's title.
UIButton& MapCard(SceneObject& row, const MapChoice& map) {
    RectTransform& rect = Child(row, map.title);
    rect.SetSizeDelta(cardSize);
    rect.Owner().Add<LayoutElement>().SetPreferred(cardSize);
    Fill(rect.Owner(), UITheme::panel);
    RectTransform& picture = TopLeft(rect.Owner(), "Picture", {16, -16}, {cardSize.x - 32, pictureHeight});
    Image& image = Fill(picture.Owner(), raised);
    // The picture lies over most of the card and must not take the pointer from it.
    image.raycastTarget = false;
    // A map without a picture keeps the plain raised colour as a placeholder. With one, the colour
    // turns white first, since an image's colour tints its texture.
    if (!map.picture.empty()) {
        image.SetColour(colors::white);
        image.SetTexture(CanvasTexture::Named(map.picture, {480, 270}));
    }
    Text(TopLeft(rect.Owner(), "Name", {24, -pictureHeight - 32}, {cardSize.x - 48, 48}), map.title, headingSize, text);
    RectTransform& blurb = TopLeft(rect.Owner(), "Blurb", {24, -pictureHeight - 80}, {cardSize.x - 48, 40});
    Text(blurb, map.blurb, smallSize, dimText);
    return rect.Owner().Add<UIButton>();
}

GamemodeSelectWindowLinker& BuildMapSelect(SceneObject& canvas, std::span<const MapChoice> maps) {
    UIWindow& window = Window(canvas, "MapSelect", true);
    Text(TopLeft(window.Owner(), "Title", {80, -70}, {900, 80}), "Choose a map", titleSize + 12, text);
    RectTransform& row = Child(window.Owner(), "Maps");
    // Each card counts with one gap: three maps give 3 x 540 = 1620, while the cards and the two
    // gaps between them need 1580. The centred layout leaves the spare 40 as 20 on either side.
    // The row does not wrap, so many maps make it wider than the screen.
    row.Place({0.5f, 0.5f}, {0, 20}, {static_cast<float>(maps.size()) * (cardSize.x + 40), cardSize.y});
    HorizontalLayout& layout = row.Owner().Add<HorizontalLayout>();
    layout.spacing = 40;
    layout.childAlignment = ChildAlignment::MiddleCenter;
    layout.forceExpand = {false, false};
    std::vector<GamemodeSelectWindowLinker::MapEntry> entries;
    // Pairs each card's button with the scene of the same map, so the linker needs no lookup by
    // title or position.
    for (const MapChoice& map : maps) entries.push_back({&MapCard(row.Owner(), map), map.scene});
    UIButton& back = MenuButton(window.Owner(), "Back", {300, 88});
    // Adding half the size, 150 and 44, to the centre position puts the button's lower left corner
    // 80 units from both edges of the window.
    back.Owner().Get<RectTransform>()->Place({0, 0}, {80 + 150, 80 + 44}, {300, 88});
    // The linker is returned rather than the window, because BuildMainMenu still has to give it
    // the menu linker.
    return window.Owner().AddWith<GamemodeSelectWindowLinker>([&](GamemodeSelectWindowLinker& linker) {
        linker._window = window;
        linker._backButton = back;
        linker._maps = entries;
    });
}

}  // namespace

// Builds the windows first and wires them afterwards, since the menu linker refers to buttons and
// windows from all of them. The returned linker lives on its own child of the canvas.
MenuWindowLinker& BuildMainMenu(SceneObject& canvas, std::span<const MapChoice> maps, std::span<const NewsItem> news,
                                const MenuLinks& links, const MenuCameras& cameras) {
    UIWindow& menu = Window(canvas, "Menu", false);
    const MenuColumn column = BuildColumn(menu.Owner());
    BuildNews(menu.Owner(), news);
    GamemodeSelectWindowLinker& select = BuildMapSelect(canvas, maps);
    // BuildAbout fills this in; it must run before the linker below takes the pointer.
    UIButton* aboutClose = nullptr;
    UIWindow& about = BuildAbout(canvas, aboutClose);
    // The menu window has to exist by now, as the settings window is given it as the place to
    // return to.
    SettingsWindowController& settings = BuildSettingsWindow(canvas, &menu);
    // On a canvas object that is never hidden, so that it runs whichever window shows.
    MenuWindowLinker& linker = canvas.AddChild("[Menu]").AddWith<MenuWindowLinker>([&](MenuWindowLinker& l) {
        l._window = menu;
        l._settingsButton = column.settings;
        l._startButton = column.play;
        l._aboutButton = column.about;
        l._aboutCloseButton = aboutClose;
        l._discordButton = column.discord;
        l._youtubeButton = column.youtube;
        l._discordUrl = links.discordUrl;
        l._youtubeUrl = links.youtubeUrl;
        l._settingsWindow = settings.Owner().Get<UIWindow>();
        l._gamemodeSelectLinker = select;
        l._aboutWindow = about;
        l._mainMenuCamera = cameras.menu;
        l._gamemodeSelectCamera = cameras.mapSelect;
    });
    // The two linkers refer to each other, so this half of the link can be set only once the menu
    // linker exists.
    select._menuLinker = linker;
    return linker;
}

}  // namespace rf
