/*
 * Starts and stops the platform's systems and fixes the order of work within a frame. RunFrame
 * takes input first, then runs starts, physics, updates and tweens, then drawing. Tasks resume
 * right after the callbacks of their own stage, so they see that stage's results. Statics are
 * reset at both ends, which lets one engine follow another in the same process without inheriting
 * its state.
 */
#include "platform/Engine.h"

#include <utility>

#include "platform/audio/Audio.h"
#include "platform/canvas/Canvas.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/render/Video.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Scenes.h"
#include "platform/tasks/Jobs.h"
#include "platform/tasks/ThreadSlice.h"
#include "platform/tween/Tween.h"

namespace rf {
namespace {

void StepPhysics() {
    // A frame may hold no physics step or several. In each, callbacks run before the simulation so
    // that their forces count in it, and waiting tasks resume after it.
    while (Time::NextPhysicsStep()) {
        Lifecycle::Run(Callback::PhysicsStep);
        Physics::Simulate(Time::physicsStep);
        TaskState::ResumeAll(ResumePoint::PhysicsStep);
    }
    // Runs even in frames without a step, so drawn poses move on between two simulated ones.
    Physics::Interpolate(Time::PhysicsStepFraction());
}

/// The player's run says once what slice the frame's thread was given.
void LogSlice() {
    static bool logged = false;
    // The flag is set on the first call whatever the slice turns out to be, so a slice longer than
    // wanted is never reported later.
    if (std::exchange(logged, true)) return;
    if (const auto slice = ThreadSlice::Current(); slice && *slice <= ThreadSlice::wanted) {
        Log::Info("[Engine] The frame's thread and the job workers run in slices of {} us", slice->count());
    }
}

}  // namespace

Engine::Engine(const EngineOptions& options) {
    ResetStatics();
    // The frame runs on this thread, which waits for the pool's workers; both ask for short slices.
    ThreadSlice::Request();
    // Without a window the clock is driven by hand, so frames do not depend on real time.
    if (options.display != Display::Window) Time::UseManualClock();
    Random::Shared() = Random(options.seed);
    Screen::SetSize(options.size);
    Application::SetDataFolder(options.dataFolder);
    Application::Device().isTouchDevice = options.touch;
    Application::Device().hasNetwork = options.adverts;
    Application::SetPlaying(true);
    // The window first: without a display the run ends there, before the sound device has said anything.
    Video::Open(options.display, options.size);
    if (options.display == Display::Window) {
        Audio::OpenDevice();
        LogSlice();
    }
}

Engine::~Engine() {
    // Raised while the scenes still exist, so listeners can reach their objects; sound and video
    // close only after the scenes are down.
    Log::Guarded("Engine", [] { Application::OnQuitting->Raise(); });
    Scenes::ShutDown();
    Audio::CloseDevice();
    Video::Close();
    ResetStatics();
}

void Engine::RunFrame() {
    Time::BeginFrame();
    Video::PumpEvents();
    Input::BeginFrame();
    CanvasSystem::HandleInput();

    Lifecycle::RunStarts();
    StepPhysics();

    Lifecycle::Run(Callback::Update);
    TaskState::ResumeAll(ResumePoint::Update);
    Tweens::Update();
    Lifecycle::Run(Callback::AfterUpdate);
    Jobs::EndFrame();
    // Objects destroyed during the updates go here, before anything is drawn.
    Lifecycle::FlushDestroyed();
    Audio::Update();

    Lifecycle::Run(Callback::DebugDraw);
    CanvasSystem::PrepareDrawing();
    Video::DrawFrame();

    TaskState::ResumeAll(ResumePoint::EndOfFrame);
    // Last, so that a whole frame runs and is drawn with one scene.
    Scenes::SwitchIfDue();
}

}  // namespace rf
