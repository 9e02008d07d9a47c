/*
 * Keeps a cube map's six faces as pixels in memory, so that a colour can be looked up by direction
 * on the CPU, and builds a texture from the same pixels when asked. A lookup picks the face, then
 * the place on it, then the nearest pixel. Files pass through Encode and Decode, which must agree
 * on one layout: an 8-byte header, then the faces in CubeFace order, row by row.
 */
#include "world/sky/CloudCubemap.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/core/Assets.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace rf {
namespace {

constexpr std::array<char, 4> magic{'R', 'F', 'C', 'M'};
constexpr size_t headerSize = 8;
constexpr int largestFace = 4096;

size_t FaceIndex(CubeFace face) {
    return static_cast<size_t>(face);
}

}  // namespace

CubeFace GetCubemapFace(const Vec3& direction) {
    const Vec3 a = glm::abs(direction);
    // On ties x wins over y and y over z, so a direction on an edge or corner still gets exactly
    // one face.
    if (a.x >= a.y && a.x >= a.z) return direction.x > 0.0f ? CubeFace::PositiveX : CubeFace::NegativeX;
    if (a.y >= a.z) return direction.y > 0.0f ? CubeFace::PositiveY : CubeFace::NegativeY;
    return direction.z > 0.0f ? CubeFace::PositiveZ : CubeFace::NegativeZ;
}

// Divides by the face's own axis, so the result stays within -1 to 1 only for the face that
// GetCubemapFace picks. On PositiveX, (2, 1, 0) gives v = -0.5: v runs downwards on the side
// faces.
Vec2 GetCubemapFaceCoordinates(CubeFace face, const Vec3& d) {
    const Vec3 a = glm::abs(d);
    switch (face) {
        case CubeFace::PositiveX: return {-d.z / a.x, -d.y / a.x};
        case CubeFace::NegativeX: return {d.z / a.x, -d.y / a.x};
        case CubeFace::PositiveY: return {d.x / a.y, d.z / a.y};
        case CubeFace::NegativeY: return {d.x / a.y, -d.z / a.y};
        case CubeFace::PositiveZ: return {d.x / a.z, -d.y / a.z};
        case CubeFace::NegativeZ: return {-d.x / a.z, -d.y / a.z};
    }
    return {};
}

// The inverse of GetCubemapFaceCoordinates, taken at the pixel's centre. With a face size of 4, x
// = 0 gives u = -0.75, which a lookup turns back into 0.5 and so column 0.
Vec3 CubemapFaceDirection(CubeFace face, int x, int y, int faceSize) {
    const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(faceSize) * 2.0f - 1.0f;
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(faceSize) * 2.0f - 1.0f;
    switch (face) {
        case CubeFace::PositiveX: return Normalized(Vec3(1.0f, -v, -u));
        case CubeFace::NegativeX: return Normalized(Vec3(-1.0f, -v, u));
        case CubeFace::PositiveY: return Normalized(Vec3(u, 1.0f, v));
        case CubeFace::NegativeY: return Normalized(Vec3(u, -1.0f, -v));
        case CubeFace::PositiveZ: return Normalized(Vec3(u, -v, 1.0f));
        case CubeFace::NegativeZ: return Normalized(Vec3(-u, -v, -1.0f));
    }
    return axis::up;
}

CloudCubemap::CloudCubemap(int size, std::vector<Color32> pixels) : _size(size), _pixels(std::move(pixels)) {
    // Tests the member, as the parameter has already been moved from. Pixel and Texture rely on
    // this size when they index.
    if (size < 1 || _pixels.size() != 6 * static_cast<size_t>(size) * static_cast<size_t>(size)) {
        throw std::invalid_argument("a cube map needs six square faces");
    }
}

Color32 CloudCubemap::Pixel(CubeFace face, int x, int y) const {
    const auto size = static_cast<size_t>(_size);
    // A coordinate of exactly 1 scales to _size, one past the last column; the clamp brings it
    // back.
    const auto column = static_cast<size_t>(Clamp(x, 0, _size - 1));
    const auto row = static_cast<size_t>(Clamp(y, 0, _size - 1));
    // With size 4, face 2, row 1 and column 3 this is (2 * 4 + 1) * 4 + 3 = 39.
    return _pixels[(FaceIndex(face) * size + row) * size + column];
}

