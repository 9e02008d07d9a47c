#include "Kerf/runtime/KerfGlobalVars.h"

#include "platform/core/Application.h"
#include "platform/core/Static.h"

namespace rf::KerfGlobalVars {

namespace {
// Nothing in the game forces it; the flag lets a tool run the engine's play-time steps without an engine.
Static<bool> forcedPlaying{false};
}  // namespace

bool IsPlaying() {
    return Application::IsPlaying() || *forcedPlaying;
}

void SetPlaying(bool playing) {
    *forcedPlaying = playing;
}

}  // namespace rf::KerfGlobalVars
