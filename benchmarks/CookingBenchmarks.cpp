#include "Samples.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"

namespace rf {
namespace {

/// A bumpy sheet of 2,000 triangles over a 32 m square: the size of a cut fragment's collider mesh.
MeshPtr Sheet() {
    constexpr int side = 32;
    Random random(3);
    std::vector<StandardVertex> vertices;
    for (int z = 0; z <= side; ++z) {
        for (int x = 0; x <= side; ++x) vertices.push_back({Vec3(float(x), random.Range(0.0f, 0.5f), float(z))});
    }
    std::vector<uint32_t> indices;
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side && indices.size() < 6000; ++x) {
            const auto at = [&](int dx, int dz) { return uint32_t((z + dz) * (side + 1) + x + dx); };
            indices.insert(indices.end(), {at(0, 0), at(0, 1), at(1, 0), at(1, 0), at(0, 1), at(1, 1)});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->Set(std::move(vertices), std::move(indices));
    return mesh;
}

/// Each run cooks a fresh copy, as a cut does for its new fragments.
void Cook(benchmark::State& state, bool convex) {
    const MeshPtr sheet = Sheet();
    Samples samples;
    for (auto _ : state) {
        Mesh copy;
        copy.Set(std::vector<StandardVertex>(sheet->Vertices<StandardVertex>().begin(),
                                             sheet->Vertices<StandardVertex>().end()),
                 std::vector<uint32_t>(sheet->Indices().begin(), sheet->Indices().end()));
        samples.Measure([&] { Physics::BakeMesh(copy, convex); });
    }
    samples.Report(state);
}

const auto* const tree = Case(
    "Physics/CookTree2000", [](benchmark::State& state) { Cook(state, false); }, 200);
const auto* const hull = Case(
    "Physics/CookHull1089", [](benchmark::State& state) { Cook(state, true); }, 200);

}  // namespace
}  // namespace rf
