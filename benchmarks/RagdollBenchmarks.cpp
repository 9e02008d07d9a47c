#include "Samples.h"
#include "content/Figures.h"
#include "content/GameLayers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Template.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

constexpr int steps = 500;

/// Sixteen balancing figures in a four-by-four square, standing; one frame is one physics step.
void Standing16(benchmark::State& state) {
    TestWorld world;
    world.frameTime = TestWorld::Seconds(0.02);
    RegisterLayers();
    RegisterFigures();
    SceneObject& floor = SceneObject::Create("Floor");
    floor.SetPosition({0, -0.5f, 0});
    floor.Add<BoxCollider>().SetSize({40, 1, 40});
    std::vector<SceneObject*> figures;
    for (int i = 0; i < 16; ++i) {
        const Vec3 feet{float(i % 4) * 1.5f - 2.25f, figures::rootHeight, float(i / 4) * 1.5f - 2.25f};
        figures.push_back(&Template::Find("npc")->Instantiate({nullptr, feet}));
    }
    world.Run(1s);
    Samples samples;
    for (auto _ : state) samples.Measure([&] { world.Step(); });
    samples.Report(state);
    // Heads summed in millimetres: the same run gives the same figure, and a fallen figure shows.
    double heads = 0.0;
    for (SceneObject* figure : figures) heads += std::round(double(figure->FindChild("Head")->Position().y) * 1000.0);
    state.counters["state"] = heads;
}

const auto* const standing = Case("Ragdolls/Standing16", Standing16, steps);

}  // namespace
}  // namespace rf
