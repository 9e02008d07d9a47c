/*
 * Looks for trouble after each frame of a long run and returns the first problem as text, or
 * nothing. A logged error comes first, then a scan for poses and bodies that are not finite, at
 * most once a second, then input locks that last with no window open. Errors arrive through a log
 * sink and wait under a mutex until the next check.
 */
#include "app/SoakChecks.h"

#include <fmt/core.h>

#include "foundation/state/GameState.h"
#include "foundation/state/PauseMenuManager.h"
#include "platform/console/CommandConsole.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scenes.h"
#include "ui/windows/UIWindow.h"

namespace rf {
namespace {

std::string PathOf(const SceneObject& object) {
    return object.Parent() ? PathOf(*object.Parent()) + "/" + object.name : object.name;
}

// Goes depth first and stops at the first find, so a bad parent is reported before its children.
std::optional<std::string> FindAmong(const std::vector<SceneObject*>& objects) {
    for (const SceneObject* object : objects) {
        if (!IsFinite(object->Position()) || !IsFinite(object->Rotation())) {
            return fmt::format("the pose of '{}' is not finite", PathOf(*object));
        }
        for (const Rigidbody* body : object->GetAll<Rigidbody>()) {
            if (!IsFinite(body->Position()) || !IsFinite(body->Rotation()) || !IsFinite(body->Velocity()) ||
                !IsFinite(body->AngularVelocity())) {
                return fmt::format("the body of '{}' moves by numbers that are not finite", PathOf(*object));
            }
        }
        if (auto found = FindAmong(object->Children())) return found;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FindNonFinitePose() {
    return FindAmong(SceneObject::TopLevel());
}

std::string HeldLocks() {
    const GameState* const state = SceneObject::FindAny<GameState>(Inactive::Include);
    if (!state) return {};
    std::string held;
    const auto add = [&](bool locked, std::string_view kind) {
        if (locked) held += (held.empty() ? "" : ", ") + std::string(kind);
    };
    add(state->IsUIMode(), "UI");
    add(state->IsGameInputBlocked(), "game input");
    // When game input is blocked as well, only that is named, so the two do not appear together.
    add(state->IsInteractionBlocked() && !state->IsGameInputBlocked(), "interaction");
    add(state->IsMovementBlocked(), "movement");
    return held;
}

bool IsAWindowOpen() {
    // Loading counts as an open window, so locks held during it do not run up the grace time.
    if (Scenes::IsLoading()) return true;
    const auto console = SceneObject::FindAny<CommandConsole>();
    if (console && console->IsOpen()) return true;
    const auto pause = SceneObject::FindAny<PauseMenuManager>();
    if (pause && pause->IsPaused()) return true;
    // A window still opening or closing counts as well, since it may hold its locks until the
    // transition ends.
    return std::ranges::any_of(SceneObject::FindAll<UIWindow>(Inactive::Include),
                               [](const UIWindow* window) { return window->IsOpen() || window->IsTransitioning(); });
}

// The sink captures this object's address, so the object must not move. Only the first error is
// kept, and AfterFrame returns it again on later calls.
SoakChecks::SoakChecks()
    : _sink([this](LogLevel level, std::string_view line) {
          const std::scoped_lock lock(_errorMutex);
          if (level == LogLevel::Error && !_error) _error = fmt::format("an error was logged: {}", line);
      }) {}

std::optional<std::string> SoakChecks::AfterFrame() {
    {
        // The lock ends with this block, so the sink can take it if the checks below log an error.
        const std::scoped_lock lock(_errorMutex);
        if (_error) return _error;
    }
    const float now = Time::UnscaledNow();
    if (now >= _nextScan) {
        _nextScan = now + 1.0f;
        if (auto nonFinite = FindNonFinitePose()) return nonFinite;
    }
    return CheckLocks(now);
}

std::optional<std::string> SoakChecks::CheckLocks(float now) {
    const std::string held = HeldLocks();
    if (held.empty() || IsAWindowOpen()) {
        // The grace time measures one unbroken stretch: a single check without locks, or with a
        // window open, starts it afresh. A change in which locks are held does not.
        _lockedSince.reset();
        return std::nullopt;
    }
    if (!_lockedSince) _lockedSince = now;
    if (now - *_lockedSince < lockGraceSeconds) return std::nullopt;
    return fmt::format("locks held for {:.0f} s with no window open: {}", now - *_lockedSince, held);
}

}  // namespace rf
