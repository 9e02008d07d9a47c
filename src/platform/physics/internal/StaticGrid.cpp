/*
 * Static colliders are found by hashing their bounds into cubic cells, so that a query can look
 * into the cells it touches. Insert copies the bounds into each cell they reach, or into one plain
 * list when they are too big or not finite, and Remove repeats that choice from the bounds kept in
 * the state. Both queries pass candidates through Offer, which drops misses and compares a shared
 * counter, so that a collider listed in several cells is not handed out for each. The visit
 * callback must not change the grid, as it runs while its containers are being iterated.
 */
#include "platform/physics/internal/StaticGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/physics/internal/State.h"

namespace rf::physics {
namespace {

constexpr float cellSize = 8.0f;
constexpr int largestSpan = 64;  ///< Cells that one collider may be listed in.
constexpr int farthest = 1 << 20;

// Floors rather than truncates, so -0.5 falls in cell -1 and 0.5 in cell 0. The clamp keeps the
// index within the 21 bits that KeyOf has for an axis; anything farther out shares the outermost
// cells.
int CellOf(float coordinate) {
    return Clamp(FloorToInt(coordinate / cellSize), -farthest, farthest - 1);
}

}  // namespace

// Shifts each index to start at 0 and packs the three side by side into 63 bits, so distinct cells
// get distinct keys: index -1 becomes 1048575, index 0 becomes 1048576.
StaticGrid::Key StaticGrid::KeyOf(int x, int y, int z) {
    const auto part = [](int value) { return static_cast<uint64_t>(value + farthest) & 0x1FFFFF; };
    return part(x) | part(y) << 21 | part(z) << 42;
}

bool StaticGrid::IsLarge(const Bounds& bounds) const {
    const Int3 low = FloorToInt(bounds.min / cellSize), high = FloorToInt(bounds.max / cellSize);
    const glm::i64vec3 span = glm::i64vec3(high) - glm::i64vec3(low) + int64_t(1);
    return span.x * span.y * span.z > largestSpan || !IsFinite(bounds.min) || !IsFinite(bounds.max);
}

template <class Visit>
void StaticGrid::VisitCells(const Bounds& bounds, const Visit& visit) const {
    for (int x = CellOf(bounds.min.x); x <= CellOf(bounds.max.x); ++x) {
        for (int y = CellOf(bounds.min.y); y <= CellOf(bounds.max.y); ++y) {
            for (int z = CellOf(bounds.min.z); z <= CellOf(bounds.max.z); ++z) visit(KeyOf(x, y, z));
        }
    }
}

void StaticGrid::Insert(ColliderState& state, const Bounds& bounds) {
    ++_version;
    state.gridBounds = bounds;
    state.inGrid = true;
    _extent.Encapsulate(bounds);
    if (IsLarge(bounds)) return _large.push_back({&state, bounds});
    VisitCells(bounds, [&](Key key) {
        std::vector<Member>& members = _cells[key];
        // With several cells the slot in the last one visited wins, so Remove checks it before
        // using it.
        state.gridSlot = static_cast<uint32_t>(members.size());
        members.push_back({&state, bounds});
    });
}

void StaticGrid::Remove(ColliderState& state) {
    if (!std::exchange(state.inGrid, false)) return;
    ++_version;
    if (IsLarge(state.gridBounds)) {
        std::erase_if(_large, [&](const Member& member) { return member.state == &state; });
        return;
    }
    VisitCells(state.gridBounds, [&](Key key) {
        const auto cell = _cells.find(key);
        if (cell == _cells.end()) return;
        std::vector<Member>& members = cell->second;
        // Its slot is right when it lies in one cell; thousands parked in one cell make a search too slow.
        auto found = state.gridSlot < members.size() && members[state.gridSlot].state == &state
                         ? members.begin() + state.gridSlot
                         : std::ranges::find(members, &state, &Member::state);
        if (found != members.end()) {
            *found = members.back();
            found->state->gridSlot = static_cast<uint32_t>(found - members.begin());
            members.pop_back();
        }
        // Query weighs its box against the number of cells, so empty ones must go.
        if (members.empty()) _cells.erase(cell);
    });
}

void StaticGrid::Move(ColliderState& state, const Bounds& bounds) {
    if (state.inGrid && state.gridBounds == bounds) return;
    Remove(state);
    Insert(state, bounds);
}

void StaticGrid::Offer(const Member& member, const Bounds& box, const std::function<void(ColliderState&)>& visit) {
    if (!member.bounds.Intersects(box)) return;
    ColliderState& state = *member.state;
    // A miss has returned before the stamp is written, so a later slice of the same segment can
    // still offer the collider.
    if (state.stamp == _stamp) return;
    state.stamp = _stamp;
    visit(state);
}

void StaticGrid::Query(const Bounds& box, const std::function<void(ColliderState&)>& visit) {
    ++_stamp;
    for (const Member& member : _large) Offer(member, box, visit);
    const Bounds clipped{glm::max(box.min, _extent.min), glm::min(box.max, _extent.max)};
    if (clipped.IsEmpty()) return;
    const glm::i64vec3 span = glm::i64vec3(FloorToInt(clipped.max / cellSize)) -
                              glm::i64vec3(FloorToInt(clipped.min / cellSize)) + int64_t(1);
    // A box from 0 to 80 on each axis covers 11 cells a side, 1331 in all; with 500 occupied cells
    // the loop over the map is shorter.
    if (span.x * span.y * span.z > int64_t(_cells.size())) {
        // A box wider than the grid is full: go through the cells instead of the space.
        for (auto& [key, members] : _cells) {
            for (const Member& member : members) Offer(member, box, visit);
        }
        return;
    }
    VisitCells(clipped, [&](Key key) {
        const auto cell = _cells.find(key);
        if (cell == _cells.end()) return;
        for (const Member& member : cell->second) Offer(member, box, visit);
    });
}

void StaticGrid::QuerySegment(Vec3 from, Vec3 to, const std::function<void(ColliderState&)>& visit) {
    if (_extent.IsEmpty()) return;
    // Only the part inside the grid's extent matters; that also makes an endless ray finite.
    double enter = 0.0, exit = 1.0;
    const glm::dvec3 start(from), span = glm::dvec3(to) - start;
    for (int i = 0; i < 3; ++i) {
        if (span[i] == 0.0 || !std::isfinite(span[i])) {
            if (!std::isfinite(span[i])) continue;
            if (from[i] < _extent.min[i] || from[i] > _extent.max[i]) return;
            continue;
        }
        // An extent of 0 to 80 and a segment from -20 to 180 give near 0.1 and far 0.5. What these
        // intervals have in common over the axes is the part inside.
        double near = (_extent.min[i] - start[i]) / span[i], far = (_extent.max[i] - start[i]) / span[i];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        exit = std::min(exit, far);
    }
    if (enter > exit) return;
    to = Vec3(start + span * exit);
    from = Vec3(start + span * enter);
    // Short segments are a box; long ones walk their cells in slices of the segment.
    Bounds box = Bounds::Empty();
    box.Encapsulate(from);
    box.Encapsulate(to);
    const float length = Distance(from, to);
    // Less than 16 units makes one slice; 80 units make 10, each about a cell long. At the cap of
    // 4096 the slices grow longer instead of more numerous.
    const int slices = std::max(1, std::min(4096, static_cast<int>(length / cellSize)));
    if (slices == 1) return Query(box, visit);
    ++_stamp;
    const uint32_t stamp = _stamp;
    for (const Member& member : _large) Offer(member, box, visit);
    for (int i = 0; i < slices; ++i) {
        Bounds slice = Bounds::Empty();
        slice.Encapsulate(glm::mix(from, to, float(i) / float(slices)));
        slice.Encapsulate(glm::mix(from, to, float(i + 1) / float(slices)));
        if (!slice.Intersects(_extent)) continue;
        VisitCells(slice, [&](Key key) {
            const auto cell = _cells.find(key);
            if (cell == _cells.end()) return;
            for (const Member& member : cell->second) {
                // A query started by visit raises _stamp; putting this walk's number back keeps
                // colliders that still carry it from being offered again.
                _stamp = stamp;
                Offer(member, slice, visit);
            }
        });
    }
}

}  // namespace rf::physics
