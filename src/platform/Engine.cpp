#include "platform/Engine.h"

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
#include "platform/tween/Tween.h"

namespace rf {
namespace {

void StepPhysics() {
    while (Time::NextPhysicsStep()) {
        Lifecycle::Run(Callback::PhysicsStep);
        Physics::Simulate(Time::physicsStep);
        TaskState::ResumeAll(ResumePoint::PhysicsStep);
    }
    Physics::Interpolate(Time::PhysicsStepFraction());
}

}  // namespace

Engine::Engine(const EngineOptions& options) {
    ResetStatics();
    if (options.display != Display::Window) Time::UseManualClock();
    Random::Shared() = Random(options.seed);
    Screen::SetSize(options.size);
    Application::SetDataFolder(options.dataFolder);
    Application::Device().isTouchDevice = options.touch;
    Application::Device().hasNetwork = options.adverts;
    Application::SetPlaying(true);
    // The window first: without a display the run ends there, before the sound device has said anything.
    Video::Open(options.display, options.size);
    if (options.display == Display::Window) Audio::OpenDevice();
}

Engine::~Engine() {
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
    Lifecycle::FlushDestroyed();
    Audio::Update();

    Lifecycle::Run(Callback::DebugDraw);
    CanvasSystem::PrepareDrawing();
    Video::DrawFrame();

    TaskState::ResumeAll(ResumePoint::EndOfFrame);
    Scenes::SwitchIfDue();
}

}  // namespace rf
