#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "destruction/VoxelMesher.h"

namespace rf {
namespace {

/// One step of the transpose: for each pair of rows k and k + J, with bit J of k clear, swaps the bits of row k
/// that have bit J set in their column with the bits of row k + J that have it clear.
template <int J>
void TransposeStep(std::array<uint64_t, 64>& a, uint64_t m) {
#if defined(__SSE2__)
    if constexpr (J >= 2) {
        // Rows k and k + 1 go through together, and so do rows k + J and k + J + 1.
        const __m128i mask = _mm_set1_epi64x(static_cast<long long>(m));
        auto* const rows = reinterpret_cast<__m128i*>(a.data());
#pragma GCC unroll 16
        for (int k = 0; k < 64; k += 2 * J) {
#pragma GCC unroll 16
            for (int i = 0; i < J; i += 2) {
                __m128i low = _mm_loadu_si128(rows + (k + i) / 2), high = _mm_loadu_si128(rows + (k + i + J) / 2);
                const __m128i t = _mm_and_si128(_mm_xor_si128(_mm_srli_epi64(low, J), high), mask);
                high = _mm_xor_si128(high, t);
                low = _mm_xor_si128(low, _mm_slli_epi64(t, J));
                _mm_storeu_si128(rows + (k + i) / 2, low);
                _mm_storeu_si128(rows + (k + i + J) / 2, high);
            }
        }
        return;
    }
#endif
#pragma GCC unroll 32
    for (int k = 0; k < 64; k += 2 * J) {
#pragma GCC unroll 32
        for (int i = 0; i < J; ++i) {
            const uint64_t t = ((a[k + i] >> J) ^ a[k + i + J]) & m;
            a[k + i + J] ^= t;
            a[k + i] ^= t << J;
        }
    }
}

/// out[i] bit j = in[j] bit i.
void Transpose64(std::array<uint64_t, 64>& a) {
    TransposeStep<32>(a, 0x00000000FFFFFFFFull);
    TransposeStep<16>(a, 0x0000FFFF0000FFFFull);
    TransposeStep<8>(a, 0x00FF00FF00FF00FFull);
    TransposeStep<4>(a, 0x0F0F0F0F0F0F0F0Full);
    TransposeStep<2>(a, 0x3333333333333333ull);
    TransposeStep<1>(a, 0x5555555555555555ull);
}

/// One bit per cell of the 64 from `cells`, set where the cell is filled.
uint64_t FilledBits64(const uint8_t* cells) {
#if defined(__SSE2__)
    const __m128i empty = _mm_set1_epi8(static_cast<char>(0xFF));
    const auto chunk = [&](int at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + at));
        return uint64_t(static_cast<uint16_t>(~_mm_movemask_epi8(_mm_cmpeq_epi8(v, empty)))) << at;
    };
    return chunk(0) | chunk(16) | chunk(32) | chunk(48);
#else
    uint64_t bits = 0;
    for (int k = 0; k < 64; k += 8) {
        uint64_t x;
        std::memcpy(&x, cells + k, 8);
        const uint64_t t = ~x, high = 0x8080808080808080ull, low = 0x7F7F7F7F7F7F7F7Full;
        const uint64_t nonZero = (((t & low) + low) | t) & high;
        bits |= (((nonZero >> 7) * 0x0102040810204080ull) >> 56) << k;
    }
    return bits;
#endif
}

/// One bit per cell of the `count` cells from `cells`, at most 64, set where the cell is filled: a byte is empty only
/// when it is 255. Bytes past `end` are not read.
uint64_t FilledBits(const uint8_t* cells, const uint8_t* end, int count) {
    uint64_t bits = 0;
    int k = 0;
#if defined(__SSE2__)
    const __m128i empty = _mm_set1_epi8(static_cast<char>(0xFF));
    // Whole chunks of sixteen, the last one reaching into the next row when the row is shorter; only the grid's last
    // rows take the careful way.
    const int chunks = end - cells >= 64 ? (count + 15) / 16 : std::min<int>((count + 15) / 16, (end - cells) / 16);
    for (; k < chunks * 16; k += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + k));
        bits |= uint64_t(static_cast<uint16_t>(~_mm_movemask_epi8(_mm_cmpeq_epi8(v, empty)))) << k;
    }
