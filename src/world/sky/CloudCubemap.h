#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace rf {

enum class CubeFace : uint8_t { PositiveX, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ };

/// The face that a unit direction meets: that of its largest component, x before y before z on a tie, positive when
/// that component is.
CubeFace GetCubemapFace(const Vec3& direction);

/// Where a unit direction meets its face, each coordinate in [-1, 1].
Vec2 GetCubemapFaceCoordinates(CubeFace face, const Vec3& direction);

/// The unit direction through the centre of pixel (x, y) of a face: the inverse of the two above.
Vec3 CubemapFaceDirection(CubeFace face, int x, int y, int faceSize);

/// A cube map held on the CPU, eight bits a channel; a cloud state keeps its cover in alpha. Its file is "RFCM", the
/// face size as a little-endian uint32, then the six faces in CubeFace order, each row by row from v = -1, RGBA.
class CloudCubemap {
public:
    CloudCubemap(int size, std::vector<Color32> pixels);

    int Size() const { return _size; }
    std::span<const Color32> Pixels() const { return _pixels; }

    /// Clamped into the face.
    Color32 Pixel(CubeFace face, int x, int y) const;

    /// The nearest pixel in a direction; a zero direction reads a corner.
    Color GetColorFromDirection(const Vec3& direction) const;

    /// The renderer's copy, made when first asked for and freed with this one. Its faces keep the rows as they are
    /// here, from v = -1, which is the order in which the GPU takes a cube face.
    const std::shared_ptr<Cubemap>& Texture() const;

    std::vector<uint8_t> Encode() const;

    /// Throws AssetError, naming `file`, when the bytes are not a cube map.
    static std::shared_ptr<CloudCubemap> Decode(std::span<const uint8_t> bytes, std::string_view file);

    /// From the assets, by path without the extension ".cube"; null when there is no such file.
    static std::shared_ptr<CloudCubemap> Find(std::string_view path);

private:
    int _size;
    std::vector<Color32> _pixels;
    mutable std::shared_ptr<Cubemap> _texture;
};

}  // namespace rf
