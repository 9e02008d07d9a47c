/*
 * Draws the canvases' lists of quads over the screen. Draw drops what belongs to a lost GL
 * context, has Upload pack the vertices of all canvases into one buffer when a list has changed,
 * then walks each canvas's commands in order. Clips become scissor rectangles and nested masks
 * become counts in the stencil buffer. MaterialFor and TextureFor turn what a command names into
 * render objects and cache them. Upload and Draw must go through the canvases in the same order,
 * since quads are found by their position in the shared buffer.
 */
#include "platform/render/CanvasPass.h"

#include "platform/canvas/Canvas.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/ShaderVariant.h"

namespace rf {
namespace {

const int mainTexId = ShaderProperties::PropertyToId("_MainTex");
const int canvasSizeId = ShaderProperties::PropertyToId("rf_CanvasSize");
const int timeId = ShaderProperties::PropertyToId("_Time");

/// A canvas texture that carries its own pixels, on the GPU. Sent again when its version rises; made again only when
/// its size or format changes, so that a new glyph on a page costs an upload and nothing more.
class CanvasPixels final : public Texture {
public:
    void Update(const CanvasTexture& source) {
        const bool alpha = source.format == PixelFormat::Alpha8;
        // Worked out before a new name is made below: a new name has no storage yet, so it must
        // take the glTexImage2D path.
        const bool reshaped = !_name || _generation != gl::Generation() || _size != source.size ||
                              _format != (alpha ? TextureFormat::R8 : TextureFormat::Rgba8);
        if (!reshaped && _sent == source.version) return;
        const size_t bytes = size_t(source.size.x) * size_t(source.size.y) * (alpha ? 1 : 4);
        // Too few pixels for the size leaves the texture as it was, and the version unrecorded, so
        // the next call tries again. A 512 by 256 page needs 131072 bytes as alpha and 524288 as
        // colour.
        if (source.size.x <= 0 || source.size.y <= 0 || source.pixels.size() < bytes) return;
        if (!_name || _generation != gl::Generation()) {
            _name = gl::CreateTexture();
            _generation = gl::Generation();
        }
        glBindTexture(GL_TEXTURE_2D, _name.Get());
        // Rows are packed without padding. At GL's default alignment of 4, a one-byte page 5
        // pixels wide would be read as 8 bytes a row and come out skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const GLenum layout = alpha ? GL_RED : GL_RGBA;
        // Both are stored from the bottom row up, as the canvas keeps them.
        if (reshaped) {
            _size = source.size;
            _format = alpha ? TextureFormat::R8 : TextureFormat::Rgba8;
            glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, _size.x, _size.y, 0, layout, GL_UNSIGNED_BYTE,
                         source.pixels.data());
            // Only level 0 is ever sent, and GL's default minifying filter wants mipmaps, without
            // which the texture would be incomplete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            // A glyph page is coverage alone: white, with the page as its alpha, so one shader draws both kinds.
            const std::array<GLint, 4> swizzle = alpha ? std::array<GLint, 4>{GL_ONE, GL_ONE, GL_ONE, GL_RED}
                                                       : std::array<GLint, 4>{GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
        } else {
            // Size and format are unchanged, so the storage, filters and swizzle set earlier still
            // hold.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _size.x, _size.y, layout, GL_UNSIGNED_BYTE, source.pixels.data());
        }
        _sent = source.version;
    }