#else
    for (; k < count && cells + k + 8 <= end; k += 8) {
        uint64_t x;
        std::memcpy(&x, cells + k, 8);
        const uint64_t t = ~x, high = 0x8080808080808080ull, low = 0x7F7F7F7F7F7F7F7Full;
        const uint64_t nonZero = (((t & low) + low) | t) & high;
        bits |= (((nonZero >> 7) * 0x0102040810204080ull) >> 56) << k;
    }
#endif
    for (; k < count && cells + k < end; ++k) bits |= uint64_t{cells[k] != 255} << k;
    return count < 64 ? bits & ((uint64_t{1} << count) - 1) : bits;
}

int Words(int bits) {
    return (bits + 63) / 64;
}

/// Occupancy as rows of bits: for axis d, layer along d, one row per cell along v, bits along u.
struct Occupancy {
    Int3 size;
    std::array<uint64_t*, 3> bits{};
    std::array<int, 3> words{};
    std::array<int, 3> rows{};  ///< Rows per layer of each axis: the size along v, kept apart from the slow Int3[].

    static constexpr int U(int d) { return (d + 1) % 3; }
    static constexpr int V(int d) { return (d + 2) % 3; }

    uint64_t* Row(int d, int layer, int row) const { return bits[d] + (size_t(layer) * rows[d] + row) * words[d]; }

    /// Fills the rows of all three axes into `storage`, whose size it sets and whose content it overwrites.
    Occupancy(const VoxelMesher::VoxelInput& in, std::array<std::vector<uint64_t>, 3>& storage)
        : size(in.SizeX, in.SizeY, in.SizeZ) {
        for (int d = 0; d < 3; ++d) {
            words[d] = Words(size[U(d)]);
            rows[d] = size[V(d)];
            // Every word is written below: a buffer kept from a grid before needs no clearing.
            storage[d].resize(size_t(size[d]) * size[V(d)] * words[d]);
            bits[d] = storage[d].data();
        }
        // Rows along z are runs of the grid in memory order.
        const uint8_t* const end = in.Colors.data() + in.Colors.size();
        for (int x = 0; x < size.x; ++x) {
            for (int y = 0; y < size.y; ++y) {
                const uint8_t* const cells = in.Colors.data() + in.IndexOf(x, y, 0);
                uint64_t* const row = Row(1, y, x);
                if (size.z > 32 && size.z <= 64 && end - cells >= 64) {
                    // A row of one word read whole, reaching into the next row.
                    *row = FilledBits64(cells) & (~uint64_t{0} >> (64 - size.z));
                    continue;
                }
                for (int k = 0; k < words[1]; ++k)
                    row[k] = FilledBits(cells + k * 64, end, std::min(64, size.z - k * 64));
            }
        }
        // For each y: rows x with bits z become rows z with bits x, the rows of axis z.
        for (int y = 0; y < size.y; ++y) {
            Transpose(
                size.x, size.z, [&](int x) { return Row(1, y, x); }, [&](int z) { return Row(2, z, y); });
        }
        // For each x: rows y with bits z become rows z with bits y, the rows of axis x.
        for (int x = 0; x < size.x; ++x) {
            Transpose(
                size.y, size.z, [&](int y) { return Row(1, y, x); }, [&](int z) { return Row(0, x, z); });
        }
    }

    /// Transposes a matrix of `rows` rows and `columns` bits, in blocks of 64 × 64.
    template <class Source, class Target>
    static void Transpose(int rows, int columns, Source source, Target target) {
        std::array<uint64_t, 64> block;
        for (int rb = 0; rb < Words(rows); ++rb) {
            for (int cb = 0; cb < Words(columns); ++cb) {
                const int from = std::min(64, rows - rb * 64), to = std::min(64, columns - cb * 64);
#pragma GCC unroll 8
                for (int k = 0; k < from; ++k) block[k] = source(rb * 64 + k)[cb];
                std::fill(block.begin() + from, block.end(), 0);
                Transpose64(block);
#pragma GCC unroll 8
                for (int k = 0; k < to; ++k) target(cb * 64 + k)[rb] = block[k];
            }
        }
    }
};

