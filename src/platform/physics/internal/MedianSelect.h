#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace rf::physics {

/// Moves the element that sorts at `nth` there, with none before it that sorts after it and none after it that sorts
/// before it, by `key(a) < key(b)`. The elements end up exactly where GCC's `std::nth_element` leaves them, which
/// the triangle trees were always built with: a tree's splits and the order of its leaves rest on where equal keys
/// go. Its partition step finds the misplaced elements of a block without a branch on each comparison and swaps them
/// in the same pairs as the library's scan, which mispredicts on nearly every other element of a mesh's centres.
template <class T, class Key>
void SelectNth(T* first, T* nth, T* last, const Key& key) {
    if (first == last || nth == last) return;
    const auto less = [&](const T& a, const T& b) { return key(a) < key(b); };

    // Sifts `value` down from the hole at `hole` of the heap `heap[0, length)`, then up again, as the library does.
    const auto adjustHeap = [&](T* heap, ptrdiff_t hole, ptrdiff_t length, T value) {
        const ptrdiff_t top = hole;
        ptrdiff_t child = hole;
        while (child < (length - 1) / 2) {
            child = 2 * (child + 1);
            if (less(heap[child], heap[child - 1])) --child;
            heap[hole] = std::move(heap[child]);
            hole = child;
        }
        if ((length & 1) == 0 && child == (length - 2) / 2) {
            child = 2 * (child + 1);
            heap[hole] = std::move(heap[child - 1]);
            hole = child - 1;
        }
        ptrdiff_t parent = (hole - 1) / 2;
        while (hole > top && less(heap[parent], value)) {
            heap[hole] = std::move(heap[parent]);
            hole = parent;
            parent = (hole - 1) / 2;
        }
        heap[hole] = std::move(value);
    };

    // The library's Hoare scan, for ranges too short for blocks: pivot at `begin[-1]`, [begin, end) partitioned.
    const auto scan = [&](T* begin, T* end, float pivot) {
        while (true) {
            while (key(*begin) < pivot) ++begin;
            --end;
            while (pivot < key(*end)) --end;
            if (!(begin < end)) return begin;
            std::swap(*begin, *end);
            ++begin;
        }
    };

    // The same pairs as the scan. Its left stops are the elements not below the pivot, taken from the left; its right
    // stops those not above it, taken from the right; it swaps the k-th of each while the left one comes first, and
    // returns the left one, or the last right one swapped where that comes first. Stops read in a block after swaps
    // reached into it are never used, as the crossing is behind them.
    constexpr ptrdiff_t block = 32;
    const auto blocks = [&](T* begin, T* end, float pivot) {
        uint8_t lefts[block], rights[block];
        ptrdiff_t leftCount = 0, leftAt = 0, rightCount = 0, rightAt = 0;
        T* leftBlock = begin;  // where the next left block starts
        T* rightBlock = end;   // where the next right block ends
        T* leftBase = begin;   // the block whose stops are in `lefts`
        T* rightBase = end;
        T* lastRight = end;  // the last right stop swapped
        while (true) {
            if (leftAt == leftCount) {
                if (leftBlock >= lastRight) return lastRight;
                const ptrdiff_t size = std::min<ptrdiff_t>(block, end - leftBlock);
                leftCount = leftAt = 0;
                for (ptrdiff_t i = 0; i < size; ++i) {
                    lefts[leftCount] = static_cast<uint8_t>(i);
                    leftCount += !(key(leftBlock[i]) < pivot);
                }
                leftBase = leftBlock;
                leftBlock += size;
                continue;
            }
            T* const left = leftBase + lefts[leftAt];
            if (left >= lastRight) return lastRight;
            if (rightAt == rightCount) {
                if (rightBlock <= left) return left;
                const ptrdiff_t size = std::min<ptrdiff_t>(block, rightBlock - begin);
                rightCount = rightAt = 0;
                for (ptrdiff_t i = 1; i <= size; ++i) {
                    rights[rightCount] = static_cast<uint8_t>(i - 1);
                    rightCount += !(pivot < key(rightBlock[-i]));
                }
                rightBase = rightBlock - 1;
                rightBlock -= size;
                continue;
            }
            T* const right = rightBase - rights[rightAt];
            if (!(left < right)) return left;
            std::swap(*left, *right);
            ++leftAt, ++rightAt;
            lastRight = right;
        }
    };

    ptrdiff_t depth = 2 * (std::bit_width(static_cast<size_t>(last - first)) - 1);
    while (last - first > 3) {
        if (depth == 0) {
            // Heap selection of the elements up to `nth`, then the largest of them to `nth`.
            T* const middle = nth + 1;
            std::make_heap(first, middle, less);
            for (T* i = middle; i < last; ++i) {
                if (less(*i, *first)) {
                    T value = std::move(*i);
                    *i = std::move(*first);
                    adjustHeap(first, 0, middle - first, std::move(value));
                }
            }
            std::swap(*first, *nth);
            return;
        }
        --depth;
        // The median of the second, middle and last elements goes first and is the pivot.
        T* const a = first + 1;
        T* const b = first + (last - first) / 2;
        T* const c = last - 1;
        if (less(*a, *b)) {
            std::swap(*first, less(*b, *c) ? *b : (less(*a, *c) ? *c : *a));
        } else {
            std::swap(*first, less(*a, *c) ? *a : (less(*b, *c) ? *c : *b));
        }
        const float pivot = key(*first);
        T* const cut = last - first > 2 * block ? blocks(first + 1, last, pivot) : scan(first + 1, last, pivot);
        if (cut <= nth) {
            first = cut;
        } else {
            last = cut;
        }
    }
    // Insertion sort of the last few.
    for (T* i = first + 1; i < last; ++i) {
        T value = std::move(*i);
        if (less(value, *first)) {
            std::move_backward(first, i, i + 1);
            *first = std::move(value);
        } else {
            T* hole = i;
            while (less(value, hole[-1])) {
                *hole = std::move(hole[-1]);
                --hole;
            }
            *hole = std::move(value);
        }
    }
}

}  // namespace rf::physics
