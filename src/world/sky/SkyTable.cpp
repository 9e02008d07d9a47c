/*
 * Keeps a table of four-float texels, writes and reads its binary file, and hands it to the
 * renderer as a texture. Encode and Decode share one layout, a 12-byte header of magic, width and
 * height and then 16 bytes a texel, so a change to one must be made in the other. Find leads from
 * a path to Decode, and GetValFromLut reads a single texel on the CPU.
 */
#include "world/sky/SkyTable.h"

#include <array>
#include <bit>
#include <cstring>

#include "platform/core/Assets.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace rf {
namespace {

constexpr std::array<char, 4> magic{'R', 'F', 'L', 'T'};
constexpr size_t headerSize = 12;
constexpr uint32_t largestSide = 4096;

// Shifting instead of copying memory fixes the byte order on any machine: the least significant
// byte comes first, so 258 becomes 2, 1, 0, 0.
void PutWord(uint8_t* at, uint32_t word) {
    for (size_t i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(word >> (8 * i));
}
uint32_t GetWord(const uint8_t* at) {
    uint32_t word = 0;
    // The byte is widened first, since shifting a promoted int by 24 could reach its sign bit.
    for (size_t i = 0; i < 4; ++i) word |= uint32_t{at[i]} << (8 * i);
    return word;
}

}  // namespace

SkyTable::SkyTable(int width, int height, std::vector<Vec4> texels)
    : _width(width), _height(height), _texels(std::move(texels)) {
    // The signs are checked before the product, because a negative side would turn into a huge
    // size_t.
    if (width < 1 || height < 1 || _texels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        throw std::invalid_argument("a table needs width × height texels");
    }
}

Vec4 SkyTable::Texel(int x, int y) const {
    const auto column = static_cast<size_t>(Clamp(x, 0, _width - 1));
    const auto row = static_cast<size_t>(Clamp(y, 0, _height - 1));
    return _texels[row * static_cast<size_t>(_width) + column];
}

const std::shared_ptr<Texture2D>& SkyTable::Texture() const {
    if (_texture) return _texture;
    _texture = std::make_shared<Texture2D>(Int2(1, 1));
    _texture->SetFloatTexels({_width, _height}, _texels);
    _texture->filter = FilterMode::Bilinear;
    _texture->wrap = WrapMode::Clamp;
    return _texture;
}

std::vector<uint8_t> SkyTable::Encode() const {
    std::vector<uint8_t> bytes(headerSize + _texels.size() * 16);
    std::memcpy(bytes.data(), magic.data(), magic.size());
    PutWord(&bytes[4], static_cast<uint32_t>(_width));
    PutWord(&bytes[8], static_cast<uint32_t>(_height));
    uint8_t* at = &bytes[headerSize];
    for (const Vec4& texel : _texels) {
        for (glm::length_t c = 0; c < 4; ++c, at += 4) PutWord(at, std::bit_cast<uint32_t>(texel[c]));
    }
    return bytes;
}

std::shared_ptr<SkyTable> SkyTable::Decode(std::span<const uint8_t> bytes, std::string_view file) {
    const auto fail = [file](std::string_view problem) { throw AssetError(fmt::format("{}: {}", file, problem)); };
    // `fail` throws, so each check may rely on those before it: the length before the header is
    // read, the range before the product is formed.
    if (bytes.size() < headerSize || std::memcmp(bytes.data(), magic.data(), magic.size()) != 0) fail("not a table");
    const uint32_t width = GetWord(&bytes[4]), height = GetWord(&bytes[8]);
    if (width < 1 || height < 1 || width > largestSide || height > largestSide) fail("the size is out of range");
    const size_t count = size_t{width} * height;
    // An exact match also rejects trailing bytes: a 2 × 1 table takes 12 + 32 = 44.
    if (bytes.size() != headerSize + count * 16) fail("the length does not fit the size");
    std::vector<Vec4> texels(count);
    const uint8_t* at = &bytes[headerSize];
    for (Vec4& texel : texels) {
        for (glm::length_t c = 0; c < 4; ++c, at += 4) texel[c] = std::bit_cast<float>(GetWord(at));
    }
    return std::make_shared<SkyTable>(static_cast<int>(width), static_cast<int>(height), std::move(texels));
}

std::shared_ptr<const SkyTable> SkyTable::Find(std::string_view path) {
    const std::string file = std::string(path) + ".lut";
    if (!Assets::Exists(file)) return nullptr;
    // Every sun of every scene reads the same table: share one copy while any holds it.
    return Assets::GetOrMake<const SkyTable>(path, [&] { return Decode(Files::ReadBytes(Assets::Path(file)), file); });
}

Vec3 GetValFromLut(const SkyTable& transmittance, float sunHeight) {
    // With the sun overhead the coordinate is 1, which lands one past the last column: the texel is clamped.
    const float zenith = Clamp01(sunHeight * 0.5f + 0.5f);
    // One column is read without blending: of 256 columns, a sunHeight of 0 gives 0.5 and column
    // 128, and -1 gives column 0.
    return Vec3(transmittance.Texel(ToInt(zenith * static_cast<float>(transmittance.Width())), 0));
}

}  // namespace rf
