/*
 * Holds the process-wide state of the application behind static functions. The play and quit flags
 * are plain values to set and poll, while the device information and the data folder are worked
 * out on first use and then kept.
 */
#include "platform/core/Application.h"

#include <SDL.h>

#include <optional>

namespace rf {
namespace {

struct State {
    bool playing = false;
    bool quitRequested = false;
    std::optional<DeviceInfo> device;
    std::filesystem::path dataFolder;
};
Static<State> state;

std::filesystem::path UserDataFolder() {
    // SDL allocates this string, so SDL_free must release it. The path copies it first; on failure
    // the working directory serves instead.
    const std::unique_ptr<char, decltype(&SDL_free)> folder(SDL_GetPrefPath("", "Rubblefield"), &SDL_free);
    return folder ? folder.get() : ".";
}

}  // namespace

bool Application::IsPlaying() {
    return state->playing;
}
void Application::SetPlaying(bool playing) {
    state->playing = playing;
}
void Application::Quit() {
    state->quitRequested = true;
}
bool Application::QuitRequested() {
    return state->quitRequested;
}

DeviceInfo& Application::Device() {
    // Queried once; callers share the stored object and can change it through the reference.
    if (!state->device) state->device = {.systemMemoryMb = SDL_GetSystemRAM(), .processorCount = SDL_GetCPUCount()};
    return *state->device;
}

std::string_view Application::Version() {
    return RUBBLEFIELD_VERSION;
}

std::filesystem::path Application::DataFolder() {
    if (state->dataFolder.empty()) state->dataFolder = UserDataFolder();
    // A folder that cannot be made shows as a failure of whoever writes into it.
    std::error_code ignored;
    std::filesystem::create_directories(state->dataFolder, ignored);
    return state->dataFolder;
}

void Application::SetDataFolder(const std::filesystem::path& folder) {
    // An empty path restores the default, which DataFolder then looks up again. Others are made
    // absolute, so a later change of working directory does not move them.
    state->dataFolder = folder.empty() ? folder : std::filesystem::absolute(folder);
}

}  // namespace rf
