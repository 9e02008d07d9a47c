/*
 * Turns node chunks into placed models: Add stores each node by its id, Count walks the graph from
 * the lowest id and tallies what placing would make, and Walk then makes it. Count must run first,
 * because it rejects cycles, bad model ids and, through Place, oversized scenes; Walk indexes
 * models and follows children without repeating those checks. Both walks keep their own stack of
 * frames, and a node shared by several parents is tallied once but placed for each of them.
 */
#include "destruction/VoxSceneGraph.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace rf {
namespace {

// Limits the accumulated translation on each axis. Positions within it fit an int, and the step
// between two of them is at most 2^21, which a float still holds exactly.
constexpr int64_t maxCoordinate = 1 << 20;
/// Far above every limit, so that adding two tallies cannot overflow.
constexpr uint64_t saturated = uint64_t{1} << 62;

uint64_t SaturatingSum(uint64_t a, uint64_t b) {
    return std::min(a + b, saturated);
}

int FloorHalf(int doubled) {
    // Integer division cuts toward zero, so negative values need their own formula: -3 gives -(4 /
    // 2) = -2 and -1 gives -(2 / 2) = -1, where plain division would give -1 and 0.
    return doubled >= 0 ? doubled / 2 : -((1 - doubled) / 2);
}

int ParseInt(std::string_view text, int fallback) {
    int value = fallback;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // On failure from_chars leaves value untouched, so unreadable or out-of-range text yields the
    // fallback.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

Int3 ParseTranslation(const std::string& text) {
    Int3 t(0);
    std::string_view rest = text;
    for (int a = 0; a < 3 && !rest.empty(); ++a) {
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), t[a]);
        if (error != std::errc()) throw VoxFormatError("a translation that is not three numbers");
        rest.remove_prefix(static_cast<size_t>(end - rest.data()));
    }
    return t;
}

/// Row r of the matrix has its one entry, ±1, in the column that bits 2r and 2r + 1 name (row 2: the one left).
Mat3 Rotation(int packed) {
    const int c0 = packed & 3, c1 = (packed >> 2) & 3, c2 = 3 - c0 - c1;
    // Must come before the columns are used as indexes: c0 = c1 = 3 would make c2 equal to -3.
    if (c0 == 3 || c1 == 3 || c0 == c1) throw VoxFormatError(fmt::format("a rotation of {}", packed));
    Mat3 m(0.0f);
    const int columns[3] = {c0, c1, c2};
    // glm indexes a matrix by column first. Bits 4 to 6 carry the signs of rows 0 to 2: 4 is the
    // identity, and 20 = 16 + 4 is the same with row 0 negated.
    for (int row = 0; row < 3; ++row) m[columns[row]][row] = (packed >> (4 + row)) & 1 ? -1.0f : 1.0f;
    return m;
}

}  // namespace

/// A model's voxels turned and moved into the scene. A voxel's centre turns about the pivot floor(size / 2) and
/// lands in the cell that holds it: floor(R * (v + 0.5 - floor(size / 2))) + t. Counted in half cells, so that it
/// stays whole; turning about the model's exact centre instead would put a model of odd size one cell off.
VoxFile::Model VoxSceneGraph::PlaceModel(const VoxFile::Model& model, const Placement& placement) {
    VoxFile::Model instance{model.size, {}};
    instance.voxels.reserve(model.voxels.size());
    const Int3 pivot = model.size / 2;
    const Int3 translation(placement.translation);
    for (const VoxFile::Voxel& voxel : model.voxels) {
        // Twice the centre's offset from the pivot, a whole odd number. In a model of side 3 the
        // pivot is 1, so voxels 0, 1, 2 become -1, 1, 3; mirrored they are 1, -1, -3 and land in
        // cells 0, -1, -2.
        const Vec3 turned = placement.rotation * Vec3((voxel.position - pivot) * 2 + 1);
        const Int3 halves(glm::round(turned));
        const Int3 cell(FloorHalf(halves.x), FloorHalf(halves.y), FloorHalf(halves.z));
        instance.voxels.push_back({cell + translation, voxel.colorIndex});
    }
    return instance;
}

void VoxSceneGraph::Add(std::string_view id, VoxByteReader& r) {
    const int nodeId = r.Int();
    // The node's own attributes are not used, but must be read to reach the fields after them.
    r.Dict();
    Node node;
    if (id == "nTRN") {
        node.kind = Node::Kind::Transform;
        node.children.push_back(r.Int());
        r.Int();  // reserved
        r.Int();  // layer
        const size_t frames = r.Count(4);
        for (size_t f = 0; f < frames; ++f) {
            const VoxDict frame = r.Dict();
            // Only the first frame places the node; later ones are read just to move past them.
            if (f > 0) continue;
            if (const auto found = frame.find("_r"); found != frame.end()) {
                node.transform.rotation = ParseInt(found->second, 4);
            }
            if (const auto found = frame.find("_t"); found != frame.end()) {
                node.transform.translation = ParseTranslation(found->second);
            }
        }
        // The matrix is thrown away: the call is here to reject a bad rotation while reading, even
        // on a node that the root never reaches.
        Rotation(node.transform.rotation);
    } else if (id == "nGRP") {
        for (size_t n = r.Count(4); n > 0; --n) node.children.push_back(r.Int());
    } else {
        node.kind = Node::Kind::Shape;
        // An entry takes at least 8 bytes, a model id and the pair count of its dictionary.
        for (size_t n = r.Count(8); n > 0; --n) {
            node.children.push_back(r.Int());
            r.Dict();
        }
    }
    _nodes[nodeId] = std::move(node);
}

