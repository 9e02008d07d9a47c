#include "Samples.h"
#include "destruction/VoxelMesher.h"
#include "support/PlainVoxelMesher.h"

namespace rf {
namespace {

/// A ball of radius 30 in a 62-cube, in bands of four palette indexes, meshed whole on one thread.
void Sphere62(benchmark::State& state) {
    const VoxelMesher::VoxelInput sphere = SphereGrid(62, 30);
    Samples samples;
    size_t quads = 0;
    for (auto _ : state) {
        samples.Measure([&] { quads = VoxelMesher::GenerateMesh(sphere)->VertexCount() / 4; });
    }
    state.counters["quads"] = static_cast<double>(quads);
    samples.Report(state);
}

/// Only the search for merged faces, without writing a vertex.
void Sphere62Quads(benchmark::State& state) {
    const VoxelMesher::VoxelInput sphere = SphereGrid(62, 30);
    Samples samples;
    size_t quads = 0;
    for (auto _ : state) {
        samples.Measure([&] { quads = VoxelMesher::FindQuads(sphere).size(); });
    }
    state.counters["quads"] = static_cast<double>(quads);
    samples.Report(state);
}

/// The same with the cell-by-cell face sweep, as the tests' oracle does it.
void Sphere62Plain(benchmark::State& state) {
    const VoxelMesher::VoxelInput sphere = SphereGrid(62, 30);
    Samples samples;
    size_t quads = 0;
    for (auto _ : state) {
        samples.Measure([&] { quads = PlainVoxelMesher::GenerateMesh(sphere, {}, {})->VertexCount() / 4; });
    }
    state.counters["quads"] = static_cast<double>(quads);
    samples.Report(state);
}

const auto* const sphere62 = Case("Mesher/Sphere62", Sphere62, 2000);
const auto* const sphere62Quads = Case("Mesher/Sphere62Quads", Sphere62Quads, 2000);
const auto* const sphere62Plain = Case("Mesher/Sphere62Plain", Sphere62Plain, 200);

}  // namespace
}  // namespace rf
