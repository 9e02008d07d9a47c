#include "platform/canvas/Links.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Static.h"
#include "platform/core/Text.h"

namespace rf {
namespace {

Static<std::function<bool(const std::string&)>> opener;

/// A link that the browser should get: a web address with no spaces or control characters, which a system
/// handler could read as more than one argument.
bool IsWebLink(std::string_view url) {
    const std::string lower = ToLower(url.substr(0, 8));
    const bool web = lower.starts_with("https://") || lower.starts_with("http://");
    const bool plain = std::ranges::none_of(url, [](char c) { return static_cast<unsigned char>(c) <= ' '; });
    return web && plain && url.size() > 8;
}

}  // namespace

namespace Links {

bool Open(std::string_view url) {
    if (url.empty()) return false;
    if (!IsWebLink(url)) {
        Log::Warning("[Links] Not a web link, so not opened: '{}'", url);
        return false;
    }
    const std::string link(url);
    if (*opener) return (*opener)(link);
    if (SDL_OpenURL(link.c_str()) == 0) return true;
    Log::Warning("[Links] Could not open '{}': {}", link, SDL_GetError());
    return false;
}

void SetOpener(std::function<bool(const std::string&)> replacement) {
    opener = std::move(replacement);
}

}  // namespace Links

}  // namespace rf
