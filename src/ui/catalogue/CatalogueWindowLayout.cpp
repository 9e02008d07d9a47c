// How the catalogue looks: a dark panel, tabs along its top, and pages of tiles that show each entry's model.
#include "ui/catalogue/CatalogueWindowLayout.h"

#include "platform/canvas/Layout.h"
#include "platform/canvas/LayoutGroups.h"
#include "platform/canvas/Masks.h"
#include "platform/canvas/ScrollView.h"
#include "ui/UITheme.h"
#include "ui/catalogue/CatalogueViews.h"
#include "ui/catalogue/InventorySystem.h"
#include "ui/catalogue/InventoryUIController.h"
#include "ui/widgets/ScrollIndicator.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UITabGroup.h"
#include "ui/windows/UIWindow.h"

namespace rf {
namespace {

using namespace UITheme;

constexpr Vec2 panelSize{1640.0f, 860.0f};
constexpr float tabBarHeight = 80.0f;
constexpr Vec2 tabSize{230.0f, 72.0f};
constexpr Vec2 tileSize{196.0f, 236.0f};
constexpr float tileGap = 20.0f;
// Seven tiles and their gaps take 7 * 196 + 6 * 20 = 1492 units of the page's 1640 - 2 * 32 =
// 1576, which leaves room for the scroll bar; eight would need 1708.
constexpr int tileColumns = 7;

/// A look of a tab: its plain or its selected face.
RectTransform& TabFace(SceneObject& tab, const char* name, const Color& colour) {
    RectTransform& face = Child(tab, name);
    face.Stretch();
    // Neither face takes the pointer, so a press lands on the tab's root, where the button is.
    Fill(face.Owner(), colour).raycastTarget = false;
    return face;
}

// The builders given to Template::Make capture nothing, so they hold no reference to a local of
// BuildCatalogueWindow and may run after it has returned.
TemplatePtr TabTemplate() {
    return Template::Make("CatalogueTab", [](SceneObject& root) {
        RectTransform& rect = root.Add<RectTransform>();
        rect.SetSizeDelta(tabSize);
        // The tab row sizes its children itself, so the size has to be given as a preference as
        // well as on the rectangle.
        root.Add<LayoutElement>().SetPreferred(tabSize);
        Fill(root, colors::clear);
        RectTransform& plain = TabFace(root, "Default", raised);
        RectTransform& selected = TabFace(root, "Selected", accent);
        Label& title = FillText(root, "", bodySize, text);
        root.AddWith<UIButton>([&](UIButton& button) {
            button._mode = ButtonMode::Tab;
            button._defaultState = plain;
            button._activatedState = selected;
            button._activatedStartScale = 1.0f;
            button._label = title;
            button._defaultTextColor = text;
            button._activatedTextColor = accentText;
        });
        // The view's icon stays unset, so Bind shows no picture on a tab, and its button is found
        // on this same object.
        root.AddWith<CategoryButtonView>([&](CategoryButtonView& view) { view.title = title; });
    });
}

TemplatePtr PageTemplate() {
    return Template::Make("CataloguePage", [](SceneObject& root) {
        root.Add<RectTransform>();
        Fill(root, colors::clear);
        root.Add<RectClip>();
        RectTransform& sections = Child(root, "Sections");
        // Anchored and pivoted at the page's top edge, the column takes the page's width and grows
        // downwards as the fitter sets its height from the sections.
        sections.SetAnchors({0, 1}, {1, 1});
        sections.SetPivot({0.5f, 1});
        sections.SetSizeDelta({0, 0});
        VerticalLayout& column = sections.Owner().Add<VerticalLayout>();
        column.spacing = 28.0f;
        column.padding.bottom = margin;
        column.forceExpand = {true, false};
        sections.Owner().Add<ContentSizeFitter>().vertical = ContentSizeFitter::Fit::PreferredSize;
        ScrollView& scroll = root.Add<ScrollView>();
        scroll.content = sections;
        scroll.horizontal = false;
        // Tiles that run past the bottom of the page would seem to end at its edge.
        AddScrollBar(root, scroll);
        root.AddWith<CategoryView>([&](CategoryView& view) { view.contentRoot = sections; });
    });
}

// A section has no fitter of its own: its height follows from the header and the grid, and the
// page's column adds up the sections. With 15 tiles the grid has three rows, 3 * 236 + 2 * 20 =
// 748 units high.
TemplatePtr SectionTemplate() {
    return Template::Make("CatalogueSection", [](SceneObject& root) {
        root.Add<RectTransform>();
        VerticalLayout& column = root.Add<VerticalLayout>();
        column.spacing = gap;
        column.forceExpand = {true, false};
        RectTransform& header = Child(root, "Header");
        header.Owner().Add<LayoutElement>().SetPreferred({-1.0f, 44.0f});
        Label& title = Text(header, "", headingSize, accent);
        RectTransform& tiles = Child(root, "Tiles");
        GridLayout& grid = tiles.Owner().Add<GridLayout>();
        grid.cellSize = tileSize;
        grid.spacing = Vec2(tileGap);
        grid.constraint = GridLayout::Constraint::FixedColumns;
        grid.constraintCount = tileColumns;
        root.AddWith<SubCategoryView>([&](SubCategoryView& view) {
            view.header = title;
            view.contentRoot = tiles;
        });
    });
}

TemplatePtr TileTemplate() {
    return Template::Make("CatalogueTile", [](SceneObject& root) {
        root.Add<RectTransform>().SetSizeDelta(tileSize);
        Image& back = Fill(root, raised);
        // From the top of the 236 units, the icon takes 14 to 174 and the title 176 to 224, so a
        // taller icon or caption would make them overlap.
        RectTransform& frame = Child(root, "Icon");
        frame.SetAnchors({0, 1}, {1, 1});
        frame.SetPivot({0.5f, 1});
        frame.SetAnchoredPosition({0, -14});
        frame.SetSizeDelta({-28, 160});
        Image& icon = frame.Owner().Add<Image>();
        icon.SetPreserveAspect(true);
        icon.raycastTarget = false;
        RectTransform& caption = Child(root, "Title");
        caption.SetAnchors({0, 0}, {1, 0});
        caption.SetPivot({0.5f, 0});
        caption.SetAnchoredPosition({0, 12});
        caption.SetSizeDelta({-16, 48});
        Label& title = Text(caption, "", smallSize + 2.0f, text, TextAlign::Center);
        // Has to be on the root, since ItemView is given no button here and looks for one on its
        // own object. The icon and the title let the pointer through to the background.
        root.Add<Button>();
        root.AddWith<ItemView>([&](ItemView& view) {
            view.icon = icon;
            view.background = back;
            view.title = title;
        });
    });
}

// A row across the panel, a margin in from both sides, whose upper edge is `top` units below the
// panel's; y points up, hence the minus sign.
RectTransform& TopRow(SceneObject& panel, const char* name, float top, float height) {
    RectTransform& row = Child(panel, name);
    row.SetAnchors({0, 1}, {1, 1});
    row.SetPivot({0.5f, 1});
    row.SetAnchoredPosition({0, -top});
    row.SetSizeDelta({-2 * margin, height});
    return row;
}

UIButton& CloseButton(SceneObject& panel) {
    RectTransform& rect = Child(panel, "Close");
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    // The button lies 24 units in from the corner and so reaches 24 + 80 = 104 units down, just
    // where the row of tabs begins. A larger button or a higher row would cover the last tabs.
    rect.SetAnchoredPosition({-margin + 8, -margin + 8});
    rect.SetSizeDelta({80, 80});
    Fill(rect.Owner(), control);
    FillText(rect.Owner(), "×", 48, text);
    return rect.Owner().Add<UIButton>();
}

}  // namespace

// Builds the window on the canvas and returns handles to its parts, which belong to their scene
// objects and not to the result. The window and the tab group come before the logic, because the
// controller and the system are given them as they are added.
CatalogueWindow BuildCatalogueWindow(SceneObject& canvas, std::shared_ptr<const ItemDatabase> database) {
    CatalogueWindow built;
    RectTransform& root = Child(canvas, "Catalogue");
    root.Stretch();
    Fill(root.Owner(), shade);
    built.window = &root.Owner().Add<UIWindow>();

    RectTransform& panel = Child(root.Owner(), "Panel");
    panel.Place({0.5f, 0.5f}, {0, 0}, panelSize);
    // Qualified because the local `panel` hides the theme's colour of that name.
    Fill(panel.Owner(), UITheme::panel);
    Text(TopRow(panel.Owner(), "Title", margin, 56), "Catalogue", titleSize, text);
    built.closeButton = &CloseButton(panel.Owner());
    RectTransform& tabs = TopRow(panel.Owner(), "Tabs", margin + 56 + gap, tabBarHeight);
    HorizontalLayout& row = tabs.Owner().Add<HorizontalLayout>();
    row.spacing = 12.0f;
    row.childAlignment = ChildAlignment::MiddleLeft;
    row.controlChildSize = {true, true};
    row.forceExpand = {false, false};
    built.tabs = &tabs.Owner().Add<UITabGroup>();
    RectTransform& pages = Child(panel.Owner(), "Pages");
    // The top inset is 32 + 56 + 2 * 16 + 80 + 8 = 208 units, 24 below the end of the tabs at 184,
    // which leaves the pages 652 units of height. It repeats the heights of the title and tab
    // rows, so a change to either belongs here too.
    pages.Stretch({margin, 0}, {margin, margin + 56 + 2 * gap + tabBarHeight + 8});

    // The logic sits beside the window's root and not under it, so switching the root off leaves
    // the controller and the system active.
    SceneObject& logic = canvas.AddChild("[Catalogue]");
    built.controller = &logic.AddWith<InventoryUIController>([&](auto& c) { c._window = built.window; });
    built.system = &logic.AddWith<InventorySystem>([&](InventorySystem& system) {
        // Takes over the caller's pointer; `database` is empty from here on.
        system.itemDatabase = std::move(database);
        system.categoryButtonsRoot = tabs;
        system.categoriesRoot = pages;
        system.categoryTabGroup = built.tabs;
        system.categoryButtonPrefab = TabTemplate();
        system.categoryPrefab = PageTemplate();
        system.subCategoryPrefab = SectionTemplate();
        system.itemPrefab = TileTemplate();
    });
    // The handler holds a Ref and tests it at the click, so a press after the controller is gone
    // does nothing.
    built.closeButton->OnClick.Subscribe(built.controller, [controller = Ref(built.controller)] {
        if (InventoryUIController* const c = controller) c->CloseInventory();
    });
    return built;
}

}  // namespace rf
