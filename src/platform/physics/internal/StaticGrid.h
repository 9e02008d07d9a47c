#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/math/Geometry.h"

namespace rf::physics {

struct ColliderState;

/// The static colliders, in a sparse grid of cells. A tree degenerates into a list when thousands of parked
/// colliders share one point; a cell merely grows, and only what reaches that point ever looks into it.
class StaticGrid {
public:
    void Insert(ColliderState& state, const Bounds& bounds);
    void Remove(ColliderState& state);
    void Move(ColliderState& state, const Bounds& bounds);

    /// Each collider whose bounds meet `box`, once.
    void Query(const Bounds& box, const std::function<void(ColliderState&)>& visit);

    /// Rises whenever a collider comes, goes or moves, so that what a query found can be kept until then.
    uint32_t Version() const { return _version; }

    /// Each collider in the cells that the segment crosses, once, roughly nearest first.
    void QuerySegment(Vec3 from, Vec3 to, const std::function<void(ColliderState&)>& visit);

private:
    using Key = uint64_t;
    /// A collider with its bounds beside it: a query passes by those that its box misses without reading them.
    struct Member {
        ColliderState* state;
        Bounds bounds;
    };
    static Key KeyOf(int x, int y, int z);
    bool IsLarge(const Bounds& bounds) const;
    template <class Visit>
    void VisitCells(const Bounds& bounds, const Visit& visit) const;
    void Offer(const Member& member, const Bounds& box, const std::function<void(ColliderState&)>& visit);

    std::unordered_map<Key, std::vector<Member>> _cells;
    std::vector<Member> _large;  ///< Spanning too many cells to list in each.
    Bounds _extent = Bounds::Empty();
    uint32_t _stamp = 0;
    uint32_t _version = 0;
};

}  // namespace rf::physics