    uint32_t Bind() override {
        glBindTexture(GL_TEXTURE_2D, _name.Get());
        return _name.Get();
    }

private:
    gl::Texture _name;
    uint32_t _generation = 0;
    uint32_t _sent = 0;
};

/// What the renderer keeps in a canvas texture's slot.
struct CanvasUpload {
    std::shared_ptr<Texture> texture;
};

// Depth is neither tested nor written, so what shows on top is decided by the order of the
// commands alone.
RenderState BaseState() {
    RenderState state;
    state.queue = RenderQueue::overlay;
    state.blend = BlendMode::Alpha;
    state.cull = CullMode::Off;
    state.depthWrite = false;
    state.depthTest = DepthTest::Always;
    return state;
}

/// Inside `depth` masks, a pixel shows where all of them drew: where the stencil has counted up to `depth`.
StencilState Inside(int depth) {
    if (depth <= 0) return {};
    // With depth 2 only pixels whose count is exactly 2 pass, and the zero write mask keeps
    // ordinary quads from disturbing the counts.
    return {.enabled = true, .reference = uint8_t(depth), .compare = StencilCompare::Equal, .writeMask = 0};
}

void SetScissor(const Rect& clip, Int2 screen) {
    // Rounds to whole pixels and cuts to the screen: a clip from 10.4 to 50.6 becomes 10 to 51, 41
    // pixels wide. A clip wholly off the screen ends with zero width or height, which draws
    // nothing; glScissor rejects negative sizes.
    const Int2 min = glm::max(Int2(glm::round(clip.min)), Int2(0));
    const Int2 max = glm::min(Int2(glm::round(clip.max)), screen);
    if (min == Int2(0) && max == screen) return glDisable(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    glScissor(min.x, min.y, std::max(max.x - min.x, 0), std::max(max.y - min.y, 0));
}

}  // namespace

void CanvasPass::Draw(std::span<Canvas* const> canvases) {
    if (_generation != gl::Generation()) {
        // Names of a context that is gone: start again.
        *this = CanvasPass();
        // Set after the assignment, which overwrites this field along with the rest.
        _generation = gl::Generation();
    }
    if (!_default) _default = Material::Create("UI/Default");
    _screen = Screen::Size();
    const float now = Time::Now();
    // The time at several speeds: at 20 seconds this is (1, 20, 40, 60).
    _drawValues.SetVector(timeId, Vec4(now / 20.0f, now, now * 2.0f, now * 3.0f));
    _drawValues.SetVector(canvasSizeId, Vec4(_screen.x, _screen.y, 1.0f / _screen.x, 1.0f / _screen.y));
    // The cache does not keep a canvas material alive; entries whose source has been freed go
    // here, once a frame.
    std::erase_if(_materials, [](const auto& entry) { return entry.second.source.expired(); });
    Upload(canvases);
    // The last entry holds the running total, so zero there means that no canvas has anything to
    // draw.
    if (_held.empty() || _held.back().vertices == 0) return;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _screen.x, _screen.y);
    glBindVertexArray(_vertexArray.Get());
    // The stencil is cleared only in frames where some canvas has a mask.
    const bool masks = std::ranges::any_of(canvases, [](const Canvas* canvas) {
        return std::ranges::any_of(canvas->DrawList().commands, [](const CanvasCommand& command) {
            return command.kind == CanvasCommandKind::PushMask;
        });
    });
    if (masks) {
        // Both the scissor and the stencil write mask limit glClear, so they are opened first;
        // otherwise old counts would survive outside the last clip.
        glDisable(GL_SCISSOR_TEST);
        glStencilMask(0xff);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    uint32_t firstQuad = 0;
    for (const Canvas* canvas : canvases) {
        DrawCanvas(*canvas, firstQuad);
        // Four vertices make a quad. After canvases of 8 and 12 vertices, the next one starts at
        // quad 5.
        firstQuad += uint32_t(canvas->DrawList().vertices.size() / 4);
    }
    // Leave the state as a pass expects to find it: a mask's last draw writes no colour.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xff);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    // Keeps the last command's texture from staying in the pass's values between frames.
    _drawValues.Remove(mainTexId);
}

void CanvasPass::Upload(std::span<Canvas* const> canvases) {
    std::vector<Held> held;
    size_t total = 0;
    for (const Canvas* canvas : canvases) {
        total += canvas->DrawList().vertices.size();
        // Each entry is the list's address, its version and the vertices so far, so a canvas
        // added, removed, reordered or redrawn makes the comparison below fail. A canvas must
        // raise its list's version when it changes the vertices, or the old ones stay on screen.
        held.push_back({&canvas->DrawList(), canvas->DrawList().version, total});
    }
    if (held == _held) return;
    _held = std::move(held);
    if (!_vertexArray) {
        _vertexArray = gl::CreateVertexArray();
        _vertices = gl::CreateBuffer();
        _indices = gl::CreateBuffer();
        // The vertex array records the attribute layout and the index buffer binding, so this is
        // done once per context. Locations 0, 4 and 3 have to match the shaders' inputs.
        glBindVertexArray(_vertexArray.Get());
        glBindBuffer(GL_ARRAY_BUFFER, _vertices.Get());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices.Get());
        constexpr auto stride = GLsizei(sizeof(CanvasVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, gl::BufferOffset(offsetof(CanvasVertex, position)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, gl::BufferOffset(offsetof(CanvasVertex, uv)));
        glEnableVertexAttribArray(3);
        // Normalized: a colour byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, gl::BufferOffset(offsetof(CanvasVertex, color)));
        glBindVertexArray(0);
    }
    if (total == 0) return;
    ++_uploads;
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Get());
    const size_t bytes = total * sizeof(CanvasVertex);
    if (bytes > _vertexCapacity) {
        // Grows by at least half so that a slowly growing interface does not reallocate each time:
        // with room for 1000 bytes, a need of 1100 makes it 1500. New storage starts undefined,
        // and the loop below fills the part in use.
        _vertexCapacity = std::max(bytes, _vertexCapacity * 3 / 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_vertexCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    size_t offset = 0;
    for (const Canvas* canvas : canvases) {
        const std::vector<CanvasVertex>& vertices = canvas->DrawList().vertices;
        const size_t size = vertices.size() * sizeof(CanvasVertex);
        if (size) glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(size), vertices.data());
        offset += size;
    }
    EnsureIndices(total / 4);
}

/// Quad q is the triangles 4q + (0, 1, 2) and 4q + (2, 3, 0); the indices only ever grow.
void CanvasPass::EnsureIndices(size_t quads) {
    if (quads <= _indexedQuads) return;
    // With 100 quads indexed, a need for 120 builds 150, or 900 indices.
    _indexedQuads = std::max(quads, _indexedQuads * 3 / 2);
    std::vector<uint32_t> indices;
    indices.reserve(_indexedQuads * 6);
    for (uint32_t q = 0; q < _indexedQuads; ++q) {
        // Indices count from the start of the shared buffer, not from a canvas: quad 2 is 8, 9,
        // 10, 10, 11, 8.
        for (const uint32_t corner : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(q * 4 + corner);
    }
    // The index buffer binding belongs to the bound vertex array, so ours is bound first, lest
    // another's be changed.
    glBindVertexArray(_vertexArray.Get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void CanvasPass::DrawCanvas(const Canvas& canvas, uint32_t firstQuad) {
    glDisable(GL_SCISSOR_TEST);
    // Canvases share one stencil clear, so each PushMask needs its PopMask for the next canvas to
    // find zeros.
    int depth = 0;
    for (const CanvasCommand& command : canvas.DrawList().commands) {
        RenderState state = BaseState();
        switch (command.kind) {
            case CanvasCommandKind::Quads:
                state.stencil = Inside(depth);
                DrawQuads(command, firstQuad, state);
                break;
            case CanvasCommandKind::PushClip:
            // A pop carries the rectangle to go back to, so no stack of clips is kept here.
            case CanvasCommandKind::PopClip: SetScissor(command.clip, _screen); break;
            case CanvasCommandKind::PushMask:
                // The mask counts up only where every enclosing mask holds, and shows its graphic there too.
                state.stencil = Inside(command.maskDepth - 1);
                // For the outermost mask Inside(0) is a default state, and GL writes no stencil
                // while the test is off. A second mask has maskDepth 2: it passes where the count
                // is 1 and raises it to 2, which later quads then compare with.
                state.stencil.enabled = true;
                state.stencil.pass = StencilOperation::IncrementSaturate;
                state.stencil.writeMask = 0xff;
                state.colorWrite = command.visible;
                DrawQuads(command, firstQuad, state);
                depth = command.maskDepth;
                break;
            case CanvasCommandKind::PopMask:
                // Draws the mask's quads again where the count still equals its depth and takes
                // one off, 2 back to 1. They must cover what the push covered, or counts are left
                // behind.
                state.stencil = Inside(command.maskDepth);
                state.stencil.pass = StencilOperation::DecrementSaturate;
                state.stencil.writeMask = 0xff;
                state.colorWrite = false;
                DrawQuads(command, firstQuad, state);
                depth = command.maskDepth - 1;
                break;
        }
    }
}

void CanvasPass::DrawQuads(const CanvasCommand& command, uint32_t firstQuad, const RenderState& state) {
    if (command.quadCount == 0) return;
    Material& material = MaterialFor(command.material);
    Shader* const shader = material.GetShader().get();
    if (!shader) return;
    Shader::Variant* const variant = shader->Select(0, shader->KeywordBits(material.Keywords()));
    if (!variant) return;
    glUseProgram(variant->program.Get());
    _drawValues.SetTexture(mainTexId, TextureFor(command.texture));
    ApplyShaderValues(*variant, _drawValues, nullptr, material);
    ApplyRenderState(state);
    // In bytes, at six four-byte indices a quad: a canvas starting at quad 2 and a command at its
    // quad 3 give 5 * 24 = 120.
    const auto offset = size_t(firstQuad + command.firstQuad) * 6 * sizeof(uint32_t);
    glDrawElements(GL_TRIANGLES, GLsizei(command.quadCount * 6), GL_UNSIGNED_INT, gl::BufferOffset(offset));
    ++gl::Count().drawCalls;
}

Material& CanvasPass::MaterialFor(const std::shared_ptr<CanvasMaterial>& source) {
    if (!source) return *_default;
    CachedMaterial& cached = _materials[source.get()];
    // The key is a bare address, which a new material may reuse after the old one is freed;
    // comparing the locked weak pointer tells them apart. An entry just made by the lookup has no
    // source and is filled here too.
    if (cached.source.lock() != source || !cached.material || cached.shader != source->Shader()) {
        cached = {source, source->Shader(), Material::Create(source->Shader()), 0};
        cached.material->name = source->name;
        // Any version other than the source's own forces the copy below to run for the new
        // material.
        cached.version = source->Version() + 1;
    }
    if (cached.version != source->Version()) {
        Material& material = *cached.material;
        for (const auto& [property, value] : source->Values()) material.SetVector(property, value);
        // Walks a copy, since disabling a keyword changes the list being read.
        for (const std::string& keyword : std::vector<std::string>(material.Keywords())) {
            if (!source->IsKeywordEnabled(keyword)) material.DisableKeyword(keyword);
        }
        for (const std::string& keyword : source->Keywords()) material.EnableKeyword(keyword);
        cached.version = source->Version();
    }
    return *cached.material;
}

std::shared_ptr<Texture> CanvasPass::TextureFor(const std::shared_ptr<CanvasTexture>& source) {
    if (!source) return Texture2D::White();
    // The slot lives in the canvas texture itself, so the choice between own pixels and a named
    // asset is made once and found again without a lookup.
    if (!source->graphics) {
        auto upload = std::make_shared<CanvasUpload>();
        if (!source->pixels.empty()) {
            upload->texture = std::make_shared<CanvasPixels>();
        } else {
            auto found = _named.find(source->name);
            if (found == _named.end()) {
                // White stands in when loading fails. It is cached under the name as well, so a
                // missing texture is tried and logged once, not every frame.
                std::shared_ptr<Texture> texture = Texture2D::White();
                try {
                    auto loaded = Texture2D::LoadAsset(source->name);
                    loaded->wrap = WrapMode::Clamp;
                    loaded->ignoreMipmapLimit = true;  // The interface stays sharp at every quality.
                    texture = std::move(loaded);
                } catch (const AssetError& error) {
                    Log::Error("[Canvas] The texture '{}' cannot be shown: {}", source->name, error.what());
                }
                found = _named.emplace(source->name, std::move(texture)).first;
            }
            upload->texture = found->second;
        }
        source->graphics = upload;
    }
    const auto& upload = *static_cast<CanvasUpload*>(source->graphics.get());
    // Called for each draw, but returns early while the version is unchanged. It also notices a
    // new GL context by itself, since this slot outlives the reset in Draw.
    if (!source->pixels.empty()) static_cast<CanvasPixels&>(*upload.texture).Update(*source);
    return upload.texture;
}

}  // namespace rf
