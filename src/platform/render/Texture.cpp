#include "platform/render/Texture.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "platform/core/Assets.h"
#include "platform/render/Gl.h"
#include "platform/render/GlDevice.h"
#include "platform/render/Lighting.h"

namespace rf {
namespace {

/// The sampling that a texture's GL object was last given: none until it is first set.
struct Sampling {
    FilterMode filter;
    WrapMode wrap;
    bool mipMaps;
    bool operator==(const Sampling&) const = default;
};

struct GpuTexture {
    gl::Texture texture;
    gl::Texture depth;
    gl::Framebuffer framebuffer;
    uint32_t generation = gl::Generation();
    std::optional<Sampling> sampling;
    bool mipMapped = false;  ///< The halved copies are made for the picture as uploaded.
    int baseLevel = 0;       ///< The first level that sampling sees.
};

struct FormatInfo {
    GLint internal;
    GLenum format;
    GLenum type;
};

FormatInfo Describe(TextureFormat format) {
    switch (format) {
        case TextureFormat::Rgba16Float:
            if (GlDevice::Info().floatTargets) return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
            return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
        case TextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        // Depth with stencil, so that passes on the camera's picture can mask as the screen's can.
        case TextureFormat::Depth: return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8};
        case TextureFormat::ShadowMap: return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT};
        default: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    }
}

/// Sets the bound texture's filter and wrap when they differ from what it has: a driver may revalidate the texture
/// on every change, and most draws bind the textures that the last one did.
void SetSampling(GLenum target, std::optional<Sampling>& applied, const Sampling& wanted) {
    if (applied == wanted) return;
    applied = wanted;
    const GLint f = wanted.filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint minify = !wanted.mipMaps                      ? f
                         : wanted.filter == FilterMode::Point ? GL_NEAREST_MIPMAP_NEAREST
                                                              : GL_LINEAR_MIPMAP_LINEAR;
    const GLint w = wanted.wrap == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, w);
    if (target == GL_TEXTURE_CUBE_MAP) glTexParameteri(target, GL_TEXTURE_WRAP_R, w);
}

/// How many levels a full chain of halved copies has, down to one texel.
int ChainLength(const Int2& size) {
    int levels = 1;
    for (int edge = std::max(size.x, size.y); edge > 1; edge /= 2) ++levels;
    return levels;
}

/// Makes sampling start at `level` of the bound texture's chain, as if the levels above it were not there.
void SetBaseLevel(GpuTexture& gpu, int level) {
    if (gpu.baseLevel == level) return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, level);
    gpu.baseLevel = level;
}

/// The texture's GPU side, made when missing or when it belongs to a context that is gone.
GpuTexture& Gpu(std::shared_ptr<void>& slot, uint32_t& uploaded) {
    auto* gpu = static_cast<GpuTexture*>(slot.get());
    if (!gpu || gpu->generation != gl::Generation()) {
        slot = std::make_shared<GpuTexture>();
        uploaded = 0;
        gpu = static_cast<GpuTexture*>(slot.get());
    }
    if (!gpu->texture) gpu->texture = gl::CreateTexture();
    return *gpu;
}

}  // namespace

Texture::~Texture() = default;

Texture2D::Texture2D(const Int2& size, TextureFormat format) : _image(glm::max(size, Int2(1)), Color32{}) {
    _size = _image.size;
    _format = format;
}

Texture2D::Texture2D(Picture image) : _image(std::move(image)) {
    _size = _image.size;
}

std::shared_ptr<Texture2D> Texture2D::LoadAsset(std::string_view name) {
    const std::string file = "textures/" + std::string(name) + ".png";
    if (!Assets::Exists(file)) throw AssetError(file + ": the file is missing");
    auto texture = std::make_shared<Texture2D>(Picture::LoadPng(Assets::Path(file)));
    texture->name = name;
    texture->mipMaps = true;
    return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
    static const auto white = std::make_shared<Texture2D>(Picture({1, 1}, Color32{255, 255, 255, 255}));
    return white;
}

const std::shared_ptr<Texture2D>& Texture2D::Black() {
    static const auto black = std::make_shared<Texture2D>(Picture({1, 1}, Color32{0, 0, 0, 255}));
    return black;
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= _size.x || y >= _size.y) return;
    _image.At(x, y) = color;
    ++_version;
}

void Texture2D::SetPixels(Picture image) {
    _image = std::move(image);
    _floats = {};
    _size = _image.size;
    _format = TextureFormat::Rgba8;
    ++_version;
}

void Texture2D::SetFloatTexels(const Int2& size, std::vector<Vec4> texels) {
    if (size.x < 1 || size.y < 1 || texels.size() != size_t(size.x) * size_t(size.y)) {
        throw std::invalid_argument("a float texture needs width × height texels");
    }
    _floats = std::move(texels);
    _image = Picture();
    _size = size;
    _format = TextureFormat::Rgba16Float;
    ++_version;
}

