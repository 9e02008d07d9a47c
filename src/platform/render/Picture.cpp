/*
 * Reads and writes pictures as PNG through the stb libraries, whose code the defines below compile
 * into this source. Encoding and decoding work in memory, and Files does the reading and writing.
 */
#include "platform/render/Picture.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/core/Files.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace rf {

Picture Picture::LoadPng(const std::filesystem::path& file) {
    const std::vector<uint8_t> bytes = Files::ReadBytes(file);
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever channels the file has, so that the pixels match Color32
    // byte for byte.
    stbi_uc* const data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!data)
        throw std::runtime_error(fmt::format("{}: not a readable PNG ({})", file.string(), stbi_failure_reason()));
    Picture image({width, height});
    std::memcpy(image.pixels.data(), data, image.pixels.size() * sizeof(Color32));
    stbi_image_free(data);
    return image;
}

void Picture::SavePng(const std::filesystem::path& file) const {
    int length = 0;
    unsigned char* const png = stbi_write_png_to_mem(reinterpret_cast<const unsigned char*>(pixels.data()), size.x * 4,
                                                     size.x, size.y, 4, &length);
    if (!png) throw std::runtime_error(fmt::format("{}: the picture could not be encoded", file.string()));
    // stb allocated the encoded bytes, so they are copied out and then freed with its own macro.
    const std::vector<uint8_t> bytes(png, png + length);
    STBIW_FREE(png);
    Files::WriteBytes(file, bytes);
}

}  // namespace rf