int VoxSceneGraph::Scene::IndexOf(int id) const {
    // Binary search needs ascending ids, which Place gets by filling the scene from a std::map.
    const auto found = std::ranges::lower_bound(ids, id);
    if (found == ids.end() || *found != id) throw VoxFormatError(fmt::format("node {} is missing", id));
    return static_cast<int>(found - ids.begin());
}

// A depth-first walk that expands each node once and reuses its tally wherever it is listed again.
// A group listing a child of 5 nodes twice comes to 1 + 5 + 5 = 11, so the work stays small even
// when the placed scene would be huge.
VoxSceneGraph::Tally VoxSceneGraph::Count(const Scene& scene, const std::vector<VoxFile::Model>& models) {
    enum class State : uint8_t { Unseen, OnPath, Counted };
    std::vector<State> states(scene.nodes.size(), State::Unseen);
    std::vector<Tally> tallies(scene.nodes.size());
    struct Frame {
        int index;
        size_t next = 0;
    };
    std::vector<Frame> path{{0}};
    states[0] = State::OnPath;
    while (!path.empty()) {
        Frame& frame = path.back();
        const Node& node = *scene.nodes[frame.index];
        // A shape's children are model ids, not node ids, so it is never descended into.
        if (node.kind != Node::Kind::Shape && frame.next < node.children.size()) {
            // The position advances before the push below, which may move the frames and leave
            // `frame` dangling.
            const int id = node.children[frame.next++];
            const int child = scene.IndexOf(id);
            // Meeting a node still on the path means a cycle. One already counted is merely
            // shared, which is allowed.
            if (states[child] == State::OnPath) throw VoxFormatError(fmt::format("node {} contains itself", id));
            if (states[child] == State::Unseen) {
                states[child] = State::OnPath;
                path.push_back({child});
            }
            continue;
        }
        // Every child is counted: the node's tally is its own and theirs.
        Tally& tally = tallies[frame.index];
        tally.nodes = 1;
        if (node.kind == Node::Kind::Shape) {
            for (const int modelId : node.children) {
                if (modelId < 0 || modelId >= std::ssize(models))
                    throw VoxFormatError(fmt::format("model {} is missing", modelId));
                tally.models = SaturatingSum(tally.models, 1);
                tally.voxels = SaturatingSum(tally.voxels, models[modelId].voxels.size());
            }
        } else {
            for (const int id : node.children) {
                const Tally& below = tallies[scene.IndexOf(id)];
                tally.nodes = SaturatingSum(tally.nodes, below.nodes);
                tally.models = SaturatingSum(tally.models, below.models);
                tally.voxels = SaturatingSum(tally.voxels, below.voxels);
            }
        }
        states[frame.index] = State::Counted;
        path.pop_back();
    }
    return tallies[0];
}

std::vector<VoxFile::Model> VoxSceneGraph::Walk(const Scene& scene, const std::vector<VoxFile::Model>& models,
                                                const Tally& tally) {
    std::vector<VoxFile::Model> placed;
    // Place has already refused tallies above maxPlacedModels, so this reserve is bounded.
    placed.reserve(tally.models);
    struct Frame {
        int index;
        Placement placement;  ///< What the node's children are placed by.
        size_t next = 0;
    };
    std::vector<Frame> path;
    const auto enter = [&](int index, const Placement& outer) {
        const Node& node = *scene.nodes[index];
        if (node.kind == Node::Kind::Transform) {
            const Mat3 local = Rotation(node.transform.rotation);
            // The node's offset is given in its parent's axes, so the parent's rotation turns it
            // first. Under a parent at (5, 0, 0) that turns x into y, an offset of (1, 0, 0) leads
            // to (5, 1, 0).
            const Vec3 moved = outer.rotation * Vec3(node.transform.translation);
            Placement inner{outer.rotation * local, outer.translation + glm::i64vec3(moved)};
            // The sum is kept in 64 bits and checked at every transform, so PlaceModel can narrow
            // it to int without loss.
            if (glm::any(glm::greaterThan(glm::abs(inner.translation), glm::i64vec3(maxCoordinate)))) {
                throw VoxFormatError("a model placed too far away");
            }
            path.push_back({index, inner});
        } else if (node.kind == Node::Kind::Group) {
            path.push_back({index, outer});
        } else {
            // Shapes place their models at once and get no frame, so the loop below only meets
            // children that are nodes.
            for (const int modelId : node.children) placed.push_back(PlaceModel(models[modelId], outer));
        }
    };
    enter(0, {});
    while (!path.empty()) {
        Frame& frame = path.back();
        const Node& node = *scene.nodes[frame.index];
        if (frame.next == node.children.size()) {
            path.pop_back();
        } else {
            const int child = scene.IndexOf(node.children[frame.next++]);
            const Placement outer = frame.placement;  // Entering may grow the path and move `frame`.
            enter(child, outer);
        }
    }
    return placed;
}

void VoxSceneGraph::Place(std::vector<VoxFile::Model>& models) const {
    if (_nodes.empty()) return;
    Scene scene;
    for (const auto& [id, node] : _nodes) {
        scene.ids.push_back(id);
        scene.nodes.push_back(&node);
    }
    const Tally tally = Count(scene, models);
    if (tally.models > maxPlacedModels) {
        throw VoxFormatError(fmt::format("the scene graph places more than {} models", maxPlacedModels));
    }
    if (tally.voxels > maxPlacedVoxels) {
        throw VoxFormatError(fmt::format("the scene graph places more than {} voxels", maxPlacedVoxels));
    }
    // Nodes need a limit of their own, since a long walk may place nothing: 20 nested groups, each
    // listing the next twice, above one empty group reach 2^21 - 1 nodes.
    if (tally.nodes > maxWalkedNodes) {
        throw VoxFormatError(fmt::format("the scene graph reaches more than {} nodes", maxWalkedNodes));
    }
    models = Walk(scene, models, tally);
}

}  // namespace rf
