#include "Samples.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Label.h"
#include "platform/canvas/LayoutGroups.h"
#include "platform/canvas/Selectable.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// A catalogue page: a grid of tiles, each an icon, a caption and a button, over a backdrop.
Canvas& BuildCatalogue(int tiles) {
    Canvas& canvas = SceneObject::Create("Canvas").Add<Canvas>();
    SceneObject& page = canvas.Owner().AddChild("Page");
    page.Add<RectTransform>().Stretch({40, 40}, {40, 40});
    page.Add<Image>().SetColour(Color::Hex(0x16181d, 0.9f));
    auto& grid = page.Add<GridLayout>();
    grid.cellSize = {160, 180};
    grid.spacing = {12, 12};
    const CanvasTexturePtr icons = CanvasTexture::Named("icons", {512, 512});
    for (int i = 0; i < tiles; ++i) {
        SceneObject& tile = page.AddChild("Tile");
        tile.Add<RectTransform>();
        tile.Add<Image>().SetColour(Color::Hex(0x2a2e36));
        tile.Add<Button>();
        SceneObject& icon = tile.AddChild("Icon");
        icon.Add<RectTransform>().Stretch({16, 48}, {16, 16});
        icon.Add<Image>().SetTexture(icons, {{0.25f * (i % 4), 0}, {0.25f * (i % 4 + 1), 0.25f}});
        SceneObject& caption = tile.AddChild("Caption");
        caption.Add<RectTransform>().Place({0.5f, 0}, {0, 20}, {150, 32});
        caption.Add<Label>().SetText(fmt::format("Ящик {}", i));
    }
    return canvas;
}

/// A full layout and rebuild, as after a resize: the worst that a frame of the interface costs.
void LayOutCatalogue(benchmark::State& state) {
    TestWorld world({.size = {2400, 1080}});
    Canvas& canvas = BuildCatalogue(60);
    world.Step();
    Samples frames;
    int width = 2400;
    for (auto _ : state) {
        width = width == 2400 ? 2399 : 2400;
        Screen::SetSize({width, 1080});
        frames.Measure([&] { world.Step(); });
    }
    frames.Report(state);
    state.counters["draw_calls"] = canvas.DrawList().DrawCalls();
}

/// A frame in which the pointer moves along the page's margin and nothing changes: no layout, no rebuild.
void IdleCatalogue(benchmark::State& state) {
    TestWorld world({.size = {2400, 1080}});
    Canvas& canvas = BuildCatalogue(60);
    world.Step();
    const int rebuilds = canvas.Rebuilds();
    Samples frames;
    float x = 100.0f;
    for (auto _ : state) {
        x = x > 2000.0f ? 100.0f : x + 1.0f;
        Input::Post(MouseMoveEvent{{x, 1070.0f}});
        frames.Measure([&] { world.Step(); });
    }
    frames.Report(state);
    state.counters["rebuilds"] = canvas.Rebuilds() - rebuilds;
}

const auto* const layOut = Case("Canvas/LayOutCatalogue60", LayOutCatalogue, 300);
const auto* const idle = Case("Canvas/IdleCatalogue60", IdleCatalogue, 2000);

}  // namespace
}  // namespace rf
