#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Picture.h"

namespace rf {

/// Depth is sampled as a number; ShadowMap compares against it.
enum class TextureFormat : uint8_t { Rgba8, Rgba16Float, R8, Depth, ShadowMap };
enum class FilterMode : uint8_t { Point, Bilinear };
enum class WrapMode : uint8_t { Repeat, Clamp };

/// Something that a shader samples. Its pixels live in memory while it is readable, and go to the GPU when it is
/// first bound after a change.
class Texture {
public:
    virtual ~Texture();

    std::string name;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Repeat;
    /// Pictures only: sampled from halved copies where it is drawn smaller than its pixels, so that a fine pattern
    /// seen from afar keeps its average colour instead of shimmering.
    bool mipMaps = false;
    /// Keeps the whole chain whatever the quality's mipmap limit: for pictures shown at their own size, like the
    /// canvas's, which the limit would only blur.
    bool ignoreMipmapLimit = false;

    Int2 Size() const { return _size; }
    TextureFormat Format() const { return _format; }

    /// For the renderer: the GL name, made or refreshed as needed.
    virtual uint32_t Bind() = 0;
    virtual bool IsCube() const { return false; }

protected:
    Int2 _size{1, 1};
    TextureFormat _format = TextureFormat::Rgba8;
    uint32_t _version = 1;
    uint32_t _uploaded = 0;
    std::shared_ptr<void> _gpu;  ///< Owned by the renderer.
};

using TexturePtr = std::shared_ptr<Texture>;

/// A picture. Loaded by name from "textures/<name>.png" in the assets.
class Texture2D final : public Texture {
public:
    explicit Texture2D(const Int2& size, TextureFormat format = TextureFormat::Rgba8);
    explicit Texture2D(Picture image);

    static std::shared_ptr<Texture2D> LoadAsset(std::string_view name);

    /// One-pixel textures that stand in for a texture a material lacks.
    static const std::shared_ptr<Texture2D>& White();
    static const std::shared_ptr<Texture2D>& Black();

    const Picture& Pixels() const { return _image; }
    Color32 GetPixel(int x, int y) const { return _image.At(x, y); }
    void SetPixel(int x, int y, Color32 color);

    /// Takes the whole picture; the size may change.
    void SetPixels(Picture image);

    /// Makes it a table of floats, four a texel, rows from v = 0: what baked look-up tables upload as. It is held at
    /// half precision on the GPU, and the 8-bit picture is dropped.
    void SetFloatTexels(const Int2& size, std::vector<Vec4> texels);
    std::span<const Vec4> FloatTexels() const { return _floats; }

    uint32_t Bind() override;

private:
    Picture _image;
    std::vector<Vec4> _floats;
};

/// Six square faces, in the order +x, -x, +y, -y, +z, -z.
class Cubemap final : public Texture {
public:
    explicit Cubemap(int edge);

    Color32 GetPixel(int face, int x, int y) const { return _faces.at(face).At(x, y); }
    const Picture& Face(int face) const { return _faces.at(face); }
    void SetFace(int face, Picture image);

    uint32_t Bind() override;
    bool IsCube() const override { return true; }

private:
    std::array<Picture, 6> _faces;
};

/// A picture that passes draw into. Its storage is made again only when its size or format changes.
class RenderTexture final : public Texture {
public:
    RenderTexture(const Int2& size, TextureFormat format, bool withDepth = false);

    void Resize(const Int2& size);
    bool HasDepth() const { return _withDepth; }

    uint32_t Bind() override;

    /// For the renderer: the framebuffer that draws into it.
    uint32_t Framebuffer();

private:
    void Prepare();

    bool _withDepth;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace rf
