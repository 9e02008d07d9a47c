/*
 * Groups the sub-boxes of each object into cells of connected neighbours by splitting them kd-tree
 * fashion. The KdTreeJob constructor starts one task per object, BuildObject fills that object's
 * own leaf and cell lists, and Join strings the lists together in object order. Join does not
 * wait, so the job must be complete before it is called; BuildKdTree keeps that order for callers
 * who just want the index.
 */
#include <algorithm>

#include "Kerf/pipelines/DestructionPipeline.h"

namespace rf::DestructionPipeline {
namespace {

// Carries the index within the object along, since partitioning reorders the sub-boxes.
struct WorkingSub {
    int32_t originalIndex = 0;
    SubBox sub;
};

// Start and Count select a range of the working array. Min and Max are the region left by the
// splits, not the tight bounds of the boxes in it.
struct WorkItem {
    Int3 Min, Max;
    int32_t Start = 0, Count = 0;
};

// Counts both end coordinates as part of the box, so 0 to 2 is 3 wide. The 64-bit parameters keep
// the differences from overflowing.
int64_t VolumeInclusive(int64_t minX, int64_t minY, int64_t minZ, int64_t maxX, int64_t maxY, int64_t maxZ) {
    return (maxX - minX + 1) * (maxY - minY + 1) * (maxZ - minZ + 1);
}

struct TightBounds {
    CellData box;
    float ratio = 1;
};

// The slice must hold at least one sub-box, or the inverted starting bounds would enter the
// volume. The ratio can exceed 1, as boxes sharing a bound count it twice: 0 to 2 and 2 to 4 on x,
// flat on the other axes, give 6 / 5 = 1.2.
TightBounds ComputeTightBoundsAndVolumes(std::span<const WorkingSub> slice) {
    TightBounds t{{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MIN}};
    int64_t sum = 0;
    for (const auto& [index, s] : slice) {
        t.box.minX = std::min(t.box.minX, s.minX), t.box.minY = std::min(t.box.minY, s.minY);
        t.box.minZ = std::min(t.box.minZ, s.minZ), t.box.maxX = std::max(t.box.maxX, s.maxX);
        t.box.maxY = std::max(t.box.maxY, s.maxY), t.box.maxZ = std::max(t.box.maxZ, s.maxZ);
        sum += VolumeInclusive(s.minX, s.minY, s.minZ, s.maxX, s.maxY, s.maxZ);
    }
    const int64_t whole = VolumeInclusive(t.box.minX, t.box.minY, t.box.minZ, t.box.maxX, t.box.maxY, t.box.maxZ);
    if (whole > 0) t.ratio = static_cast<float>(static_cast<double>(sum) / static_cast<double>(whole));
    return t;
}

bool Overlap1D(int64_t aMin, int64_t aMax, int64_t bMin, int64_t bMax) {
    return aMax >= bMin && bMax >= aMin;
}
bool Touch1D(int64_t aMin, int64_t aMax, int64_t bMin, int64_t bMax) {
    return aMax + 1 >= bMin && bMax + 1 >= aMin;
}

/// Face, edge and corner contact, and also a gap of one voxel on one axis: within one voxel on every axis, and
/// overlapping on at least two. Without branches, as the walk below tests most pairs of a cell and few touch.
bool BoxesTouch(const SubBox& a, const SubBox& b) {
    // With y and z overlapping, x ranges 0 to 2 and 3 to 5 touch, but 0 to 2 and 4 to 6 do not. A
    // gap of one voxel on two axes leaves a single overlap and fails.
    const int overlaps = Overlap1D(a.minX, a.maxX, b.minX, b.maxX) + Overlap1D(a.minY, a.maxY, b.minY, b.maxY) +
                         Overlap1D(a.minZ, a.maxZ, b.minZ, b.maxZ);
    const int touches = Touch1D(a.minX, a.maxX, b.minX, b.maxX) + Touch1D(a.minY, a.maxY, b.minY, b.maxY) +
                        Touch1D(a.minZ, a.maxZ, b.minZ, b.maxZ);
    return touches == 3 && overlaps >= 2;
}

/// A breadth-first walk of the touching boxes. Each box reached is tested only against the boxes not reached yet,
/// which leave the list as they are reached; the lists are reused by the thread, as the search runs for every cell
/// that might become a leaf.
bool IsSingleConnectedCluster(std::span<const WorkingSub> slice) {
    if (slice.size() < 2) return true;
    thread_local std::vector<SubBox> unreached, queue;
    unreached.clear(), queue.clear();
    for (const WorkingSub& w : slice.subspan(1)) unreached.push_back(w.sub);
    queue.push_back(slice.front().sub);
    for (size_t head = 0; head < queue.size(); ++head) {
        // A copy, because push_back below may reallocate the queue and leave a reference dangling.
        const SubBox at = queue[head];
        for (size_t k = 0; k < unreached.size();) {
            if (!BoxesTouch(at, unreached[k])) {
                ++k;
                continue;
            }
            queue.push_back(unreached[k]);
            // The last box fills the hole, and k stays put so that this box is tested too.
            unreached[k] = unreached.back();
            unreached.pop_back();
            if (unreached.empty()) return true;
        }
    }
    return false;
}

// Keeps halves, so 1 to 4 has its centre at 2.5, and sums in 64 bits to avoid overflow.
float CentreOn(const SubBox& s, int axis) {
    const int64_t sum =
        axis == 0 ? int64_t{s.minX} + s.maxX : (axis == 1 ? int64_t{s.minY} + s.maxY : int64_t{s.minZ} + s.maxZ);
    return static_cast<float>(static_cast<double>(sum) / 2);
}

/// The kd-tree of one object. The stack of pending items grows as far as the splits need.
void BuildObject(std::span<const SubBox> subs, int maxPerLeaf, float fill, std::vector<int32_t>& leaves,
                 std::vector<CellData>& cells) {
    std::vector<WorkingSub> work;
    work.reserve(subs.size());
    for (size_t j = 0; j < subs.size(); ++j) work.push_back({static_cast<int32_t>(j), subs[j]});
    const TightBounds all = ComputeTightBoundsAndVolumes(work);
    std::vector<WorkItem> stack{{Int3(all.box.minX, all.box.minY, all.box.minZ),
                                 Int3(all.box.maxX, all.box.maxY, all.box.maxZ), 0, static_cast<int32_t>(work.size())}};
    const auto writeLeaf = [&](const WorkItem& item) {
        const std::span<const WorkingSub> slice(work.data() + item.Start, item.Count);
        // Bounds are computed afresh, since the item's region may be looser than its boxes or cut
        // through them.
        CellData cell = ComputeTightBoundsAndVolumes(slice).box;
        cell.rangeStart = static_cast<int32_t>(leaves.size());
        for (const WorkingSub& w : slice) leaves.push_back(w.originalIndex);
        cell.rangeEnd = static_cast<int32_t>(leaves.size());
        cells.push_back(cell);
    };
    while (!stack.empty()) {
        const WorkItem item = stack.back();
        stack.pop_back();
        const std::span<WorkingSub> slice(work.data() + item.Start, item.Count);
        if (item.Count <= 1) {
            writeLeaf(item);
            continue;
        }
        const bool degenerate = item.Min == item.Max;
        // A fill of 0 or less switches the density test off.
        const bool fits = item.Count <= maxPerLeaf && (fill <= 0 || ComputeTightBoundsAndVolumes(slice).ratio >= fill);
        // Connection is required even of a small or dense slice, so separate clusters go on being
        // split until each leaf is connected or holds one box.
        if ((degenerate || fits) && IsSingleConnectedCluster(slice)) {
            writeLeaf(item);
            continue;
        }
        // Welford's running mean and variance of the centres on each axis.
        Vec3 mean(0), m2(0);
        for (int k = 0; k < item.Count; ++k) {
            for (int a = 0; a < 3; ++a) {
                const float x = CentreOn(slice[k].sub, a), delta = x - mean[a];
                mean[a] += delta / static_cast<float>(k + 1);
                m2[a] += delta * (x - mean[a]);
            }
        }
        const Vec3 variance = m2 / static_cast<float>(item.Count);
        const int axis = variance.x >= variance.y && variance.x >= variance.z ? 0 : (variance.y >= variance.z ? 1 : 2);
        const float split = mean[axis];
        // Boxes centred at or below the mean go left. Centres 1, 9, 2 have mean 4: 9 is swapped
        // with 2, giving 1, 2, 9 and i = 2. After a swap i stays, as the box brought in is
        // untested.
        int i = 0, j = item.Count - 1;
        while (i <= j) {
            if (CentreOn(slice[i].sub, axis) > split) {
                std::swap(slice[i], slice[j--]);
            } else {
                ++i;
            }
        }
        WorkItem left = item, right = item;
        if (i > 0 && i < item.Count) {
            left.Max[axis] = ToInt(split);
            right.Min[axis] = ToInt(split);
        } else {
            // All centres fell on one side, as when they are equal. A connected slice then becomes
            // a leaf even if it exceeds maxPerLeaf or misses the fill ratio.
            if (IsSingleConnectedCluster(slice)) {
                writeLeaf(item);
                continue;
            }
            // Halving by count leaves both sides non-empty and smaller than the parent, so the
            // loop ends: 5 boxes become 2 and 3.
            i = std::max(item.Count / 2, 1);
            const Int3 extent = item.Max - item.Min;
            const int longest = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.z > extent.y ? 2 : 1);
            // Floor rounds down below zero too: -3 and 0 give -2, where integer division would
            // give -1.
            const int mid = static_cast<int>(std::floor((int64_t{item.Min[longest]} + item.Max[longest]) / 2.0));
            left.Max[longest] = mid;
            right.Min[longest] = mid;
        }
        left.Count = i;
        right.Start = item.Start + i;
        right.Count = item.Count - i;
        stack.push_back(left);
        // The right half is popped first, so the order of these two pushes fixes the order of
        // leaves and cells.
        stack.push_back(right);
    }
}

}  // namespace

