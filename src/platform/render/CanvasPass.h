#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/Gl.h"
#include "platform/render/Material.h"

namespace rf {

class Canvas;
class CanvasMaterial;
struct CanvasCommand;
struct CanvasTexture;

/// Draws the canvases over the finished picture, at the screen's native size: the frame's last step. Internal to the
/// renderer. The quads of every canvas share one buffer, sent again only when a canvas rebuilt its drawing, and the
/// canvas's sRGB colours are blended as they are onto the screen, which already holds sRGB, so that a panel shows
/// exactly the colour it was given.
class CanvasPass {
public:
    void Draw(std::span<Canvas* const> canvases);

    /// How many times the quads went to the GPU, for tests.
    int Uploads() const { return _uploads; }

private:
    struct CachedMaterial {
        std::weak_ptr<const CanvasMaterial> source;
        std::string shader;  ///< As the canvas named it, which a missing shader's fallback does not answer to.
        MaterialPtr material;
        uint32_t version = 0;
    };

    /// Which canvases, at which drawing, the buffer holds.
    struct Held {
        const void* list = nullptr;
        uint64_t version = 0;
        size_t vertices = 0;
        bool operator==(const Held&) const = default;
    };

    void Upload(std::span<Canvas* const> canvases);
    void EnsureIndices(size_t quads);
    void DrawCanvas(const Canvas& canvas, uint32_t firstQuad);
    void DrawQuads(const CanvasCommand& command, uint32_t firstQuad, const RenderState& state);
    Material& MaterialFor(const std::shared_ptr<CanvasMaterial>& material);
    std::shared_ptr<Texture> TextureFor(const std::shared_ptr<CanvasTexture>& texture);

    gl::VertexArray _vertexArray;
    gl::Buffer _vertices;
    gl::Buffer _indices;
    size_t _vertexCapacity = 0;
    size_t _indexedQuads = 0;
    uint32_t _generation = 0;
    std::vector<Held> _held;
    int _uploads = 0;

    MaterialPtr _default;
    std::map<const CanvasMaterial*, CachedMaterial> _materials;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _named;
    ShaderProperties _drawValues;
    Int2 _screen{0, 0};
};

}  // namespace rf