uint32_t Texture2D::Bind() {
    GpuTexture& gpu = Gpu(_gpu, _uploaded);
    glBindTexture(GL_TEXTURE_2D, gpu.texture.Get());
    if (_uploaded != _version && !_floats.empty()) {
        // Half floats filter everywhere that ES 3 runs; full floats need an extension.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, _size.x, _size.y, 0, GL_RGBA, GL_FLOAT, _floats.data());
        gpu.sampling.reset();
        _uploaded = _version;
    }
    if (_uploaded != _version) {
        // The picture is kept top row first; GL counts rows from the bottom, so v = 0 is the last row.
        std::vector<Color32> rows(_image.pixels.size());
        for (int y = 0; y < _size.y; ++y) {
            std::copy_n(&_image.At(0, _size.y - 1 - y), _size.x, rows.begin() + size_t(y) * _size.x);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _size.x, _size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        gpu.sampling.reset();
        gpu.mipMapped = false;
        _uploaded = _version;
    }
    const bool mipped = mipMaps && _floats.empty();
    if (mipped && !gpu.mipMapped) {
        SetBaseLevel(gpu, 0);  // The copies are made from the base level, which is where the picture went.
        glGenerateMipmap(GL_TEXTURE_2D);
        gpu.mipMapped = true;
    }
    // The quality's limit drops the finest levels, read at each bind so that a change reaches every texture loaded.
    // A chain shorter than the limit keeps its last level.
    const int limit = Lighting::Pipeline().globalTextureMipmapLimit;
    SetBaseLevel(gpu, mipped && !ignoreMipmapLimit ? std::clamp(limit, 0, ChainLength(_size) - 1) : 0);
    SetSampling(GL_TEXTURE_2D, gpu.sampling, {filter, wrap, mipped});
    return gpu.texture.Get();
}

Cubemap::Cubemap(int edge) {
    _size = {std::max(edge, 1), std::max(edge, 1)};
    for (Picture& face : _faces) face = Picture(_size, Color32{128, 128, 128, 255});
    wrap = WrapMode::Clamp;
}

void Cubemap::SetFace(int face, Picture image) {
    if (image.size != _size) image = Picture(_size, image.IsEmpty() ? Color32{} : image.pixels.front());
    _faces.at(face) = std::move(image);
    ++_version;
}

uint32_t Cubemap::Bind() {
    GpuTexture& gpu = Gpu(_gpu, _uploaded);
    glBindTexture(GL_TEXTURE_CUBE_MAP, gpu.texture.Get());
    if (_uploaded != _version) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int face = 0; face < 6; ++face) {
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, _size.x, _size.y, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, _faces[face].pixels.data());
        }
        _uploaded = _version;
    }
    SetSampling(GL_TEXTURE_CUBE_MAP, gpu.sampling, {filter, wrap, false});
    return gpu.texture.Get();
}

RenderTexture::RenderTexture(const Int2& size, TextureFormat format, bool withDepth) : _withDepth(withDepth) {
    _size = glm::max(size, Int2(1));
    _format = format;
    wrap = WrapMode::Clamp;
}

void RenderTexture::Resize(const Int2& size) {
    const Int2 clamped = glm::max(size, Int2(1));
    if (clamped == _size) return;
    _size = clamped;
    ++_version;
}

uint32_t RenderTexture::Framebuffer() {
    Prepare();
    const GLuint framebuffer = static_cast<GpuTexture*>(_gpu.get())->framebuffer.Get();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return framebuffer;
}

void RenderTexture::Prepare() {
    GpuTexture& gpu = Gpu(_gpu, _uploaded);
    if (_uploaded != _version) {
        ++gl::Count().targetStorage;
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        const FormatInfo info = Describe(_format);
        glBindTexture(GL_TEXTURE_2D, gpu.texture.Get());
        glTexImage2D(GL_TEXTURE_2D, 0, info.internal, _size.x, _size.y, 0, info.format, info.type, nullptr);
        gpu.sampling.reset();
        SetSampling(GL_TEXTURE_2D, gpu.sampling, {filter, wrap, false});
        if (!gpu.framebuffer) gpu.framebuffer = gl::CreateFramebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer.Get());
        const bool isDepth = _format == TextureFormat::Depth || _format == TextureFormat::ShadowMap;
        const GLenum attachment = _format == TextureFormat::Depth       ? GL_DEPTH_STENCIL_ATTACHMENT
                                  : _format == TextureFormat::ShadowMap ? GL_DEPTH_ATTACHMENT
                                                                        : GL_COLOR_ATTACHMENT0;
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, gpu.texture.Get(), 0);
        if (_format == TextureFormat::ShadowMap) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        }
        if (isDepth) {
            const GLenum none = GL_NONE;
            glDrawBuffers(1, &none);
        }
        if (_withDepth && !isDepth) {
            if (!gpu.depth) gpu.depth = gl::CreateTexture();
            const FormatInfo depth = Describe(TextureFormat::Depth);
            glBindTexture(GL_TEXTURE_2D, gpu.depth.Get());
            glTexImage2D(GL_TEXTURE_2D, 0, depth.internal, _size.x, _size.y, 0, depth.format, depth.type, nullptr);
            std::optional<Sampling> fresh;
            SetSampling(GL_TEXTURE_2D, fresh, {FilterMode::Point, WrapMode::Clamp, false});
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, gpu.depth.Get(), 0);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        _uploaded = _version;
    }
}

uint32_t RenderTexture::Bind() {
    Prepare();
    GpuTexture& gpu = *static_cast<GpuTexture*>(_gpu.get());
    glBindTexture(GL_TEXTURE_2D, gpu.texture.Get());
    SetSampling(GL_TEXTURE_2D, gpu.sampling, {filter, wrap, false});
    return gpu.texture.Get();
}

}  // namespace rf
