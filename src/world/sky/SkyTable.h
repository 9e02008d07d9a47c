#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/render/Texture.h"

namespace rf {

/// A baked look-up table of the atmosphere, RGBA in 32-bit floats. Its file is "RFLT", width and height as
/// little-endian uint32, then the rows from y = 0, each texel four little-endian floats.
///
/// The transmittance table has x = the sun zenith coordinate (cos of the zenith angle × 0.5 + 0.5) and y = the height
/// coordinate, (r - ground) / (top - ground); the multiple-scattering table has the same axes.
class SkyTable {
public:
    SkyTable(int width, int height, std::vector<Vec4> texels);

    int Width() const { return _width; }
    int Height() const { return _height; }
    std::span<const Vec4> Texels() const { return _texels; }

    /// Clamped into the table.
    Vec4 Texel(int x, int y) const;

    /// For the shaders: a float texture whose v = 0 is row 0, bilinear and clamped. Made once and shared.
    const std::shared_ptr<Texture2D>& Texture() const;

    std::vector<uint8_t> Encode() const;
    static std::shared_ptr<SkyTable> Decode(std::span<const uint8_t> bytes, std::string_view file);

    /// From the assets, by path without the extension ".lut", shared; null when there is no such file.
    static std::shared_ptr<const SkyTable> Find(std::string_view path);

private:
    int _width;
    int _height;
    std::vector<Vec4> _texels;
    mutable std::shared_ptr<Texture2D> _texture;
};

/// The colour of the sun seen from the ground, for the vertical component of the sun direction.
Vec3 GetValFromLut(const SkyTable& transmittance, float sunHeight);

}  // namespace rf