/// The bits [from, from + count) of a row, one word at a time.
template <class Visit>
void ForWords(int from, int count, Visit visit) {
    for (int bit = from; bit < from + count;) {
        const int offset = bit & 63, span = std::min(64 - offset, from + count - bit);
        visit(bit >> 6, (span == 64 ? ~uint64_t{0} : ((uint64_t{1} << span) - 1)) << offset);
        bit += span;
    }
}

bool AllSet(const uint64_t* row, int from, int count) {
    bool all = true;
    ForWords(from, count, [&](int word, uint64_t mask) { all = all && (row[word] & mask) == mask; });
    return all;
}

void Clear(uint64_t* row, int from, int count) {
    ForWords(from, count, [&](int word, uint64_t mask) { row[word] &= ~mask; });
}

bool Test(const uint64_t* row, int bit) {
    return (row[bit >> 6] >> (bit & 63)) & 1;
}

/// Reads the palette index of a face's filled cell: the layer below the plane for faces towards +d, above for -d.
struct SliceCells {
    const uint8_t* below;
    const uint8_t* above;
    size_t su, sv;

    SliceCells(const VoxelMesher::VoxelInput& in, int d, int plane) {
        const size_t strides[3] = {size_t(in.SizeY) * in.SizeZ, size_t(in.SizeZ), 1};
        su = strides[Occupancy::U(d)], sv = strides[Occupancy::V(d)];
        below = in.Colors.data() + size_t(std::max(plane - 1, 0)) * strides[d];
        above = in.Colors.data() + size_t(plane) * strides[d];
    }
    uint8_t At(bool fwd, int i, int j) const { return (fwd ? below : above)[i * su + j * sv]; }
};

/// Merges one slice's faces as the per-cell sweep does: rows over v, cells over u, width first, then height.
void MergeSlice(const VoxelMesher::VoxelInput& in, int d, int plane, int rows, int columns, int words,
                std::vector<uint64_t>& forward, std::vector<uint64_t>& backward,
                std::vector<VoxelMesher::Quad>& quads) {
    const SliceCells cells(in, d, plane);
    for (int j = 0; j < rows; ++j) {
        for (int word = 0; word < words; ++word) {
            for (;;) {
                const uint64_t any = forward[size_t(j) * words + word] | backward[size_t(j) * words + word];
                if (!any) break;
                const int i = word * 64 + std::countr_zero(any);
                const bool fwd = Test(&forward[size_t(j) * words], i);
                std::vector<uint64_t>& mask = fwd ? forward : backward;
                const uint8_t index = cells.At(fwd, i, j);
                int w = 1, h = 1;
                while (i + w < columns && Test(&mask[size_t(j) * words], i + w) && cells.At(fwd, i + w, j) == index) {
                    ++w;
                }
                const auto rowMatches = [&](int row) {
                    if (!AllSet(&mask[size_t(row) * words], i, w)) return false;
                    for (int k = i; k < i + w; ++k)
                        if (cells.At(fwd, k, row) != index) return false;
                    return true;
                };
                while (j + h < rows && rowMatches(j + h)) ++h;
                for (int row = j; row < j + h; ++row) Clear(&mask[size_t(row) * words], i, w);
                quads.push_back({static_cast<uint8_t>(d), fwd, index, plane, i, j, w, h});
            }
        }
    }
}

