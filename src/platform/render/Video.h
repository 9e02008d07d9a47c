#pragma once

#include <filesystem>
#include <stdexcept>

#include "platform/Engine.h"
#include "platform/render/Picture.h"

namespace rf {

/// The window could not be opened, or the driver lacks what the game needs. Its text is one line that says which.
struct DisplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The window, or the offscreen surface that takes its place, and the drawing of each frame. For the engine's use.
namespace Video {

/// Throws DisplayError. Display::None opens nothing.
void Open(Display display, const Int2& size);
void Close();
bool IsOpen();
Display Mode();

/// Hands the window's events to Input, and follows its size.
void PumpEvents();

/// Draws and shows the frame; in a window, then waits for the frame limiter.
void DrawFrame();

/// Offscreen, frames are culled but drawn only when asked for, so that a slow rasteriser costs nothing between
/// screenshots. A test may ask for every frame.
void RasteriseNextFrames(int frames);
void SetRasteriseAlways(bool always);
bool IsRasterising();

/// Blocks until the last frame has been drawn to its last pixel, by reading one of them back. For measurements.
void WaitUntilDrawn();

void SetFullScreen(bool fullScreen);
bool IsFullScreen();

/// The refresh rate of the display that shows the window, in whole hertz; 0 when it is not known.
int DisplayRefreshRate();

}  // namespace Video

/// Pictures of what was drawn.
namespace Screenshot {

/// Writes a PNG of this frame's picture once it is drawn. Failures are logged.
void Request(const std::filesystem::path& file);

/// The last picture drawn, top row first. Empty without a display.
Picture Capture();

}  // namespace Screenshot

}  // namespace rf
