/*
 * Resolves asset names to files in one folder beside the program and keeps a process-wide cache of
 * loaded assets, which Cached fills on a miss and UnloadUnused prunes.
 */
#include "platform/core/Assets.h"

#include <SDL.h>

#include "platform/core/Files.h"
#include "platform/core/Static.h"

namespace rf::Assets {
namespace {

// The type is part of the key, so one name can be cached separately for two types.
Static<std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>> cache;

std::filesystem::path ProgramFolder() {
    // SDL allocates this string, so SDL_free must release it; a null result falls back to the
    // working directory.
    const std::unique_ptr<char, decltype(&SDL_free)> folder(SDL_GetBasePath(), &SDL_free);
    return folder ? folder.get() : ".";
}

}  // namespace

std::filesystem::path Path(std::string_view file) {
    static const std::filesystem::path folder = ProgramFolder() / "assets";
    return folder / file;
}

bool Exists(std::string_view file) {
    // With an error code, a failed lookup counts as "not there" instead of throwing.
    std::error_code ignored;
    return std::filesystem::is_regular_file(Path(file), ignored);
}

std::string ReadText(std::string_view file) {
    if (!Exists(file)) throw AssetError(std::string(file) + ": no such asset");
    return Files::ReadText(Path(file));
}

void UnloadUnused() {
    // Dropping one asset can leave those that it referred to unused.
    while (std::erase_if(*cache, [](const auto& entry) { return entry.second.use_count() == 1; }) > 0) continue;
}

std::shared_ptr<void> Cached(std::type_index type, std::string_view name, const Loader& load) {
    std::pair key(type, std::string(name));
    if (const auto found = cache->find(key); found != cache->end()) return found->second;
    // The loader runs before anything is inserted, so one that throws leaves no entry and the next
    // request tries again. It may call Cached itself for assets it refers to.
    std::shared_ptr<void> asset = load();
    return cache->try_emplace(std::move(key), std::move(asset)).first->second;
}

}  // namespace rf::Assets
