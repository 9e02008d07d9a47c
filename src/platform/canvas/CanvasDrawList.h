#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas/CanvasTexture.h"

namespace rf {

/// One corner of a quad, in screen pixels from the bottom left. Colours are sRGB with straight alpha.
struct CanvasVertex {
    Vec2 position;
    Vec2 uv;
    Color32 color;
};

/// What the renderer does next with a canvas's quads.
enum class CanvasCommandKind : uint8_t {
    Quads,     ///< Draws `quadCount` quads from `firstQuad`, with the texture and the material.
    PushClip,  ///< Scissors what follows to `clip`, already cut down to the enclosing clip.
    PopClip,   ///< Goes back to `clip`: the enclosing one, or the whole screen.
    PushMask,  ///< Adds the quads, drawn with the material, to the stencil; `visible` draws them in colour too.
    PopMask,   ///< Takes the same quads out of the stencil again.
};

struct CanvasCommand {
    CanvasCommandKind kind = CanvasCommandKind::Quads;
    CanvasTexturePtr texture;    ///< Null draws plain white.
    CanvasMaterialPtr material;  ///< Null is the canvas's default shader.
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    Rect clip;
    bool visible = true;
    int maskDepth = 0;  ///< Of a mask command: how many masks enclose it, itself included.
};

/// A canvas's drawing for one frame: four vertices a quad (bottom left, top left, top right, bottom right, which is
/// clockwise), drawn as the triangles 0-1-2 and 2-3-0 without culling (a radial fill's pieces turn either way), and
/// the commands in order. It is rebuilt only when something
/// changed, and `version` rises each time.
struct CanvasDrawList {
    std::vector<CanvasVertex> vertices;
    std::vector<CanvasCommand> commands;
    uint64_t version = 0;

    /// The commands that draw.
    int DrawCalls() const;
};

}  // namespace rf
