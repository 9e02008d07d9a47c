/*
 * Turns a laid-out canvas into its draw list. Painter walks the rectangles depth first, parents
 * before children, carrying the group alpha down and converting each graphic's quads to screen
 * pixels. It hands them to Batcher, which holds them back so that later quads can join earlier
 * batches. A clip or mask command writes out the held batches first, so nothing merges across it.
 * Whatever is still held after the walk reaches the list only through Finish.
 */
#include <algorithm>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/Masks.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"

namespace rf {

// Mask commands count because they draw their quads into the stencil; clip commands only change
// the scissor.
int CanvasDrawList::DrawCalls() const {
    return static_cast<int>(std::ranges::count_if(commands, [](const CanvasCommand& command) {
        return command.kind == CanvasCommandKind::Quads || command.kind == CanvasCommandKind::PushMask ||
               command.kind == CanvasCommandKind::PopMask;
    }));
}

namespace {

// Strict comparisons, so rectangles that merely touch do not overlap: x ranges 0 to 10 and 10 to
// 20 can still be batched past each other.
bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

Rect Union(const Rect& a, const Rect& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

/// Gathers quads into as few draws as their order allows. A graphic's quads may join an earlier batch of their
/// texture and material when nothing drawn in between overlaps them, since they then cover nothing that they should
/// lie under. Each batch keeps the bounds of what it holds, graphic by graphic, as the union of all would soon
/// cover the whole screen.
class Batcher {
public:
    explicit Batcher(CanvasDrawList& list) : _list(list) {}

    void Add(const CanvasTexturePtr& texture, const CanvasMaterialPtr& material, std::span<const CanvasVertex> quads) {
        if (quads.empty()) return;
        Rect bounds{quads[0].position, quads[0].position};
        for (const CanvasVertex& vertex : quads) bounds = Union(bounds, {vertex.position, vertex.position});
        Pending* joined = nullptr;
        // Walks back from the newest batch. With texture A at x 0 to 10 and B at 20 to 30 on the
        // same row, a new A quad at 5 to 15 passes B and joins the first batch; at 25 to 35 it
        // would have to lie over B, so the walk stops and a new batch begins.
        for (auto batch = _pending.rbegin(); batch != _pending.rend(); ++batch) {
            // Tested before Covers, since overlapping a batch of the same kind is harmless: the
            // new quads are appended and so still draw on top.
            if (batch->texture == texture && batch->material == material) {
                joined = &*batch;
                break;
            }
            if (batch->Covers(bounds)) break;
        }
        // Parts and vertices start empty because the lines below fill them for new and joined
        // batches alike.
        if (!joined) joined = &_pending.emplace_back(Pending{texture, material, bounds, {}, {}});
        joined->bounds = Union(joined->bounds, bounds);
        joined->parts.push_back(bounds);
        joined->vertices.insert(joined->vertices.end(), quads.begin(), quads.end());
    }

    /// Ends the run of batches that may merge: a clip or a mask begins or ends here.
    void Command(CanvasCommand command, std::span<const CanvasVertex> quads = {}) {
        // The held batches must precede the command in the list, or they would be drawn under the
        // wrong clip or mask.
        Flush();
        // Counted in quads, not vertices: with 12 vertices already in the list, the next quad is
        // number 3.
        command.firstQuad = static_cast<uint32_t>(_list.vertices.size() / 4);
        command.quadCount = static_cast<uint32_t>(quads.size() / 4);
        _list.vertices.insert(_list.vertices.end(), quads.begin(), quads.end());
        _list.commands.push_back(std::move(command));
    }

    void Flush() {
        for (Pending& batch : _pending) {
            CanvasCommand command{CanvasCommandKind::Quads, batch.texture, batch.material};
            command.firstQuad = static_cast<uint32_t>(_list.vertices.size() / 4);
            command.quadCount = static_cast<uint32_t>(batch.vertices.size() / 4);
            _list.vertices.insert(_list.vertices.end(), batch.vertices.begin(), batch.vertices.end());
            _list.commands.push_back(std::move(command));
        }
        _pending.clear();
    }

private:
    struct Pending {
        CanvasTexturePtr texture;
        CanvasMaterialPtr material;
        Rect bounds;
        std::vector<Rect> parts;
        std::vector<CanvasVertex> vertices;

        bool Covers(const Rect& area) const {
            // The overall bounds reject most areas cheaply; the parts then decide, since the
            // bounds may span gaps where nothing is drawn.
            return Overlap(bounds, area) &&
                   std::ranges::any_of(parts, [&](const Rect& part) { return Overlap(part, area); });
        }
    };

    CanvasDrawList& _list;
    std::vector<Pending> _pending;
};

class Painter {
public:
    explicit Painter(CanvasDrawList& list) : _batcher(list), _clip{{0, 0}, Vec2(Screen::Size())} {}

    void Visit(const RectTransform& rect, float alpha) {
        const SceneObject& object = rect.Owner();
        for (const CanvasGroup* group : object.GetAll<CanvasGroup>()) {
            // An incoming alpha of 0.5 and a group of 0.4 give 0.2, or 0.4 if the group ignores
            // its parents. The parameter is a copy, so siblings are unaffected.
            if (group->IsEnabled()) alpha = (group->IgnoresParentGroups() ? 1.0f : alpha) * group->Alpha();
        }
        const RectClip* clip = object.Get<RectClip>();
        const bool clips = clip && clip->IsEnabled();
        // Kept on the stack for the matching PopClip, so nested clips unwind with the recursion.
        const Rect outerClip = _clip;
        if (clips) PushClip(rect.ScreenRect());
        const StencilMask* mask = object.Get<StencilMask>();
        const Graphic* maskGraphic = mask && mask->IsEnabled() ? MaskGraphic(object) : nullptr;
        // The mask graphic takes the place of the object's ordinary drawing. If the mask has no
        // enabled graphic, the object draws normally and its children are not masked.
        if (maskGraphic) {
            PushMask(*maskGraphic, alpha, mask->ShowsGraphic());
        } else {
            for (const Graphic* graphic : object.GetAll<Graphic>()) {
                if (graphic->IsEnabled()) Draw(*graphic, alpha);
            }
        }
        for (const SceneObject* child : object.Children()) {
            if (!child->IsActive()) continue;
            if (const RectTransform* childRect = child->Get<RectTransform>()) Visit(*childRect, alpha);
        }
        // Undone in the opposite order to the pushes, so the mask's quads leave the stencil under
        // the same clip that they entered it with.
        if (maskGraphic) PopMask(*maskGraphic, alpha);
        if (clips) PopClip(outerClip);
    }

    void Finish() { _batcher.Flush(); }

private:
    static const Graphic* MaskGraphic(const SceneObject& object) {
        const Graphic* graphic = object.Get<Graphic>();
        return graphic && graphic->IsEnabled() ? graphic : nullptr;
    }

    /// The graphic's quads in screen pixels, by page, each with four vertices.
    std::vector<std::pair<int, std::array<CanvasVertex, 4>>> Transformed(const Graphic& graphic, float alpha) {
        // The buffer is a member so that its storage is reused from one graphic to the next.
        _quads.clear();
        graphic.Populate(_quads);
        const CanvasPlacement& placement = graphic.Frame().Placement();
        const Color tint = graphic.Tint();
        std::vector<std::pair<int, std::array<CanvasVertex, 4>>> result;
        result.reserve(_quads.size());
        for (const CanvasQuad& quad : _quads) {
            Color color = quad.color * tint;
            color.a *= alpha;
            const Color32 packed = Color32::From(color);
            std::array<CanvasVertex, 4> vertices;
            for (size_t i = 0; i < 4; ++i) vertices[i] = {placement.ToScreen(quad.corners[i]), quad.uvs[i], packed};
            result.emplace_back(quad.page, vertices);
        }
        return result;
    }

    /// One batch entry for each page of the graphic's quads, in the order of the pages' first quads.
    void Draw(const Graphic& graphic, float alpha) {
        std::vector<std::pair<int, std::vector<CanvasVertex>>> pages;
        for (const auto& [page, vertices] : Transformed(graphic, alpha)) {
            // All four corners share one packed colour, so the first tells whether the whole quad
            // is invisible.
            if (vertices[0].color.a == 0) continue;
            auto found = std::ranges::find(pages, page, &std::pair<int, std::vector<CanvasVertex>>::first);
            if (found == pages.end()) found = pages.insert(pages.end(), {page, {}});
            found->second.insert(found->second.end(), vertices.begin(), vertices.end());
        }
        for (const auto& [page, vertices] : pages) _batcher.Add(graphic.Texture(page), graphic.Material(), vertices);
    }

    void PushMask(const Graphic& graphic, float alpha, bool visible) {
        // Raised before the push and lowered after the pop, so both commands of a pair carry the
        // same depth, 1 for the outermost mask.
        ++_maskDepth;
        MaskCommand(CanvasCommandKind::PushMask, graphic, alpha, visible);
    }

    void PopMask(const Graphic& graphic, float alpha) {
        MaskCommand(CanvasCommandKind::PopMask, graphic, alpha, false);
        --_maskDepth;
    }

    void MaskCommand(CanvasCommandKind kind, const Graphic& graphic, float alpha, bool visible) {
        std::vector<CanvasVertex> vertices;
        // Unlike Draw, this keeps fully transparent quads, since they still shape the stencil.
        for (const auto& [page, quad] : Transformed(graphic, alpha))
            vertices.insert(vertices.end(), quad.begin(), quad.end());
        CanvasCommand command{kind, graphic.Texture(0), graphic.Material()};
        command.visible = visible;
        command.maskDepth = _maskDepth;
        _batcher.Command(std::move(command), vertices);
    }

    void PushClip(const Rect& area) {
        // A nested clip can only shrink the area: 0 to 100 cut by 50 to 150 leaves 50 to 100.
        _clip = _clip.Intersection(area);
        CanvasCommand command{CanvasCommandKind::PushClip};
        command.clip = _clip;
        _batcher.Command(std::move(command));
    }

    void PopClip(const Rect& outer) {
        _clip = outer;
        CanvasCommand command{CanvasCommandKind::PopClip};
        command.clip = _clip;
        _batcher.Command(std::move(command));
    }

    Batcher _batcher;
    std::vector<CanvasQuad> _quads;
    Rect _clip;
    int _maskDepth = 0;
};

}  // namespace

void Canvas::Rebuild() {
    // Saved before the list is reset, which would otherwise put the version back to 0 and hide the
    // change from whoever compares it.
    const uint64_t version = _drawList.version + 1;
    _drawList = {};
    _drawList.version = version;
    Painter painter(_drawList);
    painter.Visit(*Owner().Get<RectTransform>(), 1.0f);
    painter.Finish();
}

}  // namespace rf
