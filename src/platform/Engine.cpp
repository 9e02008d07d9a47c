#include "platform/Engine.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/render/Video.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Scenes.h"
#include "platform/tasks/Jobs.h"

namespace rf {
namespace {

void StepPhysics() {
    while (Time::NextPhysicsStep()) {
        Lifecycle::Run(Callback::PhysicsStep);
        TaskState::ResumeAll(ResumePoint::PhysicsStep);
    }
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
    Video::Open(options.display, options.size);
}

Engine::~Engine() {
    Log::Guarded("Engine", [] { Application::OnQuitting->Raise(); });
    Scenes::ShutDown();
    Video::Close();
    ResetStatics();
}

void Engine::RunFrame() {
    Time::BeginFrame();
    Video::PumpEvents();
    Input::BeginFrame();

    Lifecycle::RunStarts();
    StepPhysics();

    Lifecycle::Run(Callback::Update);
    TaskState::ResumeAll(ResumePoint::Update);
    Lifecycle::Run(Callback::AfterUpdate);
    Jobs::EndFrame();
    Lifecycle::FlushDestroyed();

    Lifecycle::Run(Callback::DebugDraw);
    Video::DrawFrame();

    TaskState::ResumeAll(ResumePoint::EndOfFrame);
    Scenes::SwitchIfDue();
}

}  // namespace rf
