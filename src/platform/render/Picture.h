#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/math/Color.h"

namespace rf {

/// Pixels in memory, RGBA with 8 bits a channel, top row first.
struct Picture {
    Int2 size{0, 0};
    std::vector<Color32> pixels;

    Picture() = default;
    Picture(const Int2& size, Color32 fill = {}) : size(size), pixels(size_t(size.x) * size.y, fill) {}

    bool IsEmpty() const { return pixels.empty(); }
    Color32& At(int x, int y) { return pixels[size_t(y) * size.x + x]; }
    const Color32& At(int x, int y) const { return pixels[size_t(y) * size.x + x]; }

    /// Throws std::runtime_error naming the file.
    static Picture LoadPng(const std::filesystem::path& file);
    void SavePng(const std::filesystem::path& file) const;
};

}  // namespace rf
