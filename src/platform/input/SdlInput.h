#pragma once

union SDL_Event;

namespace rf {

/// Turns SDL's events into the game's input events. Internal to the platform: the window feeds it.
namespace SdlInput {

void Open();
void Close();

/// Posts what the event means to Input; false when it is not an input event.
bool Translate(const SDL_Event& event);

/// Follows the game's wishes: text entry, cursor capture, rumble.
void Sync();

}  // namespace SdlInput
}  // namespace rf
