/*
 * Opens an SDL window or offscreen surface with an OpenGL ES context, feeds its events to the
 * engine, and draws, saves and shows each frame. What belongs to the open display sits in one
 * record, `video`, which Open fills and Close resets; most functions do nothing while it holds no
 * window. Each frame, DrawFrame settles whether pixels are wanted, renders, saves the requested
 * screenshots, swaps, and in a window waits for the frame limit.
 */
#include "platform/render/Video.h"

#include <SDL.h>
#include <fmt/format.h>

#include <thread>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Static.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Gl.h"
#include "platform/render/GlDevice.h"
#include "platform/render/Lighting.h"
#include "platform/render/RenderFrame.h"

namespace rf {
namespace {

// The defaults describe a closed display: Close assigns a fresh Window, so a new field is reset
// there without further code.
struct Window {
    Display mode = Display::None;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool fullScreen = false;
    int rasteriseFrames = 0;
    bool rasteriseAlways = false;
    double lastPresent = 0.0;
    int swapInterval = 0;
    std::vector<std::filesystem::path> screenshots;
};

Window video;

/// SDL's video stays up between engines: quitting it unloads the driver, whose allocations for the life of the process
/// would then show as leaks that nothing can name. Only a change between a window and offscreen starts it anew.
Display sdlVideoFor = Display::None;

/// The offscreen surface and its context outlive the engine, for the same reason: tests make many engines.
SDL_Window* keptWindow = nullptr;
SDL_GLContext keptContext = nullptr;

// The message is built before Close, whose own SDL calls could replace the error text that
// SDL_GetError returns.
[[noreturn]] void Fail(std::string_view what) {
    const std::string message = fmt::format("{}: {}", what, SDL_GetError());
    Video::Close();
    throw DisplayError(message);
}

void FollowWindowEvent(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) Screen::SetSize({event.data1, event.data2});
    if (event.event == SDL_WINDOWEVENT_MINIMIZED) Log::Guarded("Video", [] { Application::OnSuspended->Raise(true); });
    if (event.event == SDL_WINDOWEVENT_RESTORED) Log::Guarded("Video", [] { Application::OnSuspended->Raise(false); });
}

/// Sleeps off what is left of the frame's share of a second, at the target frame rate.
void LimitFrameRate() {
    // A target of zero or less means no limit.
    const int target = Lighting::Pipeline().targetFrameRate;
    if (target > 0) {
        const double next = video.lastPresent + 1.0 / target;
        // Sleeping may overrun, so it stops a millisecond short and the loop spins through the
        // rest. At 50 frames a second with 5 ms used, 15 ms are left: it sleeps about 14 and spins
        // for the last one.
        for (double now = Time::RealNow(); now < next; now = Time::RealNow()) {
            if (next - now > 0.002) std::this_thread::sleep_for(std::chrono::duration<double>(next - now - 0.001));
        }
    }
    // Taken from the clock rather than from `next`, so that after a late frame the following ones
    // are not hurried to catch up.
    video.lastPresent = Time::RealNow();
}

// Reads the default framebuffer, so it needs the context to be current.
Picture ReadScreen() {
    const Int2 size = Screen::Size();
    Picture image(size);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<Color32> rows(image.pixels.size());
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    for (int y = 0; y < size.y; ++y) {
        // GL returns the bottom row first and Picture keeps the top one first, so the rows are
        // flipped: with a height of 3, row 0 comes from row 2. Alpha is then forced opaque,
        // whatever the passes left in it.
        std::copy_n(rows.begin() + size_t(size.y - 1 - y) * size.x, size.x, &image.At(0, y));
        for (int x = 0; x < size.x; ++x) image.At(x, y).a = 255;
    }
    return image;
}

// One read-back serves every file requested for the frame. The list is emptied before saving, so a
// file that fails is not tried again in the next frame.
void WriteScreenshots() {
    if (video.screenshots.empty()) return;
    const Picture image = ReadScreen();
    for (const auto& file : std::exchange(video.screenshots, {})) {
        Log::Guarded("Screenshot", [&] {
            image.SavePng(file);
            Log::Info("[Screenshot] {}", file.string());
        });
    }
}

}  // namespace

