#include "app/RandomPlayer.h"

#include <utility>

#include "app/CrashReport.h"
#include "app/RandomActions.h"
#include "platform/console/CommandConsole.h"
#include "platform/core/Time.h"
#include "platform/render/Video.h"
#include "platform/scene/Scenes.h"

namespace rf {
namespace {

/// About five new things a second, and at most three at once, which is about what two thumbs manage.
constexpr float startChance = 0.08f;
constexpr size_t mostAtOnce = 3;
constexpr size_t recentShown = 20;

}  // namespace

RandomPlayer::RandomPlayer(const RandomPlayerOptions& options)
    : _options(options), _random(options.seed), _firstScene(Scenes::ActiveName()), _startedAt(Time::UnscaledNow()) {
    CrashReport::Watch(options.seed);
    Log::Info("[RandomPlayer] Seed {}: {} game minutes in {}{}", options.seed, options.minutes, _firstScene,
              options.restarts ? fmt::format(", {} restarts", options.restarts) : "");
}

RandomPlayer::~RandomPlayer() {
    CrashReport::Stop();
}

float RandomPlayer::GameSeconds() const {
    return Time::UnscaledNow() - _startedAt;
}

void RandomPlayer::BeforeFrame() {
    CrashReport::SetFrame(++_frame);
    if (_over) return;
    std::erase_if(_running, [&](Running& running) {
        return !running.activity->Step(static_cast<int>(_frame - running.startFrame));
    });
    RestartIfDue();
    if (!IsTimeUp()) StartActions();
}

// The generator is drawn from the same number of times in every frame in which the player is free to choose, so
// that one choice's length does not shift what all the later ones are.
void RandomPlayer::StartActions() {
    if (IsRunningAlone() || IsRestartDue()) return;
    if (_waiting) {
        // What was open when it was chosen may not be since: the scene may have changed under the others.
        if (!_running.empty()) return;
        const RandomAction& chosen = *std::exchange(_waiting, nullptr);
        if (IsAvailable(chosen)) Begin(chosen);
        return;
    }
    const float chance = _random.Value();
    const float pick = _random.Value();
    if (chance >= startChance || _running.size() >= mostAtOnce) return;
    std::vector<const RandomAction*> open;
    float total = 0.0f;
    for (const RandomAction& action : RandomActions()) {
        if (!IsAvailable(action)) continue;
        open.push_back(&action);
        total += action.weight;
    }
    float left = pick * total;
    for (const RandomAction* action : open) {
        if ((left -= action->weight) >= 0.0f) continue;
        if (action->exclusive && !_running.empty()) {
            _waiting = action;
        } else {
            Begin(*action);
        }
        return;
    }
}

void RandomPlayer::Begin(const RandomAction& action) {
    ++_actionCounts[action.name];
    if (action.changesScene) _memory.Sample(++_restartsDone);
    _recent.push_back(fmt::format("frame {}: {}", _frame, action.name));
    if (_recent.size() > recentShown) _recent.pop_front();
    _running.push_back({action.start(_random), _frame, action.exclusive});
    // Its first input is due in this frame.
    if (!_running.back().activity->Step(0)) _running.pop_back();
}

bool RandomPlayer::IsAvailable(const RandomAction& action) const {
    return (!action.available || action.available()) &&
           !((action.changesScene || action.unsettles) && _options.restarts);
}

bool RandomPlayer::IsRunningAlone() const {
    return std::ranges::any_of(_running, &Running::alone);
}

bool RandomPlayer::IsRestartDue() const {
    return _restartsDone < _options.restarts &&
           GameSeconds() >= _options.minutes * 60.0f * static_cast<float>(_restartsDone + 1) / _options.restarts;
}

// A restart waits for the hands to be free, so that nothing is held across it.
void RandomPlayer::RestartIfDue() {
    if (!IsRestartDue() || !_running.empty() || Scenes::IsLoading()) return;
    _memory.Sample(++_restartsDone);
    CommandConsole::Execute("load " + _firstScene);
}

bool RandomPlayer::AfterFrame() {
    if (_over) return false;
    if (const std::optional<std::string> failure = _checks.AfterFrame()) {
        Fail(*failure);
        return true;  // one more frame, for the picture
    }
    const bool restartsDone = _restartsDone >= _options.restarts && !Scenes::IsLoading();
    if (IsTimeUp() && restartsDone) Finish();
    return !_over;
}

void RandomPlayer::Fail(const std::string& what) {
    if (_failed) return;
    _failed = true;
    _over = true;
    for (const std::string& line : _recent) Log::Info("[RandomPlayer] ... {}", line);
    Log::Error("[RandomPlayer] Seed {}, frame {}: {}", _options.seed, _frame, what);
    const std::string picture = fmt::format("random-player-{}.png", _options.seed);
    Screenshot::Request(picture);
    Video::RasteriseNextFrames(1);
}

void RandomPlayer::Finish() {
    _over = true;
    if (_restartsDone) _memory.LogGrowth();
    std::string counts;
    for (const auto& [name, count] : _actionCounts)
        counts += fmt::format("{}{} {}", counts.empty() ? "" : ", ", name, count);
    Log::Info("[RandomPlayer] Seed {}: {} frames, no failure; it did {}", _options.seed, _frame, counts);
}

}  // namespace rf
