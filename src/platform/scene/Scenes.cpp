/*
 * Switches scenes in two steps: Load only records a request, and SwitchIfDue later carries it out
 * through LoadNow. That tears the old scene down, builds the project if it is still due, then
 * composes the new scene in a container of its own on top of the project's. All of it works on one
 * shared State, whose pending request is also held by the caller that polls it.
 */
#include "platform/scene/Scenes.h"

#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/injection/Container.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

struct Entry {
    std::string name;
    Scenes::Builder build;
};

struct State {
    std::vector<Entry> scenes;
    std::function<void(SceneObject&)> buildProject;
    std::vector<std::function<void()>> beforeFirstScene;
    std::vector<std::function<void()>> afterFirstScene;
    // The scene's container points at this one, so this one is declared first and destroyed last.
    Container project;
    std::unique_ptr<Container> scene;
    std::string activeName;
    std::shared_ptr<SceneLoad> pending;
};
Static<State> state;

int IndexOf(std::string_view name) {
    const auto found = std::ranges::find(state->scenes, name, &Entry::name);
    return found == state->scenes.end() ? -1 : static_cast<int>(found - state->scenes.begin());
}

void RunOnce(std::vector<std::function<void()>>& hooks) {
    // The list is emptied before the first hook runs, so a hook added meanwhile waits for the next
    // call.
    for (const auto& hook : std::exchange(hooks, {})) Log::Guarded("Scenes", hook);
}

/// Builds, lets the installers among the new objects fill the container, and starts it once all is alive.
void Compose(Container& container, const std::function<void()>& build) {
    // Relies on ids that rise: if this throwaway object gets 40, an installer of the project with
    // id 12 is skipped below and a new one with 41 is run. Without it, each scene would install
    // the project's bindings again.
    const uint64_t firstId = Object().Id();
    Lifecycle::Construct([&] {
        build();
        for (Installer* installer : SceneObject::FindAll<Installer>(Inactive::Include)) {
            if (installer->Id() > firstId) installer->InstallBindings(container);
        }
        container.CreateEager();
    });
    container.Start();
}

void StartProject() {
    RunOnce(state->beforeFirstScene);
    // Every LoadNow comes through here; taking the builder out makes later calls return early.
    const auto build = std::exchange(state->buildProject, nullptr);
    if (!build) return;
    Compose(state->project, [&] {
        SceneObject& root = SceneObject::Create("Project");
        root.KeepAcrossScenes();
        build(root);
    });
}

/// The allocator keeps what a scene freed for the next one, in holes among what lives on, and a new scene's pattern
/// of sizes rarely fits them: over many loads the holes added up to a tenth of the resident memory. Give their pages
/// back once the old scene is gone.
void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void Unload() {
    Lifecycle::DestroyScene();
    // The container is disposed after the objects are destroyed but released only after the flush,
    // so CurrentContainer still gives the old scene's container during these steps.
    if (state->scene) state->scene->Dispose();
    Lifecycle::FlushDestroyed();
    state->scene.reset();
    ReturnFreedMemory();
    const std::string name = std::exchange(state->activeName, {});
    if (!name.empty()) Log::Guarded("Scenes", [&] { Scenes::OnUnloaded->Raise(name); });
}

}  // namespace

void Scenes::Register(std::string name, Builder build) {
    state->scenes.push_back({std::move(name), std::move(build)});
}

std::vector<std::string> Scenes::Names() {
    std::vector<std::string> names;
    std::ranges::transform(state->scenes, std::back_inserter(names), &Entry::name);
    return names;
}

bool Scenes::Exists(std::string_view name) {
    return IndexOf(name) >= 0;
}
void Scenes::SetProject(std::function<void(SceneObject&)> build) {
    state->buildProject = std::move(build);
}
void Scenes::BeforeFirstScene(std::function<void()> hook) {
    state->beforeFirstScene.push_back(std::move(hook));
}
void Scenes::AfterFirstScene(std::function<void()> hook) {
    state->afterFirstScene.push_back(std::move(hook));
}
bool Scenes::IsLoading() {
    return state->pending != nullptr;
}
const std::string& Scenes::ActiveName() {
    return state->activeName;
}
int Scenes::ActiveIndex() {
    return IndexOf(state->activeName);
}
Container& Scenes::ProjectContainer() {
    return state->project;
}
Container& Scenes::CurrentContainer() {
    return state->scene ? *state->scene : state->project;
}

std::shared_ptr<SceneLoad> Scenes::Load(std::string_view name) {
    if (!Exists(name)) {
        Log::Error("[Scenes] There is no scene named '{}'.", name);
        return nullptr;
    }
    // The latest request wins. The replaced one is marked done so that its poller stops waiting,
    // though its scene was not loaded.
    if (state->pending) state->pending->isDone = true;
    return state->pending = std::make_shared<SceneLoad>(SceneLoad{.name = std::string(name)});
}

std::shared_ptr<SceneLoad> Scenes::Load(int index) {
    if (index >= 0 && index < std::ssize(state->scenes)) return Load(state->scenes[index].name);
    Log::Error("[Scenes] There is no scene with the index {}.", index);
    return nullptr;
}

void Scenes::LoadNow(std::string_view name) {
    if (!Exists(name)) throw AssetError(fmt::format("There is no scene named '{}'.", name));
    // A copy, because a builder may register scenes and move the vector's entries. From here on
    // only entry.name is used: `name` may view the active name, which Unload clears.
    const Entry entry = state->scenes[IndexOf(name)];
    Unload();
    StartProject();
    state->activeName = entry.name;
    state->scene = std::make_unique<Container>(&state->project);
    Compose(*state->scene, entry.build);
    Log::Guarded("Scenes", [&] { OnLoaded->Raise(entry.name); });
    RunOnce(state->afterFirstScene);
}

void Scenes::SwitchIfDue() {
    if (!state->pending) return;
    state->pending->progress = 0.9f;
    if (!state->pending->allowActivation) return;
    // Taken out before the load, so that a Load called while the new scene is built stays pending
    // for the next switch.
    const std::shared_ptr<SceneLoad> load = std::move(state->pending);
    Log::Guarded("Scenes", [&] { LoadNow(load->name); });
    load->progress = 1.0f;
    load->isDone = true;
}

void Scenes::ShutDown() {
    Unload();
    Lifecycle::DestroyEverything();
    state->project.Dispose();
    // Takes the objects that are there after the project container's disposal.
    Lifecycle::DestroyEverything();
    TaskState::EndAll();
    Lifecycle::FlushDestroyed();
}

}  // namespace rf