// Expects nothing to be open, since the window and context in `video` are simply overwritten. A
// failure is thrown as a DisplayError.
void Video::Open(Display display, const Int2& size) {
    if (display == Display::None) return;
    // Offscreen needs no display: SDL's own driver gives an EGL surface on Mesa's software rasteriser.
    if (display == Display::Offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool anyDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
    // Thrown directly, not through Fail: SDL has not been asked yet, so it has no error to quote.
    if (display == Display::Window && !anyDisplay)
        throw DisplayError("cannot open a display (try --offscreen): there is none");
    // The kept context and window belong to the driver that is about to be unloaded, so they go
    // first, the context before its window.
    if (sdlVideoFor != display && sdlVideoFor != Display::None) {
        if (keptContext) SDL_GL_DeleteContext(std::exchange(keptContext, nullptr));
        if (keptWindow) SDL_DestroyWindow(std::exchange(keptWindow, nullptr));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (sdlVideoFor != display && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // Forgets the kind, so that the next Open tries to start SDL's video again.
        sdlVideoFor = Display::None;
        Fail("cannot open a display (try --offscreen)");
    }
    sdlVideoFor = display;
    // With the mode set, Close no longer returns early, so the failures below clean up through it.
    video.mode = display;
    // Without a display SDL falls back on a driver that shows nothing; a window there would play unseen forever.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (display == Display::Window && (driver == "offscreen" || driver == "dummy")) {
        // Fail appends SDL's error text, so this supplies the second half of its message.
        SDL_SetError("there is none");
        Fail("cannot open a display (try --offscreen)");
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const Uint32 flags = SDL_WINDOW_OPENGL | (display == Display::Window ? SDL_WINDOW_RESIZABLE : 0);
    video.window =
        SDL_CreateWindow("Rubblefield", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!video.window) Fail("cannot open a window");
    video.context = SDL_GL_CreateContext(video.window);
    if (!video.context) Fail("the driver gives no OpenGL ES 3.1 context");
    SDL_GL_MakeCurrent(video.window, video.context);
    try {
        // Needs the context made current above. Its DisplayError already says what is wrong, so it
        // is passed on after closing, without SDL's text added.
        GlDevice::Begin();
    } catch (const DisplayError&) {
        Close();
        throw;
    }
    // Matches the default of `video.swapInterval`, against which DrawFrame compares before it
    // changes the interval.
    SDL_GL_SetSwapInterval(0);
    Screen::SetSize(size);
    SdlInput::Open();
    video.lastPresent = Time::RealNow();
}

// Does nothing when nothing is open. The renderer's GL objects are released first, while their
// context still exists.
void Video::Close() {
    if (video.mode == Display::None && !video.window) return;
    RenderFrame::Current().Release();
    if (video.mode != Display::None) SdlInput::Close();
    GlDevice::End();
    if (video.mode == Display::Offscreen && video.window && video.context) {
        keptWindow = video.window;
        keptContext = video.context;
    } else {
        if (video.context) SDL_GL_DeleteContext(video.context);
        if (video.window) SDL_DestroyWindow(video.window);
    }
    // Also drops pending screenshots and any request to rasterise, so none of them carries over to
    // the next Open.
    video = Window();
}

bool Video::IsOpen() {
    return video.window != nullptr;
}

Display Video::Mode() {
    return video.mode;
}

void Video::PumpEvents() {
    if (!video.window) return;
    SdlInput::Sync();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) Application::Quit();
        if (event.type == SDL_WINDOWEVENT) FollowWindowEvent(event.window);
        // Key repeats are ignored, so holding F11 switches only once. The event still goes on to
        // SdlInput.
        if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat)
            SetFullScreen(!video.fullScreen);
        SdlInput::Translate(event);
    }
}

void Video::DrawFrame() {
    // Decided once, before the counter falls: after RasteriseNextFrames(2), the frames that start
    // with 2 and 1 are drawn and the one that starts with 0 is not.
    const bool rasterise = video.window && IsRasterising();
    RenderFrame::Current().Render(rasterise);
    if (!video.window) return;
    if (video.rasteriseFrames > 0) --video.rasteriseFrames;
    if (!rasterise) return;
    // Must come before the swap, after which the back buffer's contents are undefined.
    WriteScreenshots();
    const int swapInterval = video.mode == Display::Window ? glm::clamp(Lighting::Pipeline().vSyncCount, 0, 4) : 0;
    // The new interval is recorded only if the driver accepts it; a refused one is tried again on
    // the next drawn frame.
    if (swapInterval != video.swapInterval && SDL_GL_SetSwapInterval(swapInterval) == 0)
        video.swapInterval = swapInterval;
    SDL_GL_SwapWindow(video.window);
    if (video.mode == Display::Window) LimitFrameRate();
}

void Video::RasteriseNextFrames(int frames) {
    // The larger request wins and they do not add up: with 3 frames left, asking for 2 leaves 3.
    video.rasteriseFrames = std::max(video.rasteriseFrames, frames);
}

void Video::SetRasteriseAlways(bool always) {
    video.rasteriseAlways = always;
}

bool Video::IsRasterising() {
    // A waiting screenshot is reason enough to draw, so an offscreen caller of Screenshot::Request
    // need not ask for frames as well.
    return video.mode == Display::Window || video.rasteriseAlways || video.rasteriseFrames > 0 ||
           !video.screenshots.empty();
}

void Video::WaitUntilDrawn() {
    if (!video.window) return;
    Color32 pixel{};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
}

void Video::SetFullScreen(bool fullScreen) {
    if (!video.window || video.mode != Display::Window) return;
    video.fullScreen = fullScreen;
    // The desktop kind of full screen keeps the display's resolution; the new size reaches Screen
    // through the window's size event.
    SDL_SetWindowFullscreen(video.window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Video::IsFullScreen() {
    return video.fullScreen;
}

int Video::DisplayRefreshRate() {
    if (!video.window) return 0;
    const int display = SDL_GetWindowDisplayIndex(video.window);
    SDL_DisplayMode mode{};
    // SDL reports a failed lookup as a negative index, and an unspecified rate as 0.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return std::max(mode.refresh_rate, 0);
}

void Screenshot::Request(const std::filesystem::path& file) {
    if (!video.window) {
        Log::Error("[Screenshot] {}: there is no picture without a display", file.string());
        return;
    }
    video.screenshots.push_back(file);
}

Picture Screenshot::Capture() {
    return video.window ? ReadScreen() : Picture();
}

}  // namespace rf
