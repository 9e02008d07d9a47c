#pragma once

#include <fmt/core.h>

#include <map>
#include <span>
#include <string>

#include "destruction/VoxFormat.h"

namespace rf {

/// The string pairs that annotate the nodes of a .vox scene graph.
using VoxDict = std::map<std::string, std::string>;

/// A bounds-checked reader of little-endian values.
class VoxByteReader {
public:
    explicit VoxByteReader(std::span<const uint8_t> bytes) : _bytes(bytes) {}

    size_t Remaining() const { return _bytes.size() - _at; }
    std::span<const uint8_t> Take(size_t count) {
        if (count > Remaining()) throw VoxFormatError(fmt::format("the file ends {} bytes early", count - Remaining()));
        const auto taken = _bytes.subspan(_at, count);
        _at += count;
        return taken;
    }
    int32_t Int() {
        const auto b = Take(4);
        return static_cast<int32_t>(uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24);
    }
    /// A count or length that must fit in what is left, `unit` bytes each.
    size_t Count(size_t unit) {
        const int32_t value = Int();
        if (value < 0 || size_t(value) > Remaining() / std::max<size_t>(unit, 1)) {
            throw VoxFormatError(fmt::format("a count of {} does not fit in the file", value));
        }
        return static_cast<size_t>(value);
    }
    std::string String() {
        const auto b = Take(Count(1));
        return {b.begin(), b.end()};
    }
    VoxDict Dict() {
        VoxDict dict;
        for (size_t n = Count(8); n > 0; --n) {
            std::string key = String();
            dict[std::move(key)] = String();
        }
        return dict;
    }

private:
    std::span<const uint8_t> _bytes;
    size_t _at = 0;
};

}  // namespace rf