/// The same for rows of at most 64 cells, one word each, where runs and spans are single mask operations. Kept out
/// of line, so that the loop keeps its pointers in registers.
[[gnu::noinline]] void MergeNarrowSlice(const VoxelMesher::VoxelInput& in, int d, int plane, int rows,
                                        uint64_t* forward, uint64_t* backward, std::vector<VoxelMesher::Quad>& quads) {
    const SliceCells cells(in, d, plane);
    const size_t su = cells.su, sv = cells.sv;
    for (int j = 0; j < rows; ++j) {
        // Most rows of a ball's slices have no faces.
        while (j < rows && !(forward[j] | backward[j])) ++j;
        if (j == rows) break;
        // The row's own bits stay in registers: the rows above are done, and only those below are read again.
        uint64_t rowForward = forward[j], rowBackward = backward[j];
        const uint8_t* const startBelow = cells.below + j * sv;
        const uint8_t* const startAbove = cells.above + j * sv;
        while (const uint64_t any = rowForward | rowBackward) {
            const int i = std::countr_zero(any);
            // Picked by conditional moves rather than from memory: the next quad waits for this one's first cell.
            const bool fwd = (rowForward >> i) & 1;
            uint64_t* const mask = fwd ? forward : backward;
            const uint8_t* const cell = (fwd ? startBelow : startAbove) + i * su;
            const uint64_t own = fwd ? rowForward : rowBackward;
            const uint8_t index = *cell;
            // The run of visible faces of this direction from i, cut at the first other palette index.
            const int run = std::countr_one(own >> i);
            int w = 1;
            for (const uint8_t* next = cell + su; w < run && *next == index; next += su) ++w;
            const uint64_t span = (~uint64_t{0} >> (64 - w)) << i;
            // Rows below join while their span is all visible faces of this direction and this palette index.
            const size_t extent = w * su;
            int h = 1;
            uint64_t* lower = mask + j + 1;
            for (const uint8_t* first = cell + sv; h < rows - j && (*lower & span) == span; first += sv, ++h, ++lower) {
                const uint8_t* at = first;
                while (at != first + extent && *at == index) at += su;
                if (at != first + extent) break;
                *lower &= ~span;
            }
            const uint64_t forwardSpan = span & (uint64_t{0} - fwd);
            rowForward &= ~forwardSpan;
            rowBackward &= ~(span ^ forwardSpan);
            quads.push_back({static_cast<uint8_t>(d), fwd, index, plane, i, j, w, h});
        }
    }
}

/// The faces between two layers: towards +d where only the first is filled, towards -d where only the second is.
void FaceMasks(const uint64_t* a, const uint64_t* b, size_t count, uint64_t* forward, uint64_t* backward) {
    size_t k = 0;
#if defined(__SSE2__)
    for (; k + 2 <= count; k += 2) {
        const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k));
        const __m128i above = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(forward + k), _mm_andnot_si128(above, below));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(backward + k), _mm_andnot_si128(below, above));
    }
#endif
    for (; k < count; ++k) {
        forward[k] = a[k] & ~b[k];
        backward[k] = b[k] & ~a[k];
    }
}

}  // namespace

std::vector<VoxelMesher::Quad> VoxelMesher::FindQuads(const VoxelInput& in) {
    std::vector<Quad> quads;
    // As many as the grid's box has cells on its faces: more than a ball or a wall needs.
    quads.reserve(std::clamp<size_t>(
        size_t(in.SizeX) * in.SizeY + size_t(in.SizeY) * in.SizeZ + size_t(in.SizeZ) * in.SizeX, 64, 1 << 16));
    if (in.SizeX <= 0 || in.SizeY <= 0 || in.SizeZ <= 0) return quads;
    thread_local std::array<std::vector<uint64_t>, 3> storage;
    Occupancy occupancy(in, storage);
    thread_local std::vector<uint64_t> forward, backward, none;
    for (int d = 0; d < 3; ++d) {
        const int rows = occupancy.size[Occupancy::V(d)], columns = occupancy.size[Occupancy::U(d)];
        const int words = occupancy.words[d];
        const size_t layer = size_t(rows) * words;
        forward.resize(layer);
        backward.resize(layer);
        none.assign(layer, 0);
        for (int p = -1; p < occupancy.size[d]; ++p) {
            // The layers on either side of the plane, an empty one beyond the grid.
            const uint64_t* const a = p >= 0 ? occupancy.Row(d, p, 0) : none.data();
            const uint64_t* const b = p + 1 < occupancy.size[d] ? occupancy.Row(d, p + 1, 0) : none.data();
            FaceMasks(a, b, layer, forward.data(), backward.data());
            if (words == 1) {
                MergeNarrowSlice(in, d, p + 1, rows, forward.data(), backward.data(), quads);
            } else {
                MergeSlice(in, d, p + 1, rows, columns, words, forward, backward, quads);
            }
        }
    }
    return quads;
}

}  // namespace rf
