#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Geometry.h"

namespace rf {

enum class PixelFormat : uint8_t { Rgba8, Alpha8 };

/// A picture that the canvas draws. A named one is the renderer's own texture, found by that name; one made at run
/// time (a glyph page, a ripple disc) carries its pixels, and the renderer uploads them again when `version` rises.
struct CanvasTexture {
    std::string name;
    Int2 size{0, 0};
    PixelFormat format = PixelFormat::Rgba8;
    std::vector<uint8_t> pixels;  ///< Rows from the bottom up; empty for a named texture.
    uint32_t version = 0;

    /// The renderer's upload, which lives and dies with the texture.
    mutable std::shared_ptr<void> graphics;

    static std::shared_ptr<CanvasTexture> Named(std::string name, Int2 size);
    static std::shared_ptr<CanvasTexture> FromPixels(std::string name, Int2 size, std::span<const Color32> pixels);
};
using CanvasTexturePtr = std::shared_ptr<CanvasTexture>;

/// A part of a texture, with the borders of its nine-slice in texture pixels (left, bottom, right, top).
struct Sprite {
    CanvasTexturePtr texture;
    Rect uv{{0, 0}, {1, 1}};
    Vec4 border{0.0f};

    /// In texture pixels; zero without a texture.
    Vec2 Size() const;
    bool HasBorder() const { return border != Vec4(0.0f); }
};

/// A shader found by name, with the values and keywords that the canvas's effects set on it. The renderer reads the
/// values when it draws, so changing one rebuilds nothing.
class CanvasMaterial {
public:
    explicit CanvasMaterial(std::string shader, std::string name = {});

    const std::string& Shader() const { return _shader; }
    std::string name;

    void SetFloat(const std::string& property, float value);
    void SetVector(const std::string& property, const Vec4& value);
    void SetColor(const std::string& property, const Color& value);

    /// 0 (or zero) for a value never set.
    float GetFloat(const std::string& property) const;
    Vec4 GetVector(const std::string& property) const;
    bool HasProperty(const std::string& property) const { return _values.contains(property); }
    const std::map<std::string, Vec4>& Values() const { return _values; }

    void SetKeyword(const std::string& keyword, bool enabled);
    bool IsKeywordEnabled(const std::string& keyword) const { return _keywords.contains(keyword); }
    const std::set<std::string>& Keywords() const { return _keywords; }

    /// Rises with every change.
    uint32_t Version() const { return _version; }

private:
    std::string _shader;
    std::map<std::string, Vec4> _values;
    std::set<std::string> _keywords;
    uint32_t _version = 0;
};
using CanvasMaterialPtr = std::shared_ptr<CanvasMaterial>;

}  // namespace rf
