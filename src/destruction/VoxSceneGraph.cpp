#include "destruction/VoxSceneGraph.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace rf {
namespace {

constexpr int64_t maxCoordinate = 1 << 20;
constexpr size_t maxPlacedVoxels = size_t{1} << 23;

int FloorHalf(int doubled) {
    return doubled >= 0 ? doubled / 2 : -((1 - doubled) / 2);
}

int ParseInt(std::string_view text, int fallback) {
    int value = fallback;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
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
    if (c0 == 3 || c1 == 3 || c0 == c1) throw VoxFormatError(fmt::format("a rotation of {}", packed));
    Mat3 m(0.0f);
    const int columns[3] = {c0, c1, c2};
    for (int row = 0; row < 3; ++row) m[columns[row]][row] = (packed >> (4 + row)) & 1 ? -1.0f : 1.0f;
    return m;
}

}  // namespace

void VoxSceneGraph::Add(std::string_view id, VoxByteReader& r) {
    const int nodeId = r.Int();
    r.Dict();
    Node node;
    if (id == "nTRN") {
        node.kind = Node::Kind::Transform;
        node.transform.child = r.Int();
        r.Int();  // reserved
        r.Int();  // layer
        const size_t frames = r.Count(4);
        for (size_t f = 0; f < frames; ++f) {
            const VoxDict frame = r.Dict();
            if (f > 0) continue;
            if (const auto found = frame.find("_r"); found != frame.end()) {
                node.transform.rotation = ParseInt(found->second, 4);
            }
            if (const auto found = frame.find("_t"); found != frame.end()) {
                node.transform.translation = ParseTranslation(found->second);
            }
        }
        Rotation(node.transform.rotation);
    } else if (id == "nGRP") {
        for (size_t n = r.Count(4); n > 0; --n) node.children.push_back(r.Int());
    } else {
        node.kind = Node::Kind::Shape;
        for (size_t n = r.Count(8); n > 0; --n) {
            node.children.push_back(r.Int());
            r.Dict();
        }
    }
    _nodes[nodeId] = std::move(node);
}

void VoxSceneGraph::Place(std::vector<VoxFile::Model>& models) const {
    if (_nodes.empty()) return;
    std::vector<VoxFile::Model> placed;
    std::vector<int> path;
    size_t voxels = 0;
    Visit(_nodes.begin()->first, {}, path, models, placed, voxels);
    models = std::move(placed);
}

void VoxSceneGraph::Visit(int id, const Placement& placement, std::vector<int>& path,
                          const std::vector<VoxFile::Model>& models, std::vector<VoxFile::Model>& placed,
                          size_t& voxels) const {
    const auto found = _nodes.find(id);
    if (found == _nodes.end()) throw VoxFormatError(fmt::format("node {} is missing", id));
    if (std::ranges::find(path, id) != path.end()) throw VoxFormatError(fmt::format("node {} contains itself", id));
    const Node& node = found->second;
    path.push_back(id);
    if (node.kind == Node::Kind::Transform) {
        const Mat3 local = Rotation(node.transform.rotation);
        const Vec3 moved = placement.rotation * Vec3(node.transform.translation);
        Placement inner{placement.rotation * local, placement.translation + glm::i64vec3(moved)};
        if (glm::any(glm::greaterThan(glm::abs(inner.translation), glm::i64vec3(maxCoordinate)))) {
            throw VoxFormatError("a model placed too far away");
        }
        Visit(node.transform.child, inner, path, models, placed, voxels);
    } else if (node.kind == Node::Kind::Group) {
        for (const int child : node.children) Visit(child, placement, path, models, placed, voxels);
    } else {
        for (const int modelId : node.children) {
            if (modelId < 0 || modelId >= std::ssize(models))
                throw VoxFormatError(fmt::format("model {} is missing", modelId));
            const VoxFile::Model& model = models[modelId];
            if ((voxels += model.voxels.size()) > maxPlacedVoxels) throw VoxFormatError("too many voxels");
            // A model turns about its centre, in doubled units so that it stays whole; unturned, a voxel lands at
            // its position less the pivot floor(size / 2), and then the translation places it.
            VoxFile::Model instance{model.size, {}};
            for (const VoxFile::Voxel& voxel : model.voxels) {
                const Vec3 turned = placement.rotation * Vec3(voxel.position * 2 + 1 - model.size);
                const Int3 doubled(glm::round(turned));
                const Int3 index(FloorHalf(doubled.x), FloorHalf(doubled.y), FloorHalf(doubled.z));
                instance.voxels.push_back({index + Int3(placement.translation), voxel.colorIndex});
            }
            placed.push_back(std::move(instance));
        }
    }
    path.pop_back();
}

}  // namespace rf