Color CloudCubemap::GetColorFromDirection(const Vec3& direction) const {
    const Vec3 unit = Normalized(direction);
    const CubeFace face = GetCubemapFace(unit);
    const Vec2 uv = GetCubemapFaceCoordinates(face, unit);
    const auto size = static_cast<float>(_size);
    // ToInt, as a zero direction gives NaN coordinates.
    return Pixel(face, ToInt((uv.x + 1.0f) * 0.5f * size), ToInt((uv.y + 1.0f) * 0.5f * size)).ToColor();
}

const std::shared_ptr<Cubemap>& CloudCubemap::Texture() const {
    // Built on the first call and then shared. The pixels stay in memory, since lookups and Encode
    // still read them.
    if (_texture) return _texture;
    _texture = std::make_shared<Cubemap>(_size);
    const auto faceLength = static_cast<size_t>(_size) * static_cast<size_t>(_size);
    for (size_t face = 0; face < 6; ++face) {
        Picture image({_size, _size});
        std::copy_n(_pixels.begin() + static_cast<std::ptrdiff_t>(face * faceLength), faceLength, image.pixels.begin());
        _texture->SetFace(static_cast<int>(face), std::move(image));
    }
    _texture->filter = FilterMode::Bilinear;
    return _texture;
}

std::vector<uint8_t> CloudCubemap::Encode() const {
    std::vector<uint8_t> bytes(headerSize + _pixels.size() * 4);
    std::memcpy(bytes.data(), magic.data(), magic.size());
    const auto size = static_cast<uint32_t>(_size);
    // Lowest byte first, whatever the machine's own order: 256 is stored as 0, 1, 0, 0.
    for (size_t i = 0; i < 4; ++i) bytes[4 + i] = static_cast<uint8_t>(size >> (8 * i));
    for (size_t i = 0; i < _pixels.size(); ++i) {
        const Color32 p = _pixels[i];
        // Names the channels one by one, so the file's order does not depend on how Color32 is
        // laid out.
        std::memcpy(&bytes[headerSize + i * 4], std::array{p.r, p.g, p.b, p.a}.data(), 4);
    }
    return bytes;
}

std::shared_ptr<CloudCubemap> CloudCubemap::Decode(std::span<const uint8_t> bytes, std::string_view file) {
    // Throws, so the code after a failed check does not run; the checks below count on that.
    const auto fail = [file](std::string_view problem) { throw AssetError(fmt::format("{}: {}", file, problem)); };
    if (bytes.size() < headerSize || std::memcmp(bytes.data(), magic.data(), magic.size()) != 0) fail("not a cube map");
    uint32_t size = 0;
    for (size_t i = 0; i < 4; ++i) size |= uint32_t{bytes[4 + i]} << (8 * i);
    // Comes before the count and the allocation, so a damaged header cannot ask for more than 6 *
    // 4096 * 4096 pixels.
    if (size < 1 || size > largestFace) fail("the face size is out of range");
    const size_t count = 6 * size_t{size} * size;
    // An exact match, so both cut-off files and trailing bytes are refused: a face size of 2 needs
    // 8 + 24 * 4 = 104 bytes.
    if (bytes.size() != headerSize + count * 4) fail("the length does not fit the face size");
    std::vector<Color32> pixels(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = &bytes[headerSize + i * 4];
        pixels[i] = {p[0], p[1], p[2], p[3]};
    }
    return std::make_shared<CloudCubemap>(static_cast<int>(size), std::move(pixels));
}

// A missing file gives null, while one that is there but malformed throws AssetError from Decode.
std::shared_ptr<CloudCubemap> CloudCubemap::Find(std::string_view path) {
    const std::string file = std::string(path) + ".cube";
    if (!Assets::Exists(file)) return nullptr;
    return Decode(Files::ReadBytes(Assets::Path(file)), file);
}

}  // namespace rf