KdTreeJob::KdTreeJob(FlatSubs flat, std::vector<float> fillRatio, int maxPerLeaf)
    : _flat(std::move(flat)), _fillRatio(std::move(fillRatio)) {
    if (_flat.subs.empty()) return;
    const int objects = static_cast<int>(_flat.starts.size());
    // Sized before the job starts, so that each task writes only its own entry and nothing
    // reallocates. The task captures this, so the object must stay in place until the job is done.
    _leaves.resize(objects), _cells.resize(objects);
    _job = Jobs::ParallelFor(objects, 1, [this, maxPerLeaf](int b) {
        const int64_t start = _flat.starts[b], count = _flat.counts[b];
        // An object with an empty or out-of-range span keeps empty lists, and Join still passes it
        // on in its turn.
        if (start < 0 || count <= 0 || start + count > std::ssize(_flat.subs)) return;
        const float fill = b < std::ssize(_fillRatio) ? _fillRatio[b] : 0.0f;
        BuildObject(std::span(_flat.subs).subspan(start, count), maxPerLeaf, fill, _leaves[b], _cells[b]);
    });
}

SpatialIndex KdTreeJob::Join() const {
    SpatialIndex index;
    for (size_t b = 0; b < _leaves.size(); ++b) {
        AppendObject(index, static_cast<int>(b), _flat.starts[b], _leaves[b], _cells[b]);
    }
    return index;
}

Task<SpatialIndex> BuildKdTree(FlatSubs flat, std::vector<float> fillRatio, int maxPerLeaf, bool sync) {
    if (flat.subs.empty()) co_return SpatialIndex{};
    // Lives in the coroutine frame, so its address holds while the wait is suspended.
    KdTreeJob build(std::move(flat), std::move(fillRatio), maxPerLeaf);
    co_await KerfManager::WaitJobComplete(build.Job(), sync, -1);
    co_return build.Join();
}

}  // namespace rf::DestructionPipeline
