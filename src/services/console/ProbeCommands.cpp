#include "services/console/ProbeCommands.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "Kerf/runtime/BoxObj.h"
#include "foundation/composition/SceneReferences.h"
#include "foundation/settings/SettingsRepository.h"
#include "gameplay/catalogue/ItemDefinition.h"
#include "gameplay/characters/NpcRagdollController.h"
#include "gameplay/characters/NpcVitals.h"
#include "gameplay/characters/RagdollController.h"
#include "gameplay/tools/PlayerInventory.h"
#include "platform/console/CommandRegistry.h"
#include "platform/core/Files.h"
#include "platform/core/Static.h"
#include "platform/core/Text.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "ui/windows/UIWindow.h"
#include "world/sky/SunAndSkyController.h"
#include "world/sky/TimeAndWeatherController.h"
#include "world/water/UnderwaterVolume.h"

namespace rf {
namespace {

struct BodyReading {
    Ref<SceneObject> object;
    Vec3 position;
};
struct VoxelReading {
    Ref<SceneObject> object;  ///< The object read, when the reading is of one.
    int64_t count = 0;
};

// The last reading of each probe, by what it was asked.
Static<std::map<std::string, VoxelReading>> voxelReadings;
Static<std::map<std::string, BodyReading>> bodyReadings;
Static<std::optional<float>> headingReading;

/// Below this a body only settled.
constexpr float movedDistance = 0.1f;
/// Below this, in degrees, the view only swayed.
constexpr float turnedAngle = 2.0f;

SceneObject& RootOf(SceneObject& object) {
    SceneObject* root = &object;
    while (root->Parent()) root = root->Parent();
    return *root;
}

/// The voxels of the voxel objects of the scene, or of those under one root, whose centres the test takes; pooled
/// objects hold none.
int64_t CountVoxels(const std::function<bool(const Vec3&)>& takes, const std::function<bool(const Vec3&, float)>& near,
                    const SceneObject* root = nullptr) {
    int64_t count = 0;
    for (BoxObj* box : SceneObject::FindAll<BoxObj>()) {
        if (box->pooled || !box->ready || (root && &RootOf(box->Owner()) != root)) continue;
        const DestructionPipeline::BoxTrans pose = box->CreateBoxData();
        for (const SubBox& sub : box->allSubList) {
            const Vec3 middle = pose.BoxCenter(sub.minX, sub.minY, sub.minZ, sub.maxX, sub.maxY, sub.maxZ);
            if (!near(middle, Distance(pose.LatticeToWorld(Vec3(sub.maxX, sub.maxY, sub.maxZ)), middle))) continue;
            for (int x = sub.minX; x < sub.maxX; ++x)
                for (int y = sub.minY; y < sub.maxY; ++y)
                    for (int z = sub.minZ; z < sub.maxZ; ++z)
                        if (takes(pose.LatticeToWorld(Vec3(x, y, z) + 0.5f))) ++count;
        }
    }
    return count;
}

/// The count against the last one under the same words.
std::string CompareVoxels(const std::string& where, int64_t now, const Ref<SceneObject>& object = {}) {
    const auto [reading, first] = voxelReadings->try_emplace(where, VoxelReading{object, now});
    if (first) return fmt::format("[Probe] {} voxels {}", now, where);
    const int64_t before = std::exchange(reading->second.count, now);
    const char* const change = now < before ? "fewer" : (now > before ? "more" : "as many");
    return fmt::format("[Probe] {} voxels {}: {}, then {}", change, where, before, now);
}

std::string ProbeVoxels(float x, float y, float z, float radius) {
    const Vec3 centre(x, y, z);
    const int64_t now =
        CountVoxels([&](const Vec3& at) { return Distance(at, centre) <= radius; },
                    [&](const Vec3& at, float reach) { return Distance(at, centre) <= radius + reach; });
    return CompareVoxels(fmt::format("within {:g} m of ({:g}, {:g}, {:g})", radius, x, y, z), now);
}

/// The newest object of the scene's top level with the name that holds voxel objects.
SceneObject* NewestVoxelRoot(const std::string& name) {
    SceneObject* newest = nullptr;
    for (BoxObj* box : SceneObject::FindAll<BoxObj>())
        if (SceneObject& root = RootOf(box->Owner()); root.name == name) newest = &root;
    return newest;
}

/// Reads the same object each time, so that a newer one of the name does not take its place; what falls off it is
/// no longer its own.
std::string ProbeVoxelsIn(std::string name) {
    const std::string where = "in " + name;
    const auto before = voxelReadings->find(where);
    const bool read = before != voxelReadings->end();
    SceneObject* const root = read ? before->second.object.Get() : NewestVoxelRoot(name);
    if (!root) return read ? "[Probe] " + name + " is gone" : "[Probe] no voxel object named " + name;
    const int64_t now = CountVoxels([](const Vec3&) { return true; }, [](const Vec3&, float) { return true; }, root);
    return CompareVoxels(where, now, root);
}

/// The newest body whose object has the name: a spawned object is made after those of the scene.
SceneObject* NewestBody(const std::string& name) {
    SceneObject* newest = nullptr;
    for (Rigidbody* body : SceneObject::FindAll<Rigidbody>())
        if (body->Owner().name == name) newest = &body->Owner();
    return newest;
}

std::string ProbeBody(std::string name) {
    const auto before = bodyReadings->find(name);
    if (before == bodyReadings->end()) {
        SceneObject* const object = NewestBody(name);
        if (!object) return fmt::format("[Probe] no body named {}", name);
        (*bodyReadings)[name] = {object, object->Position()};
        return fmt::format("[Probe] {} at {}", name, FormatVector(object->Position()));
    }
    const BodyReading reading = before->second;
    bodyReadings->erase(before);
    if (!reading.object) return fmt::format("[Probe] {} is gone", name);
    const float moved = Distance(reading.object->Position(), reading.position);
    if (moved < movedDistance) return fmt::format("[Probe] {} stayed in place", name);
    return fmt::format("[Probe] {} moved {:.1f} m", name, moved);
}

std::string ProbeFigures() {
    const std::vector<NpcVitals*> figures = SceneObject::FindAll<NpcVitals>();
    const auto dead = std::ranges::count_if(figures, [](const NpcVitals* vitals) { return vitals->IsDead(); });
    return fmt::format("[Probe] figures dead: {} of {}", dead, figures.size());
}

/// A figure stands while its controller holds it up: not limp, and balanced where it balances by itself.
std::string ProbeStanding() {
    const std::vector<NpcRagdollController*> figures = SceneObject::FindAll<NpcRagdollController>();
    const std::vector<RagdollController*> ragdolls = SceneObject::FindAll<RagdollController>();
    const auto standing =
        std::ranges::count_if(figures,
                              [](const NpcRagdollController* f) { return f->IsBalanced() && !f->IsRagdoll(); }) +
        std::ranges::count_if(ragdolls, [](const RagdollController* r) { return !r->IsRagdoll(); });
    return fmt::format("[Probe] figures standing: {} of {}", standing, figures.size() + ragdolls.size());
}

/// Which way the main camera looks about the vertical, in degrees from +z towards +x.
float Heading(const Camera& camera) {
    const Vec3 forward = camera.Owner().Forward();
    return glm::degrees(std::atan2(forward.x, forward.z));
}

std::string ProbeView() {
    const Camera* const camera = Camera::Main();
    if (!camera) return "[Probe] no camera";
    const float now = Heading(*camera);
    const std::optional<float> before = std::exchange(*headingReading, std::nullopt);
    if (!before) {
        *headingReading = now;
        return fmt::format("[Probe] view heading {:.0f}°", now);
    }
    // The shorter way round, so that a view across the back reads as a small turn.
    const float turned = std::remainder(now - *before, 360.0f);
    if (std::fabs(turned) < turnedAngle) return "[Probe] view held still";
    return fmt::format("[Probe] view turned {:.0f}° {}", std::fabs(turned), turned > 0.0f ? "right" : "left");
}

std::string ProbeUnderwater() {
    const Camera* const camera = Camera::Main();
    if (!camera) return "[Probe] no camera";
    return VolumeStacks::Underwater(*camera) ? "[Probe] camera under water" : "[Probe] camera above water";
}

/// The sky as the time of day and the weather left it: night or day, the sun's height and the cloud step.
std::string ProbeSky() {
    const TimeAndWeatherController* const time = TimeAndWeatherController::Instance();
    const SunAndSkyController* const sky = time ? time->Sun.Get() : nullptr;
    if (!sky) return "[Probe] no sky";
    const float elevation = glm::degrees(std::asin(glm::clamp(sky->HorizonAngle, -1.0f, 1.0f)));
    return fmt::format("[Probe] {}, the sun {:.0f}° {}, clouds {}", sky->IsNight ? "night" : "day",
                       std::fabs(elevation), elevation >= 0.0f ? "high" : "below the horizon",
                       static_cast<int>(sky->CloudSequenceSlider));
}

std::string ProbeWindows() {
    std::vector<std::string> open;
    for (const UIWindow* window : SceneObject::FindAll<UIWindow>())
        if (window->IsOpen()) open.push_back(window->WindowId());
    std::ranges::sort(open);
    // The count first, so that a test can tell the HUD alone from the HUD and a window over it.
    if (open.empty()) return "[Probe] no window open";
    return fmt::format("[Probe] {} window{} open: {}", open.size(), open.size() == 1 ? "" : "s", fmt::join(open, ", "));
}

std::string ProbeTools() {
    const SceneReferences* const references = SceneObject::FindAny<SceneReferences>();
    const PlayerInventory* const inventory = references ? references->PlayerInventory.Get() : nullptr;
    if (!inventory) return "[Probe] no inventory";
    std::vector<std::string> keys;
    for (size_t i = 0; i < inventory->Slots().size(); ++i) {
        const bool held = static_cast<int>(i) == inventory->CurrentSlotIndex();
        const auto& item = inventory->Slots()[i];
        keys.push_back((item ? item->key : std::string("?")) + (held ? " (in hand)" : ""));
    }
    return fmt::format("[Probe] tools: {}", keys.empty() ? "none" : fmt::to_string(fmt::join(keys, ", ")));
}

/// Reads the file itself, not the settings in memory, so that what it shows was saved.
std::string ProbeSetting(std::string key) {
    const std::filesystem::path file = SettingsRepository::FilePath();
    if (!std::filesystem::is_regular_file(file))
        return fmt::format("[Probe] {} is not saved", SettingsRepository::FileName);
    const nlohmann::json saved = nlohmann::json::parse(Files::ReadText(file), nullptr, false);
    if (!saved.is_object() || !saved.contains(key))
        return fmt::format("[Probe] {} holds no {}", SettingsRepository::FileName, key);
    return fmt::format("[Probe] {} holds {} = {}", SettingsRepository::FileName, key, saved[key].dump());
}

}  // namespace

void RegisterProbeCommands() {
    using namespace CommandRegistry;
    Register("probe_voxels", &ProbeVoxels,
             {.help = "Count the voxels within a radius of x y z, against the last count there",
              .parameterNames = {"x", "y", "z", "radius"}});
    Register("probe_voxels_in", &ProbeVoxelsIn,
             {.help = "Count the voxels of the newest object of a name, against the last count of the same object",
              .parameterNames = {"name"}});
    Register("probe_body", &ProbeBody,
             {.help = "Read where the newest body of a name is, or how far it moved since the last reading",
              .parameterNames = {"name"}});
    Register("probe_figures", &ProbeFigures, {.help = "Count the figures and the dead ones"});
    Register("probe_standing", &ProbeStanding, {.help = "Count the figures and those standing"});
    Register("probe_view", &ProbeView,
             {.help = "Read which way the view looks, or how far it turned since the last reading"});
    Register("probe_underwater", &ProbeUnderwater, {.help = "Tell whether the camera is under water"});
    Register("probe_sky", &ProbeSky, {.help = "Tell whether it is day or night, how high the sun is and how cloudy"});
    Register("probe_windows", &ProbeWindows, {.help = "List the windows that are open, by id"});
    Register("probe_tools", &ProbeTools, {.help = "List the equipped tools by key, and the one in hand"});
    Register("probe_setting", &ProbeSetting,
             {.help = "Read a value from the settings file as saved", .parameterNames = {"key"}});
}

}  // namespace rf
